#!/usr/bin/env python3
"""Holds the generated bindings of a library against its interface reference.

The Java stand-ins are generated from the same binding rows as the wrappers, so a row that is wrong
in both (a mistyped signature, a lookup out of order, a missing member, a native type that the
signature allows but the interface does not have) passes every test that resolves identifiers. The
interface reference is a second, independent record of the interface: one file per folder of
binding files (``interface_reference.txt`` beside the export lists), kept apart from the rows and
written once from the interface tables. This tool reads the rows as the generator does and fails
when a class's Java class, base, lookups (with their native forms), constants or flat functions
differ from the reference, naming the class, the row and the reference line.

Reference format (``#`` starts a comment)::

    class Name : Base = java/class/Path
       <init>               (I)V                Name(int)
       static parse         (Ljava/lang/String;)J    long long parse(JString&)
       getFactors           (B)[D               DoubleArray getFactors(signed char)   | linux
       getFactors           ()[D                DoubleArray getFactors()              | windows
       getRaw               ()[[D
       field MODE_NORMAL    I
       flat Name_Create Name_Create_1 Name_Destroy Name_getFactors
    array NameArray of Name

Member lines are the lookups in lookup order (constructors ``<init>`` among them, ``static`` for a
static method), each with the native form of its member: result type, name and argument types as
the public header declares them (names of arguments are left out, and so is the form of a lookup
without a member). A Java boolean has two native forms (``unsigned char``, ``short``), and the
signature cannot tell which one a member has: the reference does. ``field`` lines are the static
constants in lookup order; ``flat`` lines the names of the class's flat functions. A trailing
``| linux`` or ``| windows`` keeps a line (or, on a class line, the whole class) to that build, for
what the two builds bind differently. The rows are held against the reference before the Windows
builds turn their booleans into ``short``.
"""
import argparse
import difflib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindgen  # noqa: E402

REFERENCE_NAME = "interface_reference.txt"
CLASS_LINE = re.compile(r"^class\s+(\w+)\s*:\s*(\w+)\s*=\s*([\w/$]+)$")
ARRAY_LINE = re.compile(r"^array\s+(\w+)\s+of\s+(\w+)$")
FIELD_LINE = re.compile(r"^field\s+(\w+)\s+(\[?[IBSD])$")
FLAT_LINE = re.compile(r"^flat((?:\s+\w+)+)$")
MEMBER_LINE = re.compile(r"^(static\s+)?(<init>|[\w$]+)\s+(\(\S*\)\S+)(?:\s+(.+))?$")


class ReferenceClass:
    def __init__(self, name, base, java_path, where):
        self.name, self.base, self.java_path, self.where = name, base, java_path, where
        self.lookups = []   # ((static, name, signature, native form or None), where)
        self.fields = []    # ((name, type), where)
        self.flats = []     # (name, where)


def parse_reference(path, platform):
    """The classes and arrays of one reference file that the platform's build has, and the names of
    those that another build alone has."""
    classes, arrays, elsewhere = {}, {}, set()
    current = None
    skipping = False
    for where, line in bindgen.meaningful_lines(path):
        text, _, build = (part.strip() for part in line.partition("|"))
        if build and build not in bindgen.PLATFORMS:
            raise bindgen.BindError(f"{where}: '{build}' is not a build ({', '.join(bindgen.PLATFORMS)})")
        other_build = bool(build) and build != platform
        if m := CLASS_LINE.match(text):
            skipping = other_build
            if skipping:
                elsewhere.add(m.group(1))
            current = None if skipping else ReferenceClass(m.group(1), m.group(2), m.group(3), where)
            if current:
                if current.name in classes:
                    raise bindgen.BindError(f"{where}: the class '{current.name}' is listed twice")
                classes[current.name] = current
            continue
        if m := ARRAY_LINE.match(text):
            current, skipping = None, False
            if not other_build:
                arrays[m.group(1)] = (m.group(2), where)
            else:
                elsewhere.add(m.group(1))
            continue
        if current is None and not skipping:
            raise bindgen.BindError(f"{where}: a member line outside a class")
        if skipping or other_build:
            continue
        if m := FIELD_LINE.match(text):
            current.fields.append(((m.group(1), m.group(2)), where))
        elif m := FLAT_LINE.match(text):
            current.flats += [(n, where) for n in m.group(1).split()]
        elif m := MEMBER_LINE.match(text):
            static, name, signature, native = bool(m.group(1)), m.group(2), m.group(3), m.group(4)
            if native:
                native = reference_native_form(name, signature, static, native, current.name, where)
            current.lookups.append(((static, name, signature, native), where))
        else:
            raise bindgen.BindError(f"{where}: cannot read '{text}'")
    return classes, arrays, elsewhere


def reference_native_form(name, signature, static, text, class_name, where):
    """The native form that a reference line gives, as native_form() writes it."""
    member = bindgen.Member(name, signature, static, text, set())
    try:
        bindgen.parse_native(member, class_name)
    except bindgen.BindError as e:
        raise bindgen.BindError(f"{where}: {e}") from None
    return native_form(member)


# ---- what the rows bind ---------------------------------------------------------------------------

def native_form(member):
    """A member's native declaration without names of arguments: 'unsigned char addAll(int,
    Collection&)', 'Vector(int)'."""
    arguments = ", ".join(p.type + ("&" if p.ref else "") for p in member.params)
    result = "" if member.is_constructor else f"{member.result} "
    return f"{result}{member.name}({arguments})"


def lookup_text(item):
    static, name, signature, native = item
    text = f"{'static ' if static else ''}{name} {signature}"
    return f"{text} as {native}" if native else f"{text} without a member"


def row_lookups(cls):
    return [((m.is_static, m.java_name, m.signature, native_form(m) if m.has_native else None), m.line)
            for m in cls.method_rows]


def row_flats(cls):
    return [flat.name for _, flat, _ in bindgen.flat_functions(cls)]


# ---- comparison -------------------------------------------------------------------------------------

def compare_sequence(what, rows, reference, describe):
    """Differences between two ordered lists of (item, where): a changed item, one out of order, one
    that either side lacks. Positions count from 1, as the lookups do."""
    problems = []
    row_items = [item for item, _ in rows]
    ref_items = [item for item, _ in reference]
    matcher = difflib.SequenceMatcher(a=row_items, b=ref_items, autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op == "equal":
            continue
        if op == "replace" and i2 - i1 == j2 - j1:
            for k in range(i2 - i1):
                (item, row), (ref, line) = rows[i1 + k], reference[j1 + k]
                problems.append(f"{what} {i1 + k + 1}: the rows bind {describe(item)} ({row}), "
                                f"the reference has {describe(ref)} ({line})")
            continue
        for k in range(i1, i2):
            item, row = rows[k]
            if item in ref_items:
                at = ref_items.index(item)
                problems.append(f"{what} {k + 1}: {describe(item)} ({row}) is out of order: the reference "
                                f"has it as {what} {at + 1} ({reference[at][1]})")
            else:
                problems.append(f"{what} {k + 1}: the rows bind {describe(item)} ({row}), which the reference lacks")
        for k in range(j1, j2):
            item, line = reference[k]
            if item not in row_items:
                problems.append(f"{what} {k + 1}: the reference has {describe(item)} ({line}), which the rows lack")
    return problems


def compare_class(cls, ref):
    problems = []
    if (cls.base, cls.java_path) != (ref.base, ref.java_path):
        problems.append(f"the rows make it '{cls.base}' = {cls.java_path}, "
                        f"the reference '{ref.base}' = {ref.java_path} ({ref.where})")
    problems += compare_sequence("lookup", row_lookups(cls), ref.lookups, lookup_text)
    fields = [((f.name, f.type), cls.source) for f in cls.fields]
    problems += compare_sequence("constant", fields, ref.fields, lambda f: f"{f[0]} {f[1]}")
    flats = set(row_flats(cls))
    listed = {name for name, _ in ref.flats}
    for name in sorted(flats - listed):
        problems.append(f"the rows make the flat function {name}, which the reference lacks")
    for name, line in ref.flats:
        if name not in flats:
            problems.append(f"the reference has the flat function {name} ({line}), which the rows lack")
    return [f"{cls.name} ({cls.source}): {p}" for p in problems]


def check(classes, arrays, references, folder_of, platform):
    """Every problem found; each folder of binding files needs its reference, so that no class
    escapes the check."""
    problems = []
    for folder in sorted({folder_of(item) for item in classes + arrays} - set(references)):
        problems.append(f"{folder}: the binding files of this folder have no {REFERENCE_NAME} beside them")
    for folder, path in sorted(references.items()):
        ref_classes, ref_arrays, elsewhere = parse_reference(path, platform)
        missing = lambda name: (f"the {platform} build has no such class in the reference {path}" if name in elsewhere
                                else f"the class is missing from the reference {path}")
        mine = [c for c in classes if folder_of(c) == folder]
        for c in mine:
            if c.name in ref_classes:
                problems += compare_class(c, ref_classes[c.name])
            else:
                problems.append(f"{c.name} ({c.source}): {missing(c.name)}")
        for name in sorted(set(ref_classes) - {c.name for c in mine}):
            problems.append(f"{name} ({ref_classes[name].where}): the reference has the class, the rows of {folder} do not")
        my_arrays = {a.name: a for a in arrays if folder_of(a) == folder}
        for name, a in my_arrays.items():
            if name not in ref_arrays:
                problems.append(f"{name} ({a.source}): {missing(name)}")
            elif ref_arrays[name][0] != a.element:
                problems.append(f"{name} ({a.source}): an array of {a.element} in the rows, "
                                f"of {ref_arrays[name][0]} in the reference ({ref_arrays[name][1]})")
        for name in sorted(set(ref_arrays) - set(my_arrays)):
            problems.append(f"{name} ({ref_arrays[name][1]}): the reference has the array class, the rows of {folder} do not")
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--library", required=True)
    ap.add_argument("--import", dest="imports", action="append", help="LIBRARY=FILE, as for bindgen")
    ap.add_argument("--platform", choices=bindgen.PLATFORMS, default=bindgen.PLATFORMS[0])
    ap.add_argument("--reference", action="append", default=[], help="a reference file (repeatable)")
    ap.add_argument("--stamp", help="file to touch when the bindings match")
    ap.add_argument("--root", help="source root: paths in messages are given relative to it")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args(argv)
    try:
        types = bindgen.TypeMap()
        imported = {}
        for spec in args.imports or []:
            name, _, path = spec.partition("=")
            imported.setdefault(name, []).append(path)
        for name, files in imported.items():
            bindgen.load(files, name, types, args.platform)
        classes, arrays = bindgen.load(args.files, args.library, types, args.platform)
        for c in classes:
            bindgen.analyse(c, types)
        references = {os.path.dirname(os.path.abspath(r)): r for r in args.reference}
        folder_of = lambda item: os.path.dirname(os.path.abspath(item.source.rsplit(":", 1)[0]))  # noqa: E731
        problems = check(classes, arrays, references, folder_of, args.platform)
    except bindgen.BindError as e:
        problems = [str(e)]
    if args.root:
        prefix = os.path.abspath(args.root) + os.sep
        problems = [p.replace(prefix, "") for p in problems]
    for p in problems:
        print(f"interface reference: {p}", file=sys.stderr)
    if problems:
        print(f"interface reference: {len(problems)} difference(s) between the {args.library} rows and "
              "the interface reference", file=sys.stderr)
        return 1
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)  # may run before generation
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("the bindings match the interface reference\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
