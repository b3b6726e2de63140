#!/usr/bin/env python3
"""Writes the definition files of a 32-bit Windows DLL's stdcall twins.

The twins are read from the declarations of the library's flat headers (flat_declarations.py).
Each is exported under its decorated name, "_Class_member_stdcall@N", as the function whose C name
is the plain one (the compiler's symbol "Class_member_stdcall@N"). For the linker of the DLL:

    EXPORTS
        _Class_member_stdcall@12 = Class_member_stdcall@12

and for dlltool, which makes the import members that resolve the plain name, imported or linked
directly, to that export:

    LIBRARY Kalvador32.dll
    EXPORTS
        Class_member_stdcall@12 == _Class_member_stdcall@12

(The linker takes the second form too, but then writes the DLL's table of export names in the
order of the plain names, which a loader's binary search by name does not find its way in.)
A twin declared with other arguments than it is defined with is refused by the linker.
  twin_definition_file.py --macro BVX_COMMON_FLAT --dll common32.dll \\
      --exports common_twins.def --imports common_twin_imports.def HEADER...
"""
import argparse
import sys

from flat_declarations import argument_bytes, flat_functions


def write(path, lines):
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--macro", required=True, help="the library's flat-function macro")
    ap.add_argument("--dll", required=True, help="the DLL's file name")
    ap.add_argument("--exports", required=True, help="the definition file for the DLL's linker")
    ap.add_argument("--imports", required=True, help="the definition file for dlltool")
    ap.add_argument("headers", nargs="+")
    args = ap.parse_args()
    twins = [f for f in flat_functions(args.headers, args.macro) if f.twin]
    comment = "; The stdcall twins under their decorated names (tools/twin_definition_file.py)."
    write(args.exports, [comment, "EXPORTS"] +
          [f"    {f.decorated()} = {f.name}@{argument_bytes(f.params)}" for f in twins])
    write(args.imports, [comment, f"LIBRARY {args.dll}", "EXPORTS"] +
          [f"    {f.name}@{argument_bytes(f.params)} == {f.decorated()}" for f in twins])
    return 0


if __name__ == "__main__":
    sys.exit(main())
