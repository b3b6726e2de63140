#!/usr/bin/env python3
"""Generates the native wrappers of Java classes from binding files.

Every wrapped Java member is one row of a binding file (``*.bind``). From the rows of a library
this tool writes, for each class, a C++ header and source (the class, its one-line members and its
flat functions), one C header of the library's flat functions, an umbrella header, and the Java
stand-in stubs of the classes marked ``stub``, and lists of the classes of each folder of binding
files for the tests that go through them all. Each row's native types are checked against its JNI
signature, so a transcription slip fails the build instead of a call at run time.

Adding a class
--------------
1. Write (or extend) a binding file next to the library's sources::

       # java.util.BitSet: a growable set of bits.
       class BitSet = java/util/BitSet

       #  Java method  | JNI signature           | native member
          cardinality  | ()I                     | int cardinality()
          <init>       | ()V                     | BitSet()
          set          | (IZ)V                   | void set(int bitIndex, unsigned char value)
          and          | (Ljava/util/BitSet;)V   | -
          static parse | (Ljava/lang/String;)J   | long long parse(JString& text)

   Rows are in lookup order. ``<init>`` rows are constructors; ``static`` marks a Java static
   method (still an ordinary native member); a native member of ``-`` looks the identifier up but
   declares nothing. Native types: ``unsigned char`` (boolean; ``short`` may stand for one too,
   crossing as 0 or 1), ``signed char`` (byte), ``short``,
   ``int``, ``long long`` (long), ``float``, ``double``; ``JString``, the value arrays
   (``DoubleArray``, ``FloatArray``, ``IntArray``, ``ShortArray``, ``CharArray``; a ``ShortArray``
   or ``IntArray`` result also reads a boolean[], as 0 and 1), ``JStringArray``, wrapper classes
   and wrapper arrays. Object arguments are references (``JString&``), results are values.

   A fourth column holds flags: ``hand`` (the member is written by hand in a source beside the
   binding file; it is declared and gets its flat function, and the class gains an index constant
   ``k<Name>`` for it), ``noflat`` (no flat function; the overload number is still used),
   ``number=N`` (the row's overload or constructor number, fixed: for a class whose flat names
   have gaps), ``copyback`` (the Java method fills the member's value-array arguments, as a read
   fills a buffer: what it leaves in each Java array is copied back into the caller's array after
   the call), ``linux`` or ``windows`` (the row is bound only in
   that platform's build: for a member whose signature or native type differs between them),
   ``abstract`` (on a constructor with arguments: the Java constructor is looked up but not
   called; the native constructor makes no Java object, ignores its arguments and detaches the
   thread, as the constructors of abstract bases do).

2. Class lines take options after the Java class path:
   ``abstract`` (no constructor makes a Java object; the default constructor and those of
   ``<init>`` rows with arguments look up only and detach the thread), ``interface`` (a Java
   interface: no Java object), ``stub`` (generate a Java stand-in).
   ``implements=A,B`` names wrapper classes of Java interfaces that the generated Java stand-in
   implements (its rows must cover their methods), so that a wrapper of such an interface can
   adopt the stand-in's object.
   A row ``<copy> | - | Class(Class& source)`` gives the copy constructor a flat function,
   numbered among the constructors by the row's position.
   ``field NAME | I`` rows (``I``, ``B``, ``S`` or ``D``) read a static constant into a public
   data member at every construction; ``field NAME | [B`` looks an array constant up without a
   member. ``array NameArray of Element`` declares a wrapper array of that element class;
   ``array NameArray of Element opaque`` one whose flat functions take the element pointers as
   ``void**``.

3. Rows that several classes share are written once, as a row group, and taken into each class
   by Java name, in the order the class looks them up::

       group UsbModelCommandSet
          setEndpoints | ()V | void setEndpoints()
          ...
       class ZLT6000 : USBSpectrometer = com/x/ZLT6000
          <init>       | ()V | ZLT6000()
          use UsbModelCommandSet setEndpoints..getGUIFeatures, isPlugInDetected, getPlugIns
          getStrobeDelay | ()I | int getStrobeDelay()
          use UsbModelCommandSet readNonlinearityCoefficientsFromSpectrometer..getStrayLight

   ``first..last`` takes the rows from the first row named ``first`` to the last row named
   ``last``; a single name takes every row of that name (both platform forms of a member, or an
   overload pair). Rows are taken by name rather than position so that a row added to a group
   shifts no class that uses it. ``use NAME`` alone takes every row. A group belongs to the
   library; any of its binding files may use it. A platform flag after a bar
   (``use UsbModelCommandSet | linux``) binds the rows
   taken on that platform only, leaving out those that the group binds on another one alone: for a
   class whose member set differs between the platforms as a whole.

4. List the binding file in the library's CMakeLists.txt (``bvx_bindings``); the build runs this
   tool and compiles what it writes. Record the class in the folder's ``interface_reference.txt``
   as well, from the interface tables: the build holds the rows against it (interface_check.py).

Flat names follow the class name: ``Class_Create`` (default constructor), ``Class_Create_1`` ...
(argument constructors in row order), ``Class_Destroy``, ``Class_member`` and ``Class_member_1``
... for overloads in row order. Where the default constructor calls a Java constructor, all
constructors are numbered in row order: an ``<init> (I)V`` row above the ``<init> ()V`` row makes
``Class_Create`` take the int and ``Class_Create_1`` none. String, array and wrapper results are
written into an object that the caller made, passed last.

Windows builds: ``--stdcall-twins`` exports every flat function of a class a second time in the
stdcall convention, "_stdcall" after the class and member name and before the overload or
constructor number (``Class_member_stdcall_1``; the wrapper arrays have none). The generator keeps
the name and the number apart (FlatName), since a member's own name may end in digits as well:
``Class_geto2_IO_0`` has the twin ``Class_geto2_IO_0_stdcall``. ``--short-booleans`` (the driver
and processing libraries) turns the rows' ``unsigned char`` booleans into ``short`` and their
``IntArray`` boolean[] results into ``ShortArray``.
"""
import argparse
import copy
import os
import re
import sys
from dataclasses import dataclass, field

SCALARS = {
    "unsigned char": "Z",
    "signed char": "B",
    "short": "S",
    "int": "I",
    "long long": "J",
    "float": "F",
    "double": "D",
    "void": "V",
}
VALUE_TYPES = {
    "JString": ("Ljava/lang/String;",),
    "JStringArray": ("[Ljava/lang/String;",),
    "DoubleArray": ("[D",),
    "FloatArray": ("[F",),
    "IntArray": ("[I", "[Z"),
    "CharArray": ("[B",),
    "ShortArray": ("[S", "[Z"),
}
# The native forms of a Java boolean: the 8-bit one, and the 16-bit one of the Windows builds of
# the driver and processing libraries (and of a few Linux members).
BOOLEAN_TYPES = ("unsigned char", "short")
JAVA_SCALARS = {"Z": "boolean", "B": "byte", "S": "short", "I": "int", "J": "long", "F": "float",
                "D": "double", "V": "void", "C": "char"}
# Static constants: native type, ClassBinding reader, Java type.
FIELD_TYPES = {"I": ("int", "intField", "int"), "B": ("signed char", "byteField", "byte"),
               "S": ("short", "shortField", "short"), "D": ("double", "doubleField", "double")}


class BindError(Exception):
    pass


# ---- model --------------------------------------------------------------------------------------

@dataclass
class Param:
    type: str        # the native type without reference, e.g. "int", "JString"
    ref: bool        # passed by reference
    name: str


@dataclass
class Member:
    java_name: str          # "<init>", "<copy>", a method name, or "-"
    signature: str          # JNI signature, or "-"
    is_static: bool
    native: str             # the native declaration as written, or "-"
    flags: set
    number: int = None      # the overload or constructor number that 'number=N' fixes
    line: str = ""
    # parsed native declaration
    result: str = None      # native result type; None for constructors
    name: str = None
    params: list = field(default_factory=list)
    index: int = -1         # identifier index in lookup order, -1 without identifier
    flat: "FlatName" = None  # the flat function's name; None without one

    @property
    def is_constructor(self):
        return self.java_name in ("<init>", "<copy>")

    @property
    def has_native(self):
        return self.native != "-"


@dataclass(frozen=True)
class FlatName:
    """A flat function's name in its two parts: the class and member (``Class_member``,
    ``Class_Create``) and the overload or constructor number, 0 for none. The stdcall twin puts
    "_stdcall" between them, which the whole name cannot tell: a member's own name may end in
    digits, as ``geto2_IO_0`` does."""
    stem: str
    number: int = 0

    @property
    def name(self):
        """The cdecl function's name: ``Class_member_1``."""
        return f"{self.stem}_{self.number}" if self.number else self.stem

    @property
    def twin(self):
        """The stdcall twin's name: ``Class_member_stdcall_1``."""
        return f"{self.stem}_stdcall_{self.number}" if self.number else f"{self.stem}_stdcall"


@dataclass
class Field:
    name: str
    type: str        # "I", "B", "S", or an array type such as "[B" (identifier only)

    @property
    def has_value(self):
        return not self.type.startswith("[")


@dataclass
class RowGroup:
    name: str
    source: str
    members: list = field(default_factory=list)


@dataclass
class UseRows:
    """A class's place holder for rows of a group, expanded once every file is read."""
    group: str
    spans: list     # (first, last) Java names in order, as written; None for all rows
    line: str
    platform: str = None  # the only platform whose build binds the rows taken


@dataclass
class ArrayClass:
    name: str
    element: str
    source: str
    opaque: bool = False  # the flat functions take the elements as void** (an opaque pointer array)

    @property
    def element_pointers(self):
        """The C type of the flat functions' array of element pointers."""
        return "void**" if self.opaque else f"{self.element}**"


@dataclass
class WrapperClass:
    name: str
    base: str
    java_path: str
    options: set
    source: str
    members: list = field(default_factory=list)
    fields: list = field(default_factory=list)
    implements: list = field(default_factory=list)  # wrapper classes of Java interfaces

    @property
    def method_rows(self):
        return [m for m in self.members if m.index >= 0]


# ---- parsing ------------------------------------------------------------------------------------

CLASS_LINE = re.compile(r"^class\s+(\w+)\s*(?::\s*(\w+))?\s*=\s*([\w/$]+)\s*(.*)$")
ARRAY_LINE = re.compile(r"^array\s+(\w+)\s+of\s+(\w+)(\s+opaque)?$")
FIELD_LINE = re.compile(r"^field\s+(\w+)\s*\|\s*(\[?[IBSD])$")
GROUP_LINE = re.compile(r"^group\s+(\w+)$")
USE_LINE = re.compile(r"^use\s+(\w+)\s*([^|]*?)\s*(?:\|\s*(\w+))?$")
CLASS_OPTIONS = {"abstract", "interface", "stub"}
PLATFORMS = ("linux", "windows")
ROW_FLAGS = {"hand", "noflat", "copyback", "abstract"} | set(PLATFORMS)


def parse_native(member, class_name):
    """Fills the member's result, name and params from its native declaration."""
    text = member.native.strip()
    m = re.match(r"^(.*?)\s*\b(\w+)\s*\((.*)\)\s*$", text)
    if not m:
        raise BindError(f"cannot read the native declaration '{text}'")
    head, name, params = m.group(1).strip(), m.group(2), m.group(3).strip()
    member.name = name
    if member.is_constructor:
        if head or name != class_name:
            raise BindError(f"a constructor row must declare '{class_name}(...)', not '{text}'")
        member.result = None
    else:
        if not head:
            raise BindError(f"'{text}' has no result type")
        member.result = normalize_type(head)
    member.params = []
    if params and params != "void":
        for i, p in enumerate(split_params(params)):
            member.params.append(parse_param(p, i))


def split_params(text):
    params = [p.strip() for p in text.split(",")]
    if any(not p for p in params):
        raise BindError(f"an empty parameter in '({text})': a comma too many")
    return params


def normalize_type(text):
    return re.sub(r"\s+", " ", text.replace("const ", "")).strip()


def parse_param(text, position):
    text = normalize_type(text)
    ref = "&" in text
    text = text.replace("&", " ").strip()
    words = text.split()
    for n in (2, 1):  # "unsigned char x", "long long x", "int x", "int"
        candidate = " ".join(words[:n])
        if candidate in SCALARS:
            rest = words[n:]
            return Param(candidate, ref, rest[0] if rest else f"arg{position}")
    return Param(words[0], ref, words[1] if len(words) > 1 else f"arg{position}")


def meaningful_lines(path):
    """(where, text) of each line of a binding, selection or reference file that says something:
    text after '#' is a comment and blank lines are skipped; where is "path:line" for messages."""
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if line:
                yield f"{path}:{number}", line


def parse_file(path):
    """Reads one binding file: lists of WrapperClass, ArrayClass and RowGroup."""
    classes, arrays, groups = [], [], []
    current = None
    for where, line in meaningful_lines(path):
        try:
            if m := CLASS_LINE.match(line):
                words = m.group(4).split()
                implements = [w for w in words if w.startswith("implements=")]
                options = set(words) - set(implements)
                unknown = options - CLASS_OPTIONS
                if unknown:
                    raise BindError(f"unknown class option(s) {sorted(unknown)}")
                current = WrapperClass(m.group(1), m.group(2) or "BaseJavaClass", m.group(3), options, where)
                for o in implements:
                    current.implements += [n for n in o[len("implements="):].split(",") if n]
                classes.append(current)
            elif m := GROUP_LINE.match(line):
                current = RowGroup(m.group(1), where)
                groups.append(current)
            elif m := ARRAY_LINE.match(line):
                arrays.append(ArrayClass(m.group(1), m.group(2), where, bool(m.group(3))))
            elif m := FIELD_LINE.match(line):
                if not isinstance(current, WrapperClass):
                    raise BindError("a field row outside a class")
                current.fields.append(Field(m.group(1), m.group(2)))
            elif m := USE_LINE.match(line):
                if not isinstance(current, WrapperClass):
                    raise BindError("a use row outside a class")
                platform = m.group(3)
                if platform and platform not in PLATFORMS:
                    raise BindError(f"'{platform}' is not a platform ({', '.join(PLATFORMS)})")
                current.members.append(UseRows(m.group(1), parse_row_spans(m.group(2)), where, platform))
            else:
                if not current:
                    raise BindError("a member row outside a class or group")
                current.members.append(parse_row(line, where))
        except BindError as e:
            raise BindError(f"{where}: {e}") from None
    return classes, arrays, groups


# ---- row groups: rows taken by Java name ------------------------------------------------------

ROW_SPAN = re.compile(r"^\s*(<?\w+>?)\s*(?:\.\.\s*(<?\w+>?))?\s*$")


def parse_row_spans(text):
    """'setShutterClock..getNumberOfPins, toString' -> [('setShutterClock', 'getNumberOfPins'),
    ('toString', None)]; an empty text -> None (every row)."""
    if not text.strip():
        return None
    spans = []
    for part in text.split(","):
        m = ROW_SPAN.match(part)
        if not m:
            raise BindError(f"'{part.strip()}' is not a Java name or a range 'first..last' of the group's rows")
        spans.append((m.group(1), m.group(2)))
    return spans


def group_rows_taken(group, spans):
    """The rows of a group that a use takes, in the use's order. A span 'first..last' runs from the
    first row named first to the last row named last; a single name takes every row of that name
    (a member bound in one form per platform, or an overload pair)."""
    names = [m.java_name for m in group.members]
    if spans is None:
        return list(group.members)
    rows = []
    for first, last in spans:
        for name in filter(None, (first, last)):
            if name not in names:
                raise BindError(f"the group '{group.name}' has no row '{name}'")
        if last is None:
            rows += [m for m in group.members if m.java_name == first]
            continue
        start = names.index(first)
        end = len(names) - 1 - names[::-1].index(last)
        if end < start:
            raise BindError(f"'{first}..{last}': '{last}' comes before '{first}' in the group '{group.name}'")
        rows += group.members[start:end + 1]
    return rows


def expand_uses(classes, groups):
    """Replaces each class's 'use' rows by copies of the rows of the group named."""
    by_name = {}
    for g in groups:
        if g.name in by_name:
            raise BindError(f"{g.source}: the row group '{g.name}' is declared twice")
        by_name[g.name] = g
    for c in classes:
        members = []
        for item in c.members:
            if not isinstance(item, UseRows):
                members.append(item)
                continue
            group = by_name.get(item.group)
            if not group:
                raise BindError(f"{item.line}: unknown row group '{item.group}'")
            try:
                taken = group_rows_taken(group, item.spans)
            except BindError as e:
                raise BindError(f"{item.line}: {e}") from None
            for row in map(copy.deepcopy, taken):
                if item.platform:
                    if row.flags & (set(PLATFORMS) - {item.platform}):
                        continue  # the group binds this row on another platform only
                    row.flags.add(item.platform)
                members.append(row)
        c.members = members


def keep_platform_rows(classes, platform):
    """Drops the rows that another platform's build alone binds."""
    others = set(PLATFORMS) - {platform}
    for c in classes:
        c.members = [m for m in c.members if not m.flags & others]


def parse_row(line, where):
    cells = [c.strip() for c in line.split("|")]
    if len(cells) not in (3, 4):
        raise BindError("a row has three or four cells: Java name | signature | native member [| flags]")
    java, signature, native = cells[:3]
    flags = set(cells[3].split()) if len(cells) == 4 else set()
    is_static = java.startswith("static ")
    if is_static:
        java = java[len("static "):].strip()
    number = None
    for f in list(flags):
        if f.startswith("number="):
            value = f[len("number="):]
            if not value.isdigit():
                raise BindError(f"'{f}': 'number=' takes the row's overload or constructor number")
            number = int(value)
            flags.discard(f)
    unknown = flags - ROW_FLAGS
    if unknown:
        raise BindError(f"unknown flag(s) {sorted(unknown)}")
    if len(flags & set(PLATFORMS)) > 1:
        raise BindError("a row is bound on one platform, or on every one")
    return Member(java, signature, is_static, native, flags, number, where)


# ---- JNI signatures and type checks -------------------------------------------------------------

def split_signature(signature):
    """'(I[DLjava/lang/String;)Z' -> (['I', '[D', 'Ljava/lang/String;'], 'Z')."""
    m = re.match(r"^\((.*)\)(.+)$", signature)
    if not m:
        raise BindError(f"'{signature}' is not a JNI method signature")
    args, i, body = [], 0, m.group(1)
    while i < len(body):
        j = i
        while j < len(body) and body[j] == "[":
            j += 1
        if j == len(body):
            raise BindError(f"'{signature}' has an array without an element type")
        if body[j] == "L":
            j = body.find(";", j)
            if j < 0:
                raise BindError(f"'{signature}' has a class name without its closing ';' at '{body[i:]}'")
        elif body[j] not in JAVA_SCALARS or body[j] == "V":
            raise BindError(f"'{signature}' holds an unknown type at '{body[i:]}'")
        args.append(body[i:j + 1])
        i = j + 1
    result = m.group(2)
    if result != "V":
        results, _ = split_signature(f"({result})V")
        if len(results) != 1:
            raise BindError(f"'{signature}' has more than one result type")
    return args, result


class TypeMap:
    """Native wrapper classes and arrays by name, with their Java descriptors."""

    def __init__(self):
        self.wrappers = {}   # native name -> java path
        self.arrays = {}     # array name -> element native name
        self.library_of = {}  # native name -> library that declares it

    def add(self, classes, arrays, library):
        for c in classes:
            self.wrappers[c.name] = c.java_path
            self.library_of[c.name] = library
        for a in arrays:
            self.arrays[a.name] = a.element
            self.library_of[a.name] = library

    def descriptors(self, native):
        """The JNI descriptors that a native type stands for."""
        if native in SCALARS:
            return (SCALARS[native],) + (("Z",) if native in BOOLEAN_TYPES else ())
        if native in VALUE_TYPES:
            return VALUE_TYPES[native]
        if native in self.wrappers:
            return ("L" + self.wrappers[native] + ";",)
        if native in self.arrays:
            return ("[L" + self.wrappers[self.arrays[native]] + ";",)
        if native == "BaseJavaClass":
            return ("Ljava/lang/Object;",)
        raise BindError(f"unknown native type '{native}'")

    def is_object(self, native):
        return native not in SCALARS


def check_member(member, types):
    """Ties the member's native types to its JNI signature."""
    if not member.has_native or member.signature == "-":
        return
    args, result = split_signature(member.signature)
    if len(args) != len(member.params):
        raise BindError(f"'{member.native}' takes {len(member.params)} argument(s), "
                        f"the signature {member.signature} has {len(args)}")
    for param, descriptor in zip(member.params, args):
        if descriptor not in types.descriptors(param.type):
            raise BindError(f"argument '{param.type} {param.name}' of '{member.native}' does not match {descriptor}")
        if types.is_object(param.type) != param.ref:
            how = "by reference" if types.is_object(param.type) else "by value"
            raise BindError(f"argument '{param.name}' of '{member.native}' must be passed {how}")
        if descriptor == "[Z":
            raise BindError(f"a boolean[] argument has no native form ('{member.native}')")
    if member.is_constructor:
        if result != "V":
            raise BindError(f"a constructor's signature must return V, not {result}")
    elif result not in types.descriptors(member.result):
        raise BindError(f"result '{member.result}' of '{member.native}' does not match {result}")


# ---- Windows forms ------------------------------------------------------------------------------

def use_short_booleans(classes):
    """The Windows form of the driver and processing libraries: a Java boolean crosses as a short
    and a boolean[] result as a ShortArray where the rows give the Linux unsigned char and IntArray."""
    for c in classes:
        for m in c.members:
            if not m.has_native or m.signature == "-":
                continue
            args, result = split_signature(m.signature)
            for p, d in zip(m.params, args):
                if d == "Z" and p.type == "unsigned char":
                    p.type = "short"
            if result == "Z" and m.result == "unsigned char":
                m.result = "short"
            elif result == "[Z" and m.result == "IntArray":
                m.result = "ShortArray"


def twin_declarations(cls, lib):
    """The flat header's stdcall twins of a class (Windows builds), under their plain names."""
    twin_macro = re.sub(r"FLAT$", "TWIN", lib.flat_macro)
    return [f"{twin_macro} {result} BVX_STDCALL {flat.twin}({', '.join(params) or 'void'}) BVX_NOEXCEPT;\n"
            for result, flat, params in flat_functions(cls)]


def twin_definitions(cls):
    """Each stdcall twin calls its cdecl sibling with the same arguments. A function without
    arguments (a constructor) is the same function in both conventions (nothing to take off the
    stack), so its twin is its sibling under a second name."""
    out = []
    for result, flat, params in flat_functions(cls):
        if not params:
            out.append(f'{result} BVX_STDCALL {flat.twin}() noexcept __attribute__((alias("{flat.name}")));\n')
            continue
        args = ", ".join(p.split()[-1].lstrip("*") for p in params)
        body = f"{flat.name}({args});" if result == "void" else f"return {flat.name}({args});"
        out.append(f"{result} BVX_STDCALL {flat.twin}({', '.join(params)}) noexcept {{ {body} }}\n")
    return out


# ---- class analysis -----------------------------------------------------------------------------

def analyse(cls, types):
    """Checks a class's rows, numbers its identifiers and assigns flat names."""
    index = 0
    for m in cls.members:
        if m.java_name == "-" and m.signature == "-":
            if not m.has_native or "hand" not in m.flags:
                raise BindError(f"{m.line}: a row without Java method must be a 'hand' member")
        elif m.java_name == "<copy>":
            pass
        else:
            m.index = index
            index += 1
        try:
            if m.signature != "-":
                split_signature(m.signature)  # rows without a member are checked too
            if m.has_native:
                parse_native(m, cls.name)
                check_member(m, types)
        except BindError as e:
            raise BindError(f"{m.line}: {e}") from None
        if m.java_name == "<init>" and m.is_static:
            raise BindError(f"{m.line}: a constructor cannot be static")
        if "copyback" in m.flags and not any(is_value_array(p) for p in m.params):
            raise BindError(f"{m.line}: 'copyback' needs a value-array argument")
        if "abstract" in m.flags and not (m.java_name == "<init>" and m.params):
            raise BindError(f"{m.line}: 'abstract' marks a constructor with arguments")
    check_distinct_members(cls)
    if cls.implements and "interface" in cls.options:
        raise BindError(f"{cls.source}: an interface class implements nothing")
    unknown = [n for n in cls.implements if n not in types.wrappers]
    if unknown:
        raise BindError(f"{cls.source}: '{cls.name}' implements unknown classes {unknown}")
    assign_flat_names(cls)


def check_distinct_members(cls):
    """Refuses two rows that declare the same C++ member (a row written twice, say): the generated
    class would define it twice."""
    seen = {}
    for m in cls.members:
        if not m.has_native:
            continue
        key = (m.is_constructor, m.name, tuple((p.type, p.ref) for p in m.params))
        if key in seen:
            raise BindError(f"{m.line}: '{m.native}' is declared already, at {seen[key].line.rsplit(':', 1)[-1]}")
        seen[key] = m


def check_flat_names(classes, arrays):
    """Refuses a flat name used twice in a library (an explicit flat name equal to a generated one,
    say): the library would define that function twice."""
    seen = {}

    def claim(name, where):
        if name in seen:
            raise BindError(f"{where}: the flat function '{name}' is defined already, at {seen[name]}")
        seen[name] = where

    for c in classes:
        claim(default_flat_name(c).name, c.source)
        claim(destroy_flat_name(c).name, c.source)
        for m in flat_rows(c):
            claim(m.flat.name, m.line)
    for a in arrays:
        for declaration in array_flat_declarations(a):
            claim(re.search(r"(\w+)\(", declaration).group(1), a.source)


def default_constructor(cls):
    for m in cls.members:
        if m.java_name == "<init>" and m.has_native and not m.params:
            return m
    return None


def argument_constructors(cls):
    return [m for m in cls.members if m.is_constructor and m.has_native and m.params]


def makes_no_object(cls):
    """Abstract classes and interfaces: no constructor makes a Java object."""
    return bool(cls.options & {"abstract", "interface"})


def calls_java_default_constructor(cls):
    return default_constructor(cls) is not None and not makes_no_object(cls)


def assign_flat_names(cls):
    """Flat names by row order: constructors are Class_Create, Class_Create_1 ... in row order (a
    <copy> row among them), except that a default constructor that calls no Java constructor is
    Class_Create and comes first; Class_member, Class_member_1 ... for overloads. A 'noflat' row
    still takes its number; 'number=N' gives the row that number instead."""
    counters = {}
    next_constructor = 0 if calls_java_default_constructor(cls) else 1
    for m in cls.members:
        if not m.has_native:
            continue
        if m.java_name == "<init>" and not m.params and not calls_java_default_constructor(cls):
            stem, n = f"{cls.name}_Create", 0
        elif m.is_constructor:
            stem, n = f"{cls.name}_Create", next_constructor
            next_constructor += 1
        else:
            stem, n = f"{cls.name}_{m.name}", counters.get(m.name, 0)
            counters[m.name] = n + 1
        m.flat = None if "noflat" in m.flags else FlatName(stem, n if m.number is None else m.number)


# ---- C++ text helpers ---------------------------------------------------------------------------

def cpp_param(p):
    return f"{p.type}{'&' if p.ref else ''} {p.name}"


def cpp_params(member):
    return ", ".join(cpp_param(p) for p in member.params)


def c_param(p):
    return f"{p.type}* {p.name}" if p.ref else f"{p.type} {p.name}"


def flat_arg(p):
    return f"bvx::flat::ref({p.name})" if p.ref else p.name


def is_value_array(param):
    return param.type in VALUE_TYPES and param.type not in ("JString", "JStringArray")


def call_arg(member, param):
    """A member's argument in its call line: value arrays of a 'copyback' member are filled, a
    short that stands for a Java boolean crosses as one."""
    if "copyback" in member.flags and is_value_array(param):
        return f"bvx::filled({param.name})"
    if param.type == "short" and any(p is param for p in short_boolean_params(member)):
        return f"bvx::ShortBoolean{{{param.name}}}"
    return param.name


def short_boolean_params(member):
    """The member's short arguments that stand for a Java boolean ("Z")."""
    args, _ = split_signature(member.signature)
    return [p for p, d in zip(member.params, args) if d == "Z" and p.type == "short"]


def result_helper_type(member):
    """The type that the call helper is asked for: a boolean[] read into a value array is special."""
    _, result = split_signature(member.signature)
    if result == "[Z":
        return {"ShortArray": "bvx::BooleanArray", "IntArray": "bvx::BooleanIntArray"}[member.result]
    if result == "Z" and member.result == "short":
        return "bvx::ShortBoolean"
    return member.result


# ---- writers ------------------------------------------------------------------------------------

class Library:
    stdcall_twins = False  # the Windows builds export each flat function again in stdcall

    def __init__(self, name, api_macro, flat_macro, api_header):
        self.name, self.api_macro, self.flat_macro, self.api_header = name, api_macro, flat_macro, api_header


def generated_note(source):
    return f"// Generated by tools/bindgen from {source}; edit the binding file, not this one.\n"


def used_types(cls, types):
    """Native class and value types that a class's members mention."""
    seen = []
    for m in cls.members:
        if not m.has_native:
            continue
        names = [p.type for p in m.params] + ([m.result] if m.result else [])
        for n in names:
            if n not in SCALARS and n != cls.name and n not in seen:
                seen.append(n)
    return seen


VALUE_HEADERS = {"JString": "JString.h", "JStringArray": "JStringArray.h", "DoubleArray": "ValueArrays.h",
                 "FloatArray": "ValueArrays.h", "IntArray": "ValueArrays.h", "CharArray": "ValueArrays.h",
                 "ShortArray": "ValueArrays.h"}


def header_for(type_name):
    return VALUE_HEADERS.get(type_name, f"{type_name}.h")


def write_class_header(cls, lib, types, rel_source):
    out = [generated_note(rel_source), "#pragma once\n\n#include <jni.h>\n\n"]
    includes = [lib.api_header, f"{cls.base}.h"]
    for t in used_types(cls, types):
        if t in VALUE_HEADERS and header_for(t) not in includes:
            includes.append(header_for(t))
    out += [f'#include "{h}"\n' for h in includes]
    forwards = [t for t in used_types(cls, types) if t not in VALUE_HEADERS and t != cls.base]
    if forwards:
        out.append("\n" + "".join(f"class {t};\n" for t in forwards))
    kind = "interface" if "interface" in cls.options else "class"
    out.append(f"\n// Wrapper of the Java {kind} \"{cls.java_path}\".\n")
    out.append(f"class {lib.api_macro} {cls.name} : public {cls.base} {{\npublic:\n")
    out.append(f"    {cls.name}();\n")
    for m in argument_constructors(cls):
        if m.java_name == "<init>":
            out.append(f"    {'explicit ' if len(m.params) == 1 else ''}{cls.name}({cpp_params(m)});\n")
    out.append(f"    {cls.name}(const {cls.name}& other);\n")
    out.append(f"    {cls.name}& operator=(const {cls.name}& other);\n")
    out.append(f"    ~{cls.name}() override;\n")
    methods = [m for m in cls.members if m.has_native and not m.is_constructor]
    if methods:
        out.append("\n")
        for m in methods:
            out.append(f"    {m.result} {m.name}({cpp_params(m)});\n")
    if any(f.has_value for f in cls.fields):
        out.append("\n    // Values of the Java class's constants, read when this object was made.\n")
        for f in cls.fields:
            if not f.has_value:
                continue
            ctype = FIELD_TYPES[f.type][0]
            out.append(f"    {ctype} {f.name} = 0;\n")
    out.append(f"\nprotected:\n    explicit {cls.name}(bvx::BindOnly);\n")
    hand = [m for m in cls.members if "hand" in m.flags and m.index >= 0]
    out.append("\nprivate:\n")
    out.append("    void init_ids(JNIEnv* env);\n")
    out.append("    static bvx::ClassBinding& binding();\n")
    for m in hand:
        out.append(f"    static constexpr int {index_constant(cls, m)} = {m.index};\n")
    out.append("\n    friend struct bvx::detail::Access;\n};\n")
    return "".join(out)


def index_constant(cls, member):
    same = [m for m in cls.members if m.index >= 0 and m.java_name == member.java_name and "hand" in m.flags]
    n = same.index(member)
    name = "Init" if member.java_name == "<init>" else member.java_name[0].upper() + member.java_name[1:]
    return f"k{name}" + (f"_{n}" if n else "")


def call_line(cls, m):
    helper = "callStatic" if m.is_static else "call"
    args = "".join(f", {call_arg(m, p)}" for p in m.params)
    if m.result == "void":
        return f"bvx::{helper}<void>(*this, binding().method({m.index}){args});"
    rtype = result_helper_type(m)
    return f"return bvx::{helper}<{rtype}>(*this, binding().method({m.index}){args});"


def write_class_source(cls, lib, types, rel_source):
    out = [generated_note(rel_source), f'#include "{cls.name}.h"\n\n']
    includes = ["Call.h", "ClassBinding.h", "FlatWrappers.h", f"{lib.name}_flat.h"]
    includes += [header_for(t) for t in used_types(cls, types) if t not in VALUE_HEADERS]
    seen = set()
    for h in includes:
        if h not in seen:
            out.append(f'#include "{h}"\n')
            seen.add(h)
    # Names of their own per class: the build compiles generated sources several to a unit.
    methods, fields, binding = f"{cls.name}_methods", f"{cls.name}_fields", f"{cls.name}_binding"
    out.append("\nnamespace {\n\n")
    rows = cls.method_rows
    if rows:
        out.append(f"const bvx::MethodRow {methods}[] = {{\n")
        for m in rows:
            out.append(f'    {{"{m.java_name}", "{m.signature}", {"true" if m.is_static else "false"}}},  // {m.index}\n')
        out.append("};\n")
    else:
        out.append(f"const bvx::MethodRow* const {methods} = nullptr;\n")
    if cls.fields:
        out.append(f"const bvx::FieldRow {fields}[] = {{\n")
        for f in cls.fields:
            out.append(f'    {{"{f.name}", "{f.type}"}},\n')
        out.append("};\n")
    methods_arg = methods if rows else f"{methods}, 0, nullptr, 0"
    if cls.fields:
        methods_arg = f"{methods}, {fields}" if rows else f"{methods}, 0, {fields}, {len(cls.fields)}"
    out.append(f'bvx::ClassBinding {binding}("{cls.java_path}", {methods_arg});\n\n}}  // namespace\n\n')
    out.append(f"bvx::ClassBinding& {cls.name}::binding() {{ return {binding}; }}\n\n")

    # init_ids
    out.append(f"void {cls.name}::init_ids(JNIEnv* env) {{\n    bindClass(env, binding());\n")
    if cls.fields:
        out.append("    if (!env) return;\n")
        for i, f in enumerate(cls.fields):
            if not f.has_value:
                continue  # an array constant: its identifier only
            reader = FIELD_TYPES[f.type][1]
            out.append(f"    {f.name} = binding().{reader}(env, callLayer(), {i});\n")
        out.append("    bvx::detail::clearPending(env);\n")
    out.append("}\n\n")

    # constructors
    default = default_constructor(cls)
    ending = "Detach" if "abstract" in cls.options else "StayAttached"
    out.append(f"{cls.name}::{cls.name}() {{\n")
    out.append(f"    bvx::AttachScope scope(bvx::ThreadEnding::{ending});\n    init_ids(scope.env());\n")
    if calls_java_default_constructor(cls):
        out.append(f"    bvx::construct(*this, scope.env(), binding().method({default.index}));\n")
    out.append("}\n\n")
    for m in argument_constructors(cls):
        if m.java_name != "<init>":
            continue
        looks_up_only = makes_no_object(cls) or "abstract" in m.flags
        out.append(f"{cls.name}::{cls.name}({cpp_params(m)}) {{\n")
        if looks_up_only:  # as an abstract base's constructor: the arguments reach nothing
            out.append("".join(f"    static_cast<void>({p.name});\n" for p in m.params))
        row_ending = "Detach" if "abstract" in m.flags else ending
        out.append(f"    bvx::AttachScope scope(bvx::ThreadEnding::{row_ending});\n")
        out.append("    init_ids(scope.env());\n")
        if not looks_up_only:
            args = "".join(f", {call_arg(m, p)}" for p in m.params)
            out.append(f"    bvx::construct(*this, scope.env(), binding().method({m.index}){args});\n")
        out.append("}\n\n")
    out.append(f"{cls.name}::{cls.name}(bvx::BindOnly tag) : {cls.base}(tag) {{\n")
    out.append("    bvx::AttachScope scope(bvx::ThreadEnding::StayAttached);\n    init_ids(scope.env());\n}\n\n")
    out.append(f"{cls.name}::{cls.name}(const {cls.name}& other) : {cls.base}(other) {{\n")
    out.append("    bvx::AttachScope scope(bvx::ThreadEnding::Detach);\n    init_ids(scope.env());\n")
    out.append("    setObject(scope.env(), other.getObject());\n}\n\n")
    out.append(f"{cls.name}& {cls.name}::operator=(const {cls.name}& other) {{\n    adopt(other);\n    return *this;\n}}\n\n")
    out.append(f"{cls.name}::~{cls.name}() = default;\n\n")

    # members
    for m in cls.members:
        if not m.has_native or m.is_constructor or "hand" in m.flags:
            continue
        out.append(f"{m.result} {cls.name}::{m.name}({cpp_params(m)}) {{ {call_line(cls, m)} }}\n")

    out.append("\n// ---- flat functions ----\n\n")
    out += flat_definitions(cls)
    if lib.stdcall_twins:
        out += twin_definitions(cls)
    return "".join(out)


def flat_signature(cls, m):
    """(C result type, FlatName, C parameter list) of a member's flat function."""
    if m.is_constructor:
        params = [f"{cls.name}* source"] if m.java_name == "<copy>" else [c_param(p) for p in m.params]
        return f"{cls.name}*", m.flat, params
    params = [f"{cls.name}* object"] + [c_param(p) for p in m.params]
    if m.result in SCALARS:
        return m.result, m.flat, params
    return "void", m.flat, params + [f"{m.result}* result"]


def default_flat_name(cls):
    """The flat function of the default constructor: Class_Create, unless its row is numbered."""
    row = default_constructor(cls)
    return row.flat if row and row.flat else FlatName(f"{cls.name}_Create")


def destroy_flat_name(cls):
    return FlatName(f"{cls.name}_Destroy")


def flat_rows(cls):
    """The rows with a flat function of their own, the default constructor's aside."""
    default = default_constructor(cls)
    return [m for m in cls.members if m.has_native and m.flat and m is not default]


def flat_functions(cls):
    """(C result type, FlatName, C parameter list) of each flat function of a class, in header order."""
    return ([(f"{cls.name}*", default_flat_name(cls), []),
             ("void", destroy_flat_name(cls), [f"{cls.name}* object"])] +
            [flat_signature(cls, m) for m in flat_rows(cls)])


def flat_declarations(cls):
    return [f"{result} {flat.name}({', '.join(params) or 'void'})" for result, flat, params in flat_functions(cls)]


def flat_definitions(cls):
    out = [f"{cls.name}* {default_flat_name(cls).name}() noexcept {{ return bvx::flat::create<{cls.name}>(); }}\n",
           f"void {destroy_flat_name(cls).name}({cls.name}* object) noexcept {{ bvx::flat::destroyWrapper(object); }}\n"]
    for m in flat_rows(cls):
        result, flat, params = flat_signature(cls, m)
        head = f"{result} {flat.name}({', '.join(params)}) noexcept"
        args = ", ".join(flat_arg(p) for p in m.params)
        # The object (and the copy's source) is taken through a receiver, which checks its class
        # before any member of the class is called on it (see FlatWrappers.h).
        if m.java_name == "<copy>":
            body = (f"auto from = bvx::flat::receiver(source);\n"
                    f"    return from.get() ? bvx::flat::create<{cls.name}>(*from.get()) : nullptr;")
        elif m.is_constructor:
            body = f"return bvx::flat::create<{cls.name}>({args});"
        elif m.result == "void":
            body = f"bvx::flat::run(bvx::flat::receiver(object), [&]({cls.name}& o) {{ o.{m.name}({args}); }});"
        elif m.result in SCALARS:
            body = (f"return bvx::flat::call<{m.result}>(bvx::flat::receiver(object), "
                    f"[&]({cls.name}& o) {{ return o.{m.name}({args}); }});")
        else:
            body = (f"bvx::flat::result(bvx::flat::receiver(object), result, "
                    f"[&]({cls.name}& o) {{ return o.{m.name}({args}); }});")
        out.append(f"{head} {{\n    {body}\n}}\n")
    return out


def write_array_header(array, lib, types, rel_source):
    element_path = types.wrappers[array.element]
    return (generated_note(rel_source) + "#pragma once\n\n"
            f'#include "{lib.api_header}"\n#include "ObjectArray.h"\n#include "{array.element}.h"\n\n'
            f"// An array of {array.element} wrappers, for Java arrays of \"{element_path}\".\n"
            f"class {lib.api_macro} {array.name} : public bvx::ObjectArray<{array.element}> {{\npublic:\n"
            f"    using ObjectArray::ObjectArray;\n"
            f"    static const char* getClassDescriptor() {{ return \"L{element_path};\"; }}\n}};\n")


def array_flat_declarations(array):
    a, e, pointers = array.name, array.element, array.element_pointers
    return [f"{a}* {a}_Create(void)",
            f"{a}* {a}_Create_1({pointers} elements, int count)",
            f"void {a}_Destroy({a}* array)",
            f"int {a}_getLength({a}* array)",
            f"void {a}_setObjects({a}* array, {pointers} elements, int count)",
            f"void {a}_getElementAt({a}* array, int index, {e}* result)",
            f"int {a}_copyObjectsInto({a}* array, {e}** out, int count)"]


def write_array_source(array, lib, rel_source):
    a, e, pointers = array.name, array.element, array.element_pointers
    elements = f"reinterpret_cast<{e}**>(elements)" if array.opaque else "elements"
    return (generated_note(rel_source) +
            f'#include "{a}.h"\n\n#include "FlatObjectArrays.h"\n#include "{lib.name}_flat.h"\n\n'
            f"{a}* {a}_Create() noexcept {{ return bvx::flat::create<{a}>(); }}\n"
            f"{a}* {a}_Create_1({pointers} elements, int count) noexcept {{ return bvx::flat::createArray<{a}>({elements}, count); }}\n"
            f"void {a}_Destroy({a}* array) noexcept {{ bvx::flat::destroy(array); }}\n"
            f"int {a}_getLength({a}* array) noexcept {{ return array ? array->getLength() : 0; }}\n"
            f"void {a}_setObjects({a}* array, {pointers} elements, int count) noexcept {{\n"
            f"    bvx::flat::setArrayObjects(array, {elements}, count);\n}}\n"
            f"void {a}_getElementAt({a}* array, int index, {e}* result) noexcept {{\n"
            f"    bvx::flat::arrayElementAt(array, index, result);\n}}\n"
            f"int {a}_copyObjectsInto({a}* array, {e}** out, int count) noexcept {{\n"
            f"    return bvx::flat::copyArrayObjectsInto(array, out, count);\n}}\n")


def write_flat_header(lib, classes, arrays, imports):
    guard = f"BVX_{lib.name.upper()}_FLAT_H"
    out = [f"/* Generated by tools/bindgen: the flat functions of the {lib.name} library's wrapper classes.\n"
           " * Usable from C (C99) and C++. Objects made by a \"_Create\" function are freed by the same\n"
           " * class's \"_Destroy\" function, which accepts null; a null object pointer makes any other\n"
           " * function a no-op returning 0. String, array and wrapper results are written into an\n"
           " * object that the caller made, passed last. */\n",
           f"#ifndef {guard}\n#define {guard}\n\n", f'#include "{lib.api_header}"\n']
    out += [f'#include "{h}"\n' for h in imports]
    names = [c.name for c in classes] + [a.name for a in arrays]
    out.append("\n#ifdef __cplusplus\n" + "".join(f"class {n};\n" for n in names) + "#else\n")
    out.append("".join(f"typedef struct {n} {n};\n" for n in names) + "#endif\n")
    for c in classes:
        out.append(f"\n/* {c.name}: \"{c.java_path}\" */\n")
        out += [f"{lib.flat_macro} {d} BVX_NOEXCEPT;\n" for d in flat_declarations(c)]
        if lib.stdcall_twins:
            out += twin_declarations(c, lib)
    for a in arrays:
        out.append(f"\n/* {a.name}: an array of {a.element} */\n")
        out += [f"{lib.flat_macro} {d} BVX_NOEXCEPT;\n" for d in array_flat_declarations(a)]
    out.append(f"\n#endif\n")
    return "".join(out)


# ---- Java stand-in stubs ------------------------------------------------------------------------

def java_type(descriptor):
    dims = len(descriptor) - len(descriptor.lstrip("["))
    base = descriptor[dims:]
    name = JAVA_SCALARS[base] if base in JAVA_SCALARS else base[1:-1].replace("/", ".").replace("$", ".")
    return name + "[]" * dims


# Methods of java.lang.Object that Java deprecates, which a wrapped Java class may still declare
# (the native side calls them like any other method): their stubs say that they override them on
# purpose, so that compiling the stand-ins reports nothing.
DEPRECATED_OBJECT_METHODS = {("finalize", "()V")}


def write_java_stub(cls, types, rel_source):
    package, simple = cls.java_path.rsplit("/", 1)
    interface = "interface" in cls.options
    base_path = types.wrappers.get(cls.base)
    out = [f"// Generated stand-in from {rel_source}: records each call and answers a value derived\n"
           "// from its arguments (see standin.Standin).\n",
           f"package {package.replace('/', '.')};\n\n", "import standin.Standin;\n\n"]
    if interface:
        out.append(f"public interface {simple} {{\n")
    else:
        abstract = "abstract " if "abstract" in cls.options else ""
        extends = f" extends {base_path.replace('/', '.')}" if base_path else ""
        if cls.implements:
            extends += " implements " + ", ".join(types.wrappers[n].replace("/", ".") for n in cls.implements)
        out.append(f"public {abstract}class {simple}{extends} {{\n")
    for f in cls.fields:
        if not f.has_value:
            out.append(f"    public static final {java_type(f.type)} {f.name} = new {java_type(f.type)[:-2]}[0];\n")
            continue
        jtype = FIELD_TYPES[f.type][2]
        out.append(f"    public static final {jtype} {f.name} = ({jtype}) Standin.constant(\"{cls.java_path}\", \"{f.name}\");\n")
    has_default = False
    seen = set()
    for m in cls.members:
        if m.signature == "-" or m.java_name in ("-", "<copy>") or (m.java_name, m.signature) in seen:
            continue
        seen.add((m.java_name, m.signature))
        args, result = split_signature(m.signature)
        params = ", ".join(f"{java_type(a)} a{i}" for i, a in enumerate(args))
        # An object array goes to the recorder as one argument, not as its varargs list.
        names = "".join(f", (Object) a{i}" if a.startswith("[L") or a.startswith("[[") else f", a{i}"
                        for i, a in enumerate(args))
        record = f'"{m.java_name}", "{m.signature}"{names}'
        if m.java_name == "<init>":
            if interface:
                continue
            has_default = has_default or not args
            out.append(f"    public {simple}({params}) {{\n        Standin.record(this, {record});\n    }}\n")
            continue
        static = "static " if m.is_static else ""
        target = f"{simple}.class" if m.is_static else "this"
        jresult = java_type(result)
        if interface and not m.is_static:
            out.append(f"    {jresult} {m.java_name}({params});\n")
        elif result == "V":
            if (m.java_name, m.signature) in DEPRECATED_OBJECT_METHODS:
                out.append('    @SuppressWarnings("deprecation")\n')
            out.append(f"    public {static}void {m.java_name}({params}) {{\n        Standin.record({target}, {record});\n    }}\n")
        else:
            out.append(f"    public {static}{jresult} {m.java_name}({params}) {{\n"
                       f"        return ({jresult}) Standin.answer({target}, {jresult}.class, {record});\n    }}\n")
    if not interface and not has_default:
        out.append(f"    protected {simple}() {{\n        Standin.record(this, \"<init>\", \"()V\");\n    }}\n")
    out.append("}\n")
    return "".join(out)


# ---- class lists for whole-class tests ----------------------------------------------------------

def class_list_macro(folder):
    """'driver/features' -> 'BVX_CLASSES_OF_DRIVER_FEATURES'."""
    return "BVX_CLASSES_OF_" + re.sub(r"[^A-Za-z0-9]+", "_", folder).strip("_").upper()


def write_class_lists(library, classes, folder_of):
    """One X-macro per folder of binding files, X(Class, Base) for each class that the folder's
    files declare, so that a test that goes through a folder's classes misses none of them."""
    folders = {}
    for c in classes:
        folders.setdefault(folder_of(c), []).append(c)
    out = [f"// Generated by tools/bindgen: the {library} wrapper classes of each folder of binding files,\n"
           "// X(Class, Base), in the order of their files.\n#pragma once\n\n"
           f'#include "{library}_classes.h"\n']
    for folder in sorted(folders):
        rows = "".join(f" \\\n    X({c.name}, {c.base})" for c in folders[folder])
        out.append(f"\n// {folder}\n#define {class_list_macro(folder)}(X){rows}\n")
    return "".join(out)


# ---- driver -------------------------------------------------------------------------------------

def load(files, library, types, platform=PLATFORMS[0]):
    classes, arrays, groups = [], [], []
    for f in files:
        c, a, g = parse_file(f)
        classes += c
        arrays += a
        groups += g
    expand_uses(classes, groups)
    keep_platform_rows(classes, platform)
    types.add(classes, arrays, library)
    return classes, arrays


def outputs(classes, arrays, out_dir, java_dir, lib):
    files = []
    for c in classes:
        files += [os.path.join(out_dir, f"{c.name}.h"), os.path.join(out_dir, f"{c.name}.cpp")]
        if "stub" in c.options:
            files.append(os.path.join(java_dir, c.java_path + ".java"))
    for a in arrays:
        files += [os.path.join(out_dir, f"{a.name}.h"), os.path.join(out_dir, f"{a.name}.cpp")]
    files += [os.path.join(out_dir, f"{lib}_flat.h"), os.path.join(out_dir, f"{lib}_classes.h"),
              os.path.join(out_dir, f"{lib}_class_lists.h")]
    return files


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def generate(args):
    types = TypeMap()
    imported = {}
    for spec in args.imports or []:
        name, _, path = spec.partition("=")
        imported.setdefault(name, []).append(path)
    for name, files in imported.items():
        load(files, name, types, args.platform)
    classes, arrays = load(args.files, args.library, types, args.platform)
    names = [c.name for c in classes] + [a.name for a in arrays]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        raise BindError(f"classes declared twice: {sorted(duplicates)}")
    for c in classes:
        analyse(c, types)
    if args.short_booleans:
        use_short_booleans(classes)
    check_flat_names(classes, arrays)
    for a in arrays:
        if a.element not in types.wrappers:
            raise BindError(f"{a.source}: unknown element class '{a.element}'")
    if args.list:
        print(";".join(outputs(classes, arrays, args.out, args.java_out, args.library)))
        return
    lib = Library(args.library, args.api_macro, args.flat_macro, args.api_header)
    lib.stdcall_twins = args.stdcall_twins
    def rel(item):
        path = item.source.rsplit(":", 1)[0]
        return os.path.relpath(path, args.root) if args.root else path

    for c in classes:
        write_if_changed(os.path.join(args.out, f"{c.name}.h"), write_class_header(c, lib, types, rel(c)))
        write_if_changed(os.path.join(args.out, f"{c.name}.cpp"), write_class_source(c, lib, types, rel(c)))
        if "stub" in c.options:
            write_if_changed(os.path.join(args.java_out, c.java_path + ".java"), write_java_stub(c, types, rel(c)))
    for a in arrays:
        write_if_changed(os.path.join(args.out, f"{a.name}.h"), write_array_header(a, lib, types, rel(a)))
        write_if_changed(os.path.join(args.out, f"{a.name}.cpp"), write_array_source(a, lib, rel(a)))
    write_if_changed(os.path.join(args.out, f"{args.library}_flat.h"),
                     write_flat_header(lib, classes, arrays, args.flat_include or []))
    umbrella = ("// Generated by tools/bindgen: every wrapper class of the library.\n#pragma once\n\n" +
                "".join(f'#include "{n}.h"\n' for n in names))
    write_if_changed(os.path.join(args.out, f"{args.library}_classes.h"), umbrella)
    write_if_changed(os.path.join(args.out, f"{args.library}_class_lists.h"),
                     write_class_lists(args.library, classes, lambda c: os.path.dirname(rel(c))))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--library", required=True, help="library name, e.g. common")
    ap.add_argument("--api-macro", default="", help="export macro of the library's classes")
    ap.add_argument("--flat-macro", default="BVX_EXTERN_C", help="macro that marks a flat function")
    ap.add_argument("--api-header", default="CommonApi.h", help="header defining the macros")
    ap.add_argument("--flat-include", action="append", help="C header that the flat header includes")
    ap.add_argument("--import", dest="imports", action="append",
                    help="LIBRARY=FILE: a binding file of a library that this one uses (repeatable)")
    ap.add_argument("--out", required=True, help="folder for the C++ files")
    ap.add_argument("--java-out", default="", help="folder for the Java stand-in stubs")
    ap.add_argument("--root", help="source root, for the notes in generated files")
    ap.add_argument("--platform", choices=PLATFORMS, default=PLATFORMS[0],
                    help="the build's platform: rows flagged for another platform are left out")
    ap.add_argument("--short-booleans", action="store_true",
                    help="Java booleans cross as short and boolean[] results as ShortArray (Windows)")
    ap.add_argument("--stdcall-twins", action="store_true",
                    help="export each flat function of a class again in the stdcall convention (Windows)")
    ap.add_argument("--list", action="store_true", help="print the files that would be written")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args(argv)
    try:
        generate(args)
    except BindError as e:
        print(f"bindgen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
