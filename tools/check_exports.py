#!/usr/bin/env python3
"""Checks that a shared library exports exactly the flat functions that its headers declare.

The flat functions are the library's unmangled exports. They are declared in C headers on lines
that carry the library's flat-function macro, e.g.

    BVX_COMMON_FLAT int JString_getLength(JString* string) BVX_NOEXCEPT;

With --expected, the declared names must also equal the names listed in those files (one per line,
'#' starts a comment), which holds the interface as it is meant to be.
"""
import argparse
import re
import subprocess
import sys


def exported_names(library):
    out = subprocess.run(["nm", "-D", "--defined-only", "--format=posix", library],
                         check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[1] in "TtWiV" and not parts[0].startswith("_Z"):
            names.add(parts[0])
    return names


def declared_names(headers, macro):
    pattern = re.compile(r"\b" + re.escape(macro) + r"\b[^;(]*?\b([A-Za-z_]\w*)\s*\(")
    names = set()
    for header in headers:
        with open(header, encoding="utf-8") as f:
            text = f.read()
        # A JNI entry point's name may stand inside the macro that decorates it for 32-bit Windows.
        text = re.sub(r"\bBVX_JNI_ENTRY\((\w+)\)", r"\1", text)
        names.update(pattern.findall(text))
    return names


def listed_names(path):
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def report(title, names):
    if names:
        print(f"{title} ({len(names)}):")
        for n in sorted(names):
            print(f"  {n}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--library", required=True)
    ap.add_argument("--macro", required=True)
    ap.add_argument("--expected", action="append", help="a file of expected names (repeatable)")
    ap.add_argument("headers", nargs="+")
    args = ap.parse_args()

    exported = exported_names(args.library)
    declared = declared_names(args.headers, args.macro)
    ok = exported == declared
    report("exported but not declared", exported - declared)
    report("declared but not exported", declared - exported)
    if args.expected:
        expected = set().union(*(listed_names(f) for f in args.expected))
        ok = ok and declared == expected
        report("declared but not in the expected interface", declared - expected)
        report("in the expected interface but not declared", expected - declared)
    print(f"{len(exported)} flat functions exported, {len(declared)} declared")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
