#!/usr/bin/env python3
"""Checks that a Windows DLL exports exactly the names listed in the expected files.

The names are read from the DLL's export table with objdump, as a Windows loader sees them
(the 32-bit stdcall decoration included). Expected files hold one name per line; '#' starts a
comment.
"""
import argparse
import re
import subprocess
import sys

from check_exports import listed_names


def exported_names(objdump, library):
    out = subprocess.run([objdump, "-p", library], check=True, capture_output=True, text=True).stdout
    names = set()
    in_table = False
    for line in out.splitlines():
        if "[Ordinal/Name Pointer] Table" in line:
            in_table = True
            continue
        if in_table:
            m = re.match(r"\s*\[\s*\d+\]\s+(\S+)", line)
            if not m:
                if names:
                    break
                continue
            names.add(m.group(1))
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", default="objdump")
    ap.add_argument("--library", required=True)
    ap.add_argument("expected", nargs="+")
    args = ap.parse_args()
    exported = exported_names(args.objdump, args.library)
    expected = set().union(*(listed_names(f) for f in args.expected))
    for title, names in (("exported but not expected", exported - expected),
                         ("expected but not exported", expected - exported)):
        if names:
            print(f"{title} ({len(names)}):")
            for n in sorted(names):
                print(f"  {n}")
    print(f"{len(exported)} names exported, {len(expected)} expected")
    return 0 if exported == expected else 1


if __name__ == "__main__":
    sys.exit(main())
