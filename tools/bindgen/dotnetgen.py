#!/usr/bin/env python3
"""Writes the C# sources of a .NET binding assembly from the binding files and a selection file.

The native classes, their members and their flat functions come from the libraries' binding files
(read and checked by bindgen.py); a selection file (``*.net``) says which classes and members the
assembly wraps, in which order, with which managed parameter names. Every selected class becomes
two twin classes, ``NET<Class>`` and ``CCo<Class>``, identical but for their names, each calling
the flat functions of the native libraries through P/Invoke.

Selection file
--------------
::

    # comment
    assembly NETKalvador                  # the assembly's name
    namespace Kalvador                    # namespace of the binding classes
    library common Kalvador               # libraries whose binding files describe the classes
    title NETKalvador                     # title and product attribute
    description Kalvador .NET interface
    conversions LoxaVoltageSampleArray CoefficientsArray FloatArray

    class Wrapper
       Create()
       getSpectrum(spectrometerIndex, channelIndex)
       getSpectrum(spectrometerIndex)
       getFactors(index) | linux             # an operation of one platform's build only
       getFactors() | windows
       omit getFeatureControllerSaturationThreshold   # native members left out on purpose
       omit main | linux

Each line under ``class`` is one managed operation, in declaration order: ``Create(...)`` is a
CreateX operation (the native constructor with that many arguments; ``Create()`` the default
constructor), any other name the native member of that name and argument count. The names in
parentheses are the managed parameter names. Where two native overloads have the same argument
count, a managed type before a name picks one: ``set(param0, Int16 param1)``, ``Create(NETStamp
that, nanos)`` (binding classes by their NET names). Every member that
the native class declares itself must be selected or omitted, so that a member added to a binding
file is not left out of the assembly unnoticed. An operation or ``omit`` line that ends in
``| linux`` or ``| windows`` counts in that platform's build only, for the members whose rows
differ between the platforms' forms.

Native types become managed ones by fixed rules: Java booleans (``unsigned char``) cross as Int16,
0 or 1, and any nonzero Int16 means true (a ``short`` boolean passes unchanged); a boolean[] read
into an ``IntArray`` becomes Int16[]; strings, value arrays, wrapper classes and wrapper arrays
become String, managed arrays, binding classes and arrays of binding classes. A ``Create()`` line takes the native default constructor,
which every class has, also when no Java constructor stands behind it.

``conversions`` lists the object-array conversions of the utility classes in their declaration
order, and ``FloatArray`` where the assembly converts float arrays; every array result of a
selected member needs its conversion there.

What it writes
--------------
Per assembly: the NET and CCo classes, the NETUtilities and CCoUtilities conversion classes, the
handle structs of the native values that those take, one internal class of P/Invoke declarations
and the assembly's attributes. An operation converts its string and array arguments into native
temporaries (made empty first, then filled in parameter order, freed in reverse order, also when a
conversion throws), calls the flat function, and converts the result: an object result is a native
object made with the class's default constructor into which the flat function wrote, owned by a
new binding object. A CreateX operation makes its new native object before it frees the old one, so
that an argument that is the object itself is read while it still lives. The hand-written C# that
both assemblies share lives in dotnet/common/.

Platforms
---------
By default the assembly is the Linux one, over the Linux form of the rows; its binding objects load
the JVM library into the process first (JavaLibrary.Load). ``--platform windows`` writes it from the
Windows form of the rows instead and leaves the JVM to the bridge runtime, which loads it itself
there; ``--short-booleans LIBRARY`` takes that library's Java booleans as the ``short`` of its
Windows build (and its boolean[] results as ``ShortArray``), as bindgen's option of that name does.
``--dll LIBRARY=NAME`` names the file that the assembly imports a library from (``common32``; the
library's own name by default). ``--stdcall-twins`` imports every flat function of a wrapper class
through its stdcall twin, under the twin's name, as a 32-bit Windows DLL exports it; the functions
that have no twin (those of the wrapper arrays and the runtime's values) are imported in cdecl, as
every function is in the default build.
"""
import argparse
import os
import re
import sys
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindgen  # noqa: E402
from bindgen import BindError  # noqa: E402

PREFIXES = ("NET", "CCo")
MANAGED_SCALARS = {"unsigned char": "Int16", "signed char": "SByte", "short": "Int16", "int": "Int32",
                   "long long": "Int64", "float": "Single", "double": "Double"}
PINVOKE_SCALARS = {"unsigned char": "byte", "signed char": "sbyte", "short": "short", "int": "int",
                   "long long": "long", "float": "float", "double": "double", "void": "void"}
# Value types: managed type, and whether the utilities convert managed arguments into them.
VALUE_ARRAYS = {"DoubleArray": ("Double[]", True), "IntArray": ("Int32[]", True),
                "ShortArray": ("Int16[]", True), "CharArray": ("SByte[]", True),
                "FloatArray": ("Single[]", False), "JStringArray": ("String[]", False)}
VALUE_CONVERSION_PARAMS = {"IntArray": ("Int32[]", "intArray"), "ShortArray": ("Int16[]", "shortArray"),
                           "DoubleArray": ("Double[]", "doubleArray"), "CharArray": ("SByte[]", "charArray")}
VALUE_RESULT_PARAMS = {"JStringArray": "jstringArray", "ShortArray": "myShortArray", "IntArray": "myIntArray",
                       "FloatArray": "myFloatArray", "DoubleArray": "myDoubleArray", "CharArray": "myCharArray"}
INDENT = "    "


# ---- selection ----------------------------------------------------------------------------------

@dataclass
class Operation:
    name: str
    params: list        # (managed type hint or None, managed name)
    line: str

    @property
    def is_create(self):
        return self.name == "Create"


@dataclass
class SelectedClass:
    native: str
    line: str
    operations: list = field(default_factory=list)
    omitted: list = field(default_factory=list)


@dataclass
class Selection:
    assembly: str = ""
    namespace: str = ""
    title: str = ""
    description: str = ""
    libraries: list = field(default_factory=list)
    conversions: list = field(default_factory=list)
    classes: list = field(default_factory=list)


OPERATION_LINE = re.compile(r"^(\w+)\s*\((.*)\)$")
KEYWORDS = ("assembly", "namespace", "title", "description")


def parse_selection(path, platform=bindgen.PLATFORMS[0]):
    """Reads a selection file as the build of `platform` takes it: the operation and omit lines
    marked for another platform are left out."""
    selection, current = Selection(), None
    for where, line in bindgen.meaningful_lines(path):
        line, _, only = (part.strip() for part in line.partition("|"))
        if only and only not in bindgen.PLATFORMS:
            raise BindError(f"{where}: '{only}' is not a platform ({', '.join(bindgen.PLATFORMS)})")
        word, _, rest = line.partition(" ")
        if only and word != "omit" and not OPERATION_LINE.match(line):
            raise BindError(f"{where}: only operations and 'omit' lines are marked with a platform")
        if only and only != platform:
            continue
        rest = rest.strip()
        if word in KEYWORDS:
            setattr(selection, word, rest)
        elif word == "library":
            selection.libraries += rest.split()
        elif word == "conversions":
            selection.conversions += rest.split()
        elif word == "class":
            current = SelectedClass(rest, where)
            selection.classes.append(current)
        elif word == "omit":
            if not current:
                raise BindError(f"{where}: 'omit' outside a class")
            current.omitted += rest.split()
        elif m := OPERATION_LINE.match(line):
            if not current:
                raise BindError(f"{where}: an operation outside a class")
            params = []
            for p in filter(None, (p.strip() for p in m.group(2).split(","))):
                words = p.split()
                if len(words) > 2:
                    raise BindError(f"{where}: '{p}' is not a parameter ([Type] name)")
                params.append((words[0], words[1]) if len(words) == 2 else (None, words[0]))
            current.operations.append(Operation(m.group(1), params, where))
        else:
            raise BindError(f"{where}: cannot read '{line}'")
    for key in KEYWORDS:
        if not getattr(selection, key):
            raise BindError(f"{path}: no '{key}' line")
    return selection


# ---- binding the selection to the native rows ---------------------------------------------------

@dataclass
class Bound:
    """One managed operation: the native row it calls and its managed parameter names."""
    operation: Operation
    member: object       # bindgen.Member
    names: list
    flat: bindgen.FlatName


class Model:
    def __init__(self, selection, classes, arrays, types, platform=bindgen.PLATFORMS[0]):
        self.selection = selection
        self.platform = platform
        self.classes = {c.name: c for c in classes}
        self.arrays = {a.name: a for a in arrays}
        self.types = types
        self.selected = [c.native for c in selection.classes]
        self.bound = {}      # class name -> [Bound]
        for sel in selection.classes:
            self.bound[sel.native] = self.bind_class(sel)
        self.check_conversions()

    def wrapper(self, name, where):
        cls = self.classes.get(name)
        if not cls:
            raise BindError(f"{where}: no native class '{name}' in the binding files")
        return cls

    def managed_type(self, native, member=None):
        """The managed type of a native argument or result type."""
        if native in MANAGED_SCALARS:
            return MANAGED_SCALARS[native]
        if native == "JString":
            return "String"
        if native in VALUE_ARRAYS:
            if member is not None and native == "IntArray" and bindgen.split_signature(member.signature)[1] == "[Z":
                return "Int16[]"  # Java booleans cross as Int16, also in arrays
            return VALUE_ARRAYS[native][0]
        if native in self.types.arrays:
            return "{P}" + self.types.arrays[native] + "[]"
        if native in self.types.wrappers:
            return "{P}" + native
        raise BindError(f"no managed form of '{native}'")

    def bind_class(self, sel):
        cls = self.wrapper(sel.native, sel.line)
        own = [m for m in cls.members if m.has_native and not m.is_constructor]
        creates = [m for m in cls.members if m.java_name == "<init>" and m.has_native and m.params]
        result, used = [], []
        for op in sel.operations:
            if op.is_create and not op.params:
                # Every native class has a default constructor, also without a Java one to call.
                default = bindgen.Member("<init>", "()V", False, f"{cls.name}()", set(), result=None, name=cls.name)
                result.append(Bound(op, default, [], bindgen.default_flat_name(cls)))
                continue
            if op.is_create:
                pool = creates
            else:
                pool = [m for m in own if m.name == op.name]
            candidates = [m for m in pool if len(m.params) == len(op.params)]
            for position, (hint, _) in enumerate(op.params):
                if hint:
                    candidates = [m for m in candidates
                                  if self.managed_type(m.params[position].type).replace("{P}", "NET") == hint]
            if len(candidates) != 1:
                how = "no" if not candidates else "more than one"
                raise BindError(f"{op.line}: {how} native member of '{cls.name}' matches '{op.name}' "
                                f"with {len(op.params)} argument(s)")
            member = candidates[0]
            if member in used:
                raise BindError(f"{op.line}: '{op.name}' is selected twice")
            used.append(member)
            for p in member.params:
                self.check_argument(p, op)
            if not op.is_create and member.result != "void":
                self.managed_type(member.result, member)
            flat = member.flat
            if not flat:
                raise BindError(f"{op.line}: '{member.native}' has no flat function")
            result.append(Bound(op, member, [n for _, n in op.params], flat))
        unknown = [n for n in sel.omitted if not any(m.name == n for m in own)]
        if unknown:
            raise BindError(f"{sel.line}: '{cls.name}' has no members {unknown} to omit")
        missing = sorted({m.name for m in own if m not in used and m.name not in sel.omitted})
        if missing:
            raise BindError(f"{sel.line}: members of '{cls.name}' neither selected nor omitted: {missing}")
        return result

    def check_argument(self, param, op):
        t = param.type
        if t in VALUE_ARRAYS and not VALUE_ARRAYS[t][1]:
            raise BindError(f"{op.line}: a managed argument cannot become a native {t}")
        if t in self.types.arrays:
            raise BindError(f"{op.line}: no conversion makes a native {t} from managed objects")
        if t in self.types.wrappers and t not in self.selected:
            raise BindError(f"{op.line}: the argument class '{t}' is not selected")
        self.managed_type(t)

    def check_conversions(self):
        for name in self.selection.conversions:
            if name != "FloatArray" and name not in self.arrays:
                raise BindError(f"no wrapper array '{name}' to convert")
            if name in self.arrays and self.arrays[name].element not in self.selected:
                raise BindError(f"the elements of '{name}' are of a class that is not selected")
        for bound in self.bound.values():
            for b in bound:
                r = b.member.result
                if b.operation.is_create or r in (None, "void"):
                    continue
                needs = r if (r in self.arrays or r == "FloatArray") else None
                if needs and needs not in self.selection.conversions:
                    raise BindError(f"{b.operation.line}: '{needs}' is missing from 'conversions'")
                if r in self.types.wrappers and r not in self.selected:
                    raise BindError(f"{b.operation.line}: the result class '{r}' is not selected")

    def library_of(self, native):
        return self.types.library_of[native]


# ---- C# text ------------------------------------------------------------------------------------

def header(source):
    return (f"// Generated by tools/bindgen/dotnetgen.py from {source}; edit the selection or the\n"
            "// binding files, not this one.\n")


def library_constant(library):
    """The name of a library's constant in NativeLibraries: 'common' -> 'Common'."""
    return library[:1].upper() + library[1:]


class Functions:
    """The flat functions that the assembly calls, each declared once for P/Invoke."""

    def __init__(self):
        self.declared = {}

    def add(self, library, flat, result, params, stdcall_twin=False):
        """Declares the flat function `flat` (a bindgen.FlatName) of `library` under its cdecl name:
        in cdecl, or through its stdcall twin (the runtime finds the twin's name decorated with the
        bytes of its arguments on 32-bit Windows). Returns the name that the C# code calls."""
        where = f"NativeLibraries.{library_constant(library)}"
        if stdcall_twin:
            how = f"EntryPoint = \"{flat.twin}\", CallingConvention = CallingConvention.StdCall"
        else:
            how = "CallingConvention = CallingConvention.Cdecl"
        name = flat.name
        text = (f"{INDENT * 2}[DllImport({where}, {how})]\n"
                f"{INDENT * 2}internal static extern {result} {name}({', '.join(params)});\n")
        if self.declared.get(name, text) != text:
            raise BindError(f"the flat function {name} is declared two ways")
        self.declared[name] = text
        return name


def pinvoke_type(param):
    return "IntPtr" if param.ref else PINVOKE_SCALARS[param.type]


class Writer:
    """dlls: {library: the name the assembly imports it by}; stdcall_twins: whether the wrapper
    classes' flat functions are imported through their stdcall twins."""

    def __init__(self, model, source, dlls=None, stdcall_twins=False):
        self.model, self.source, self.functions = model, source, Functions()
        self.dlls = {lib: (dlls or {}).get(lib, lib) for lib in model.selection.libraries}
        self.stdcall_twins = stdcall_twins
        # Before its first native object, a Linux binding object brings the JVM library into the
        # process; on Windows the bridge runtime loads it itself.
        self.load_jvm = ["JavaLibrary.Load();"] if model.platform == "linux" else []

    # -- native functions --
    def flat_function(self, native, flat, result, params):
        """Declares a flat function of the native class or wrapper array `native`: only the
        classes' functions have stdcall twins."""
        twin = self.stdcall_twins and native in self.model.classes
        return self.functions.add(self.model.library_of(native), flat, result, params, twin)

    def create_function(self, native):
        cls = self.model.classes.get(native)
        flat = bindgen.default_flat_name(cls) if cls else bindgen.FlatName(f"{native}_Create")
        return self.flat_function(native, flat, "IntPtr", [])

    def destroy_function(self, native):
        return self.flat_function(native, bindgen.FlatName(f"{native}_Destroy"), "void", ["IntPtr p"])

    def member_function(self, cls, bound):
        m = bound.member
        params = [f"{pinvoke_type(p)} a{i}" for i, p in enumerate(m.params)]
        if bound.operation.is_create:
            return self.flat_function(cls, bound.flat, "IntPtr", params)
        params.insert(0, "IntPtr self")
        result = PINVOKE_SCALARS.get(m.result)
        if result is None:
            params.append("IntPtr result")
            result = "void"
        return self.flat_function(cls, bound.flat, result, params)

    # -- classes --
    def binding_class(self, cls, prefix):
        name, field_name, utils = f"{prefix}{cls}", f"_p{cls}", f"{prefix}Utilities"
        create, destroy = self.create_function(cls), self.destroy_function(cls)
        load_jvm = "".join(f"{INDENT * 3}{s}\n" for s in self.load_jvm)
        out = [f"{INDENT}public class {name} : IDisposable\n{INDENT}{{\n",
               f"{INDENT * 2}private IntPtr {field_name};\n\n",
               f"{INDENT * 2}public {name}(IntPtr pUnmanaged{cls})\n{INDENT * 2}{{\n",
               load_jvm,
               f"{INDENT * 3}{field_name} = NativeMethods.{create}();\n",
               f"{INDENT * 3}NativeObjects.Adopt(pUnmanaged{cls}, {field_name});\n{INDENT * 2}}}\n\n",
               f"{INDENT * 2}public {name}()\n{INDENT * 2}{{\n",
               load_jvm,
               f"{INDENT * 3}{field_name} = NativeMethods.{create}();\n{INDENT * 2}}}\n\n",
               f"{INDENT * 2}// Takes a native object that the binding made for a result.\n",
               f"{INDENT * 2}internal {name}(Owned owned, IntPtr p{cls})\n{INDENT * 2}{{\n",
               f"{INDENT * 3}{field_name} = p{cls};\n{INDENT * 2}}}\n\n",
               f"{INDENT * 2}public IntPtr getPointerToUnmanagedObject()\n{INDENT * 2}{{\n",
               f"{INDENT * 3}return {field_name};\n{INDENT * 2}}}\n"]
        for bound in self.model.bound[cls]:
            out.append("\n")
            if bound.operation.is_create:
                out.append(self.create_operation(cls, bound, prefix, field_name, destroy))
            else:
                out.append(self.operation(cls, bound, prefix, field_name, utils))
        out.append(f"\n{INDENT * 2}protected virtual void Dispose(Boolean disposing)\n{INDENT * 2}{{\n"
                   f"{INDENT * 3}if (disposing && {field_name} != IntPtr.Zero)\n{INDENT * 3}{{\n"
                   f"{INDENT * 4}NativeMethods.{destroy}({field_name});\n"
                   f"{INDENT * 4}{field_name} = IntPtr.Zero;\n{INDENT * 3}}}\n{INDENT * 2}}}\n\n"
                   f"{INDENT * 2}public void Dispose()\n{INDENT * 2}{{\n{INDENT * 3}Dispose(true);\n"
                   f"{INDENT * 3}GC.SuppressFinalize(this);\n{INDENT * 2}}}\n{INDENT}}}\n")
        return "".join(out)

    def managed(self, native, member, prefix):
        return self.model.managed_type(native, member).replace("{P}", prefix)

    def arguments(self, bound, prefix, utils):
        """(temporaries to make, statements that fill them and read object pointers, call args,
        temporaries to destroy in reverse order)."""
        makes, fills, args, destroys = [], [], [], []
        reads = []
        for i, (p, name) in enumerate(zip(bound.member.params, bound.names)):
            if p.type in MANAGED_SCALARS:
                args.append(f"JavaBooleans.ToNative({name})" if p.type == "unsigned char" else name)
            elif p.type == "JString" or p.type in VALUE_ARRAYS:
                makes.append(f"IntPtr t{i} = ValueFunctions.{p.type}_Create();")
                how = "convertFromManagedString" if p.type == "JString" else "convertFromManagedArray"
                fills.append(f"{utils}.{how}({name}, new {p.type}(t{i}));")
                destroys.insert(0, f"ValueFunctions.{p.type}_Destroy(t{i});")
                args.append(f"t{i}")
            else:
                # A disposed object is refused as an argument as it is as the receiver.
                reads.append(f"IntPtr a{i} = NativeObjects.Live({name}.getPointerToUnmanagedObject(), {name});")
                args.append(f"a{i}")
        return makes, fills + reads, args, destroys

    def signature(self, bound, prefix):
        return ", ".join(f"{self.managed(p.type, None, prefix)} {n}" for p, n in zip(bound.member.params, bound.names))

    def create_operation(self, cls, bound, prefix, field_name, destroy):
        function = self.member_function(cls, bound)
        makes, fills, args, destroys = self.arguments(bound, prefix, f"{prefix}Utilities")
        # The new native object is made before the old one goes, so an argument that is this very
        # object is still alive when the constructor reads it.
        body = fills + [f"IntPtr created = NativeMethods.{function}({', '.join(args)});",
                        f"NativeMethods.{destroy}({field_name});", f"{field_name} = created;"]
        head = f"{INDENT * 2}public void Create{cls}({self.signature(bound, prefix)})\n{INDENT * 2}{{\n"
        return head + self.body(self.load_jvm + makes, body, destroys)

    def operation(self, cls, bound, prefix, field_name, utils):
        m = bound.member
        function = self.member_function(cls, bound)
        makes, fills, args, destroys = self.arguments(bound, prefix, utils)
        call_args = ", ".join(["self"] + args)
        result = m.result
        body = list(fills)
        if result == "void":
            returns = "void"
            body.append(f"NativeMethods.{function}({call_args});")
        elif result in MANAGED_SCALARS:
            returns = MANAGED_SCALARS[result]
            call = f"NativeMethods.{function}({call_args})"
            body.append(f"return {'JavaBooleans.ToManaged(' + call + ')' if result == 'unsigned char' else call};")
        else:
            returns = self.managed(result, m, prefix)
            if result == "JString" or result in VALUE_ARRAYS:
                made = f"ValueFunctions.{result}_Create()"
            else:
                made = f"NativeMethods.{self.create_function(result)}()"
            body += [f"IntPtr result = {made};", f"NativeMethods.{function}({call_args}, result);"]
            body.append(f"return {self.convert_result(result, m, prefix, utils)};")
        head = f"{INDENT * 2}public {returns} {bound.operation.name}({self.signature(bound, prefix)})\n{INDENT * 2}{{\n"
        return head + self.body([f"IntPtr self = NativeObjects.Live({field_name}, this);"] + makes, body, destroys)

    def convert_result(self, result, member, prefix, utils):
        if result == "JString":
            return f"{utils}.convertToManagedString(new JString(result))"
        if result in VALUE_ARRAYS:
            converted = f"{utils}.convertToManagedArray(new {result}(result))"
            if self.model.managed_type(result, member) == "Int16[]" and result == "IntArray":
                return f"JavaBooleans.ToManaged({converted})"
            return converted
        if result in self.model.types.arrays:
            return f"{utils}.convertToManagedArray(new {result}(result))"
        return f"new {prefix}{result}(Owned.Pointer, result)"

    @staticmethod
    def body(before, inside, destroys):
        lines = [f"{INDENT * 3}{s}\n" for s in before]
        if destroys:
            lines.append(f"{INDENT * 3}try\n{INDENT * 3}{{\n")
            lines += [f"{INDENT * 4}{s}\n" for s in inside]
            lines.append(f"{INDENT * 3}}}\n{INDENT * 3}finally\n{INDENT * 3}{{\n")
            lines += [f"{INDENT * 4}{s}\n" for s in destroys]
            lines.append(f"{INDENT * 3}}}\n")
        else:
            lines += [f"{INDENT * 3}{s}\n" for s in inside]
        return "".join(lines) + f"{INDENT * 2}}}\n"

    # -- utilities --
    def utilities(self, prefix):
        name = f"{prefix}Utilities"
        out = [f"    // Conversions between managed values and the native strings, value arrays and wrapper\n"
               f"    // arrays; the binding classes of this family convert through them.\n"
               f"    public class {name}\n    {{\n        public {name}()\n        {{\n        }}\n"]
        for native, (managed, param) in VALUE_CONVERSION_PARAMS.items():
            out.append(f"\n        public static void convertFromManagedArray({managed} managedArray, {native} {param})\n"
                       f"        {{\n            ValueConversions.FromManaged(managedArray, {param}.getPointer());\n        }}\n")
        out.append("\n        public static void convertFromManagedString(String managedString, JString jstring)\n"
                   "        {\n            ValueConversions.FromManaged(managedString, jstring.getPointer());\n        }\n")
        for array in self.model.selection.conversions:
            if array == "FloatArray":
                continue
            element = self.model.arrays[array].element
            length = self.flat_function(array, bindgen.FlatName(f"{array}_getLength"), "int", ["IntPtr array"])
            copy = self.flat_function(array, bindgen.FlatName(f"{array}_copyObjectsInto"), "int",
                                      ["IntPtr array", "IntPtr elements", "int count"])
            destroy = self.destroy_function(array)
            out.append(f"\n        public static {prefix}{element}[] convertToManagedArray({array} unmanagedArray)\n"
                       f"        {{\n            IntPtr array = unmanagedArray.getPointer();\n"
                       f"            try\n            {{\n"
                       f"                IntPtr[] elements = NativeObjects.CopyElements(array, NativeMethods.{length}, NativeMethods.{copy});\n"
                       f"                {prefix}{element}[] managed = new {prefix}{element}[elements.Length];\n"
                       f"                for (int i = 0; i < elements.Length; i++)\n"
                       f"                    managed[i] = new {prefix}{element}(Owned.Pointer, elements[i]);\n"
                       f"                return managed;\n            }}\n            finally\n            {{\n"
                       f"                NativeMethods.{destroy}(array);\n            }}\n        }}\n")
        for native, param in VALUE_RESULT_PARAMS.items():
            if native == "FloatArray" and "FloatArray" not in self.model.selection.conversions:
                continue
            managed = VALUE_ARRAYS[native][0]
            out.append(f"\n        public static {managed} convertToManagedArray({native} {param})\n"
                       f"        {{\n            return ValueConversions.ToManaged{native}({param}.getPointer());\n        }}\n")
        out.append("\n        public static String convertToManagedString(JString jstring)\n"
                   "        {\n            return ValueConversions.ToManagedString(jstring.getPointer());\n        }\n    }\n")
        return "".join(out)

    def handles(self):
        """Managed handles of the native strings, value arrays and wrapper arrays that the
        conversion classes take: each a native object's address."""
        names = ["JString", "JStringArray", "DoubleArray", "IntArray", "ShortArray", "CharArray"]
        names += self.model.selection.conversions
        out = []
        for name in names:
            out.append(f"    // A native {name}, by its address.\n"
                       f"    public struct {name}\n    {{\n        private readonly IntPtr pointer;\n\n"
                       f"        public {name}(IntPtr pointer)\n        {{\n            this.pointer = pointer;\n        }}\n\n"
                       f"        public IntPtr getPointer()\n        {{\n            return pointer;\n        }}\n    }}\n")
        return "\n".join(out)

    # -- files --
    def files(self):
        s = self.model.selection
        usings = "using System;\nusing BVXCommon;\n\n"
        families = {}
        for prefix in PREFIXES:
            classes = "\n".join(self.binding_class(c, prefix) for c in self.model.selected)
            families[prefix] = (header(self.source) + usings + f"namespace {s.namespace}\n{{\n" + classes + "}\n")
        utilities = {p: header(self.source) + f"using System;\nusing {s.namespace};\n\nnamespace BVXCommon\n{{\n"
                     + self.utilities(p) + "}\n" for p in PREFIXES}
        handles = (header(self.source) + "using System;\n\nnamespace BVXCommon\n{\n" + self.handles() + "}\n")
        native = (header(self.source) + "using System;\nusing System.Runtime.InteropServices;\nusing System.Security;\n\n"
                  "namespace BVXCommon\n{\n    // The flat functions of the native libraries that this assembly calls.\n"
                  "    [SuppressUnmanagedCodeSecurity]\n    internal static class NativeMethods\n    {\n"
                  + "\n".join(self.functions.declared[n] for n in sorted(self.functions.declared)) + "    }\n}\n")
        libraries = (header(self.source) + "namespace BVXCommon\n{\n"
                     "    // The native libraries that this assembly imports, by the names it loads them by.\n"
                     "    internal static class NativeLibraries\n    {\n"
                     + "".join(f"        internal const string {library_constant(lib)} = \"{dll}\";\n"
                               for lib, dll in self.dlls.items()) + "    }\n}\n")
        info = (header(self.source) +
                "using System;\nusing System.Reflection;\nusing System.Runtime.InteropServices;\n"
                "using System.Security.Permissions;\n\n"
                f"[assembly: AssemblyTitle(\"{s.title}\")]\n[assembly: AssemblyProduct(\"{s.title}\")]\n"
                f"[assembly: AssemblyDescription(\"{s.description}\")]\n"
                "[assembly: AssemblyConfiguration(\"\")]\n[assembly: AssemblyTrademark(\"\")]\n"
                "[assembly: AssemblyVersion(\"1.6.0.0\")]\n[assembly: AssemblyCulture(\"\")]\n"
                "[assembly: CLSCompliant(true)]\n[assembly: ComVisible(true)]\n"
                "[assembly: ClassInterface(ClassInterfaceType.AutoDual)]\n"
                "[assembly: SecurityPermission(SecurityAction.RequestMinimum, UnmanagedCode = true, SkipVerification = true)]\n")
        return {"NETClasses.cs": families["NET"], "CCoClasses.cs": families["CCo"],
                "NETUtilities.cs": utilities["NET"], "CCoUtilities.cs": utilities["CCo"],
                "NativeHandles.cs": handles, "NativeMethods.cs": native, "NativeLibraries.cs": libraries,
                "AssemblyInfo.cs": info}


# ---- driver -------------------------------------------------------------------------------------

def build_model(selection_path, library_files, platform=bindgen.PLATFORMS[0], short_booleans=()):
    """library_files: [(library name, [binding files])] in import order; short_booleans: the
    libraries whose Java booleans cross as short in that platform's build."""
    selection = parse_selection(selection_path, platform)
    types = bindgen.TypeMap()
    classes, arrays = [], []
    by_library = dict(library_files)
    for lib in selection.libraries:
        if lib not in by_library:
            raise BindError(f"{selection_path}: no binding files given for the library '{lib}'")
        c, a = bindgen.load(by_library[lib], lib, types, platform)
        classes += c
        arrays += a
    # Only the selected classes are read further: the library builds check every row, and a class
    # left out may name types of another build (the Linux edition's, in the Windows one).
    selected = [c for c in classes if c.name in {s.native for s in selection.classes}]
    for c in selected:
        bindgen.analyse(c, types)
    bindgen.use_short_booleans([c for c in selected if types.library_of[c.name] in short_booleans])
    return Model(selection, classes, arrays, types, platform)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--selection", required=True, help="the assembly's selection file")
    ap.add_argument("--bindings", action="append", default=[],
                    help="LIBRARY=FILE: a binding file of a library that the selection names (repeatable)")
    ap.add_argument("--out", required=True, help="folder for the C# files")
    ap.add_argument("--root", help="source root, for the notes in generated files")
    ap.add_argument("--platform", choices=bindgen.PLATFORMS, default=bindgen.PLATFORMS[0],
                    help="the build whose form of the rows and selection lines the assembly takes")
    ap.add_argument("--short-booleans", action="append", default=[], metavar="LIBRARY",
                    help="a library whose Java booleans cross as short (repeatable)")
    ap.add_argument("--dll", action="append", default=[], metavar="LIBRARY=NAME",
                    help="the name that a library is imported by (repeatable; its own name by default)")
    ap.add_argument("--stdcall-twins", action="store_true",
                    help="import the wrapper classes' flat functions through their stdcall twins")
    args = ap.parse_args(argv)
    libraries = {}
    for spec in args.bindings:
        name, _, path = spec.partition("=")
        libraries.setdefault(name, []).append(path)
    dlls = dict(spec.split("=", 1) for spec in args.dll)
    try:
        model = build_model(args.selection, list(libraries.items()), args.platform, args.short_booleans)
        source = os.path.relpath(args.selection, args.root) if args.root else args.selection
        for name, text in Writer(model, source, dlls, args.stdcall_twins).files().items():
            bindgen.write_if_changed(os.path.join(args.out, name), text)
    except BindError as e:
        print(f"dotnetgen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
