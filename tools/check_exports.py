#!/usr/bin/env python3
"""Checks that a shared library exports exactly the flat functions that its headers declare.

The flat functions are the library's unmangled exports. They are declared in C headers on lines
that carry the library's flat-function macro, e.g.

    BVX_COMMON_FLAT int JString_getLength(JString* string) BVX_NOEXCEPT;

With --expected, the declared names must also equal the names listed in those files (one per line,
'#' starts a comment), which holds the interface as it is meant to be.

With --windows 32|64 the library is a Windows DLL, read with --objdump. Its flat functions are the
cdecl ones and their stdcall twins, declared with the library's twin macro (flat_declarations.py)

    BVX_COMMON_TWIN int BVX_STDCALL JString_getLength_stdcall(JString* string) BVX_NOEXCEPT;

and exported by a 32-bit DLL decorated with the bytes of its arguments ("_JString_getLength_stdcall@4")
and by a 64-bit DLL undecorated. A Windows expected file lists names as the 32-bit DLL exports
them ("_Class_member_stdcall@N"; the 64-bit check drops the underscore and the byte count), and
"!pattern" lines for undecorated names that must not be exported at all (which also drops them
from the other files, so the lists of cdecl names shared with Linux serve here too).
"""
import argparse
import fnmatch
import re
import subprocess
import sys

from flat_declarations import flat_functions


def exported_names(library):
    out = subprocess.run(["nm", "-D", "--defined-only", "--format=posix", library],
                         check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[1] in "TtWiV" and not parts[0].startswith("_Z"):
            names.add(parts[0])
    return names


def pe_export_names(library, objdump):
    """The names of a DLL's export table in the table's order, as a Windows loader sees them (32-bit
    stdcall decoration included)."""
    out = subprocess.run([objdump, "-p", library], check=True, capture_output=True, text=True).stdout
    names, in_table = [], False
    for line in out.splitlines():
        if "[Ordinal/Name Pointer] Table" in line:
            in_table = True
        elif in_table:
            m = re.match(r"^\s*\[\s*\d+\]\s+(\S+)$", line)
            if not m:
                break
            names.append(m.group(1))
    return names


def pe_export_table(library, objdump):
    """Every name in a DLL's export table."""
    return set(pe_export_names(library, objdump))


def unordered_names(table):
    """The names that stand before a smaller one in an export table (in its order): a loader finds
    a name by binary search, so the table must be in ascending byte order."""
    return {a for a, b in zip(table, table[1:]) if a.encode() >= b.encode()}


def without_cplusplus(names):
    """The names, C++ names aside."""
    return names - cplusplus_names(names)


def cplusplus_names(names):
    """The C++ (mangled) names among `names`: those that c++filt reads. A flat twin of a class
    whose name begins with Z ("_ZLT140_Create_stdcall@0") starts like one but is not."""
    candidates = sorted(n for n in names if n.startswith("_Z"))
    if not candidates:
        return set()
    out = subprocess.run(["c++filt"], input="\n".join(candidates) + "\n", check=True,
                         capture_output=True, text=True).stdout.splitlines()
    return {n for n, d in zip(candidates, out) if n != d}


def declared_windows_names(headers, macro, bits):
    """(cdecl names, twin names as the DLL of that bitness exports them)."""
    cdecl, twins = set(), set()
    for f in flat_functions(headers, macro):
        if f.twin:
            twins.add(f.decorated() if bits == 32 else f.name)
        else:
            cdecl.add(f.name)
    return cdecl, twins


def sibling_of(twin):
    """The cdecl function of an undecorated stdcall twin: its name without "_stdcall", wherever
    that stands (before a class function's overload number, after a value array's constructor
    number). Where it must stand the expected files say, name by name."""
    return twin.replace("_stdcall", "", 1)


def windows_expected(path, bits):
    """The names of an expected file that the DLL of this bitness must export ("!" lines aside)."""
    names = set()
    for n in listed_names(path):
        if n.startswith("!"):
            continue
        m = re.match(r"^_(\w+)@\d+$", n)
        if bits == 32:
            names.add(n)
        elif m:
            names.add(m.group(1))
        else:
            names.add(n)
    return names


def matches(name, pattern):
    """Whether an exported name, its decoration aside, matches a "!" pattern."""
    return fnmatch.fnmatchcase(re.sub(r"^_(\w+)@\d+$", r"\1", name), pattern)


def absent_patterns(path):
    """The "!pattern" lines of an expected file: names (undecorated, shell patterns) that must not
    be exported, such as the twins of classes that have none."""
    return [n[1:] for n in listed_names(path) if n.startswith("!")]


def check_windows(args):
    table = pe_export_names(args.library, args.objdump)
    exported = without_cplusplus(set(table))
    cdecl, twins = declared_windows_names(args.headers, args.macro, args.windows)
    declared = cdecl | twins
    unordered = unordered_names(table)
    ok = exported == declared and not unordered
    report("exported but not declared", exported - declared)
    report("declared but not exported", declared - exported)
    report("out of order in the export table (each stands before a smaller name)", unordered)
    # A "!" line of any file also drops the names it matches from the others: a list of the cdecl
    # names of every build is then checked without the Linux edition's own.
    absent = [(f, p) for f in args.expected or [] for p in absent_patterns(f)]
    any_absent = re.compile("|".join(fnmatch.translate(p) for _, p in absent) or "(?!)")
    expected = {}
    for f in args.expected or []:
        expected[f] = {n for n in windows_expected(f, args.windows)
                       if not any_absent.match(re.sub(r"^_(\w+)@\d+$", r"\1", n))}
    # Every twin belongs to a cdecl function of the same arguments, unless the interface names it
    # as a stdcall-only function.
    plain = {re.sub(r"^_(\w+)@\d+$", r"\1", t): t for t in twins}
    stdcall_only = set().union(*expected.values())
    orphans = {t for p, t in plain.items() if t not in stdcall_only and sibling_of(p) not in cdecl}
    ok = ok and not orphans
    report("stdcall twins without a cdecl function", orphans)
    for f, names in expected.items():
        missing = names - exported
        ok = ok and not missing
        report(f"named in {f} but not exported", missing)
    candidates = {n for n in exported if any_absent.match(re.sub(r"^_(\w+)@\d+$", r"\1", n))}
    for f, pattern in absent:
        present = {n for n in candidates if matches(n, pattern)}
        ok = ok and not present
        report(f"exported but excluded by {f} ({pattern})", present)
    print(f"{len(exported)} flat functions exported: {len(cdecl)} cdecl, {len(twins)} stdcall twins")
    return 0 if ok else 1


def declared_names(headers, macro):
    """The cdecl functions: the stdcall twins are declared for the Windows builds only."""
    return {f.name for f in flat_functions(headers, macro) if not f.twin}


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
    ap.add_argument("--windows", type=int, choices=(32, 64), help="a Windows DLL of this bitness")
    ap.add_argument("--objdump", default="objdump", help="the objdump that reads the DLL")
    ap.add_argument("headers", nargs="+")
    args = ap.parse_args()
    if args.windows:
        return check_windows(args)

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
