#!/usr/bin/env python3
"""Checks that a Windows DLL exports exactly the names listed in the expected files.

The names are read from the DLL's export table with objdump, as a Windows loader sees them
(the 32-bit stdcall decoration included). Expected files hold one name per line; '#' starts a
comment.
"""
import argparse
import sys

from check_exports import listed_names, pe_export_table, report


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", default="objdump")
    ap.add_argument("--library", required=True)
    ap.add_argument("expected", nargs="+")
    args = ap.parse_args()
    exported = pe_export_table(args.library, args.objdump)
    expected = set().union(*(listed_names(f) for f in args.expected))
    report("exported but not expected", exported - expected)
    report("expected but not exported", expected - exported)
    print(f"{len(exported)} names exported, {len(expected)} expected")
    return 0 if exported == expected else 1


if __name__ == "__main__":
    sys.exit(main())
