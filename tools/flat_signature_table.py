#!/usr/bin/env python3
"""Writes the table of a library's flat functions for the tests of its Windows DLL.

One line per function that the flat headers declare (flat_declarations.py), cdecl and stdcall
twin, with the kind of its result, the bytes of its arguments in a 32-bit call, whether it is a
twin, and whether it is a constructor that copies an object of its own class:

    {"Wrapper_getSpectrum_stdcall", Result::Void, 12, true, false},

The test calls every function with zero arguments and holds its result against the default of
its kind, and in a 32-bit process counts the bytes that each takes off the stack.
  flat_signature_table.py --macro BVX_KALVADOR_FLAT --output Kalvador_signatures.inc HEADER...
"""
import argparse
import re
import sys

from flat_declarations import argument_bytes, flat_functions

# Result types, by the C type's words, and the kind that the test checks.
KINDS = [
    (r"\*|^j(object|class)$", "Pointer"),
    (r"^void$", "Void"),
    (r"^double$", "Double"),
    (r"^float$", "Float"),
    (r"^(long long|int64_t|jlong)$", "Integer64"),
    (r"^(unsigned )?short$", "Integer16"),
    (r"^((un)?signed )?char$", "Integer8"),
    (r"^(unsigned )?(int|long)$|^(int32_t|jint)$", "Integer32"),
]


def result_kind(result, name):
    for pattern, kind in KINDS:
        if re.search(pattern, result):
            return kind
    raise SystemExit(f"{name}: no result kind for '{result}'")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--macro", required=True, help="the library's flat-function macro")
    ap.add_argument("--output", required=True)
    ap.add_argument("headers", nargs="+")
    args = ap.parse_args()
    lines = ["// The flat functions of the headers (tools/flat_signature_table.py)."]
    for f in flat_functions(args.headers, args.macro):
        result = re.sub(r"\bconst\b", "", f.result).strip()
        owner = f.name.split("_Create")[0]
        copy = "_Create" in f.name and len(f.params) == 1 and re.match(rf"^{owner}\s*\*", f.params[0])
        lines.append(f'{{"{f.name}", Result::{result_kind(result, f.name)}, {argument_bytes(f.params)}, '
                     f'{"true" if f.twin else "false"}, {"true" if copy else "false"}}},')
    with open(args.output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
