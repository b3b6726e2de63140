#!/usr/bin/env python3
"""Writes the linker's definition file of a 32-bit Windows DLL's stdcall twins.

Each twin is exported under its decorated name, "_Class_member_stdcall@N", as the function whose
C name is the plain one (the compiler's symbol "Class_member_stdcall@N"):

    EXPORTS
        Class_member_stdcall@12 == _Class_member_stdcall@12

The linker's import library then resolves the plain name, imported or linked directly, to that
export. The twins are read from the declarations of the library's flat headers
(flat_declarations.py), so a twin declared with other arguments than it is defined with is
refused by the linker.
  twin_definition_file.py --macro BVX_COMMON_FLAT --output common_twins.def HEADER...
"""
import argparse
import sys

from flat_declarations import argument_bytes, flat_functions


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--macro", required=True, help="the library's flat-function macro")
    ap.add_argument("--output", required=True)
    ap.add_argument("headers", nargs="+")
    args = ap.parse_args()
    lines = ["; The stdcall twins under their decorated names (tools/twin_definition_file.py).", "EXPORTS"]
    for f in flat_functions(args.headers, args.macro):
        if f.twin:
            lines.append(f"    {f.name}@{argument_bytes(f.params)} == {f.decorated()}")
    with open(args.output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
