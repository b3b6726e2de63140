#!/usr/bin/env python3
"""Checks .NET assemblies for 32-bit Windows against the DLLs that they import.

Each assembly must be marked 32-bit (an i386 image whose CLI header requires a 32-bit process) and
be strong-name signed, and every platform-invoke entry point must find, in the export table of the
DLL that it names, a function of its own calling convention, the way a 32-bit Windows runtime
finds it: by the entry point's name, and for a stdcall entry point then by the decorated name
"_name@N", N being the bytes that its arguments take on the stack. In a 32-bit DLL a decorated
export is a stdcall function of N bytes of arguments and a plain one a cdecl function, so an entry
point that finds a function of the other convention (or of other argument bytes) is refused as
firmly as one that finds none.

The assemblies' tables are read by dotnet/tools/PInvokeTable.cs under mono, the export tables
with objdump, the images' headers here.

    check_pinvoke.py --mono mono --table pinvoke_table.exe --objdump i686-w64-mingw32-objdump \\
                     --dll-dir OUTDIR/win32 NETKalvador.dll NETVarq.dll
"""
import argparse
import os
import re
import struct
import subprocess
import sys
from dataclasses import dataclass

from check_exports import pe_export_table

I386 = 0x14C
CLI_32BIT_REQUIRED = 0x2
CLI_STRONG_NAME_SIGNED = 0x8
# Managed parameter types that take 8 bytes of a 32-bit stack; the others listed take 4 (pointers,
# references and arrays take 4 too).
WIDE_TYPES = {"System.Double", "System.Int64", "System.UInt64"}
NARROW_TYPES = {"System.IntPtr", "System.UIntPtr", "System.Int32", "System.UInt32", "System.Int16",
                "System.UInt16", "System.SByte", "System.Byte", "System.Single", "System.Boolean",
                "System.Char", "System.String"}
# The calling conventions of DllImport, as a 32-bit Windows runtime applies them.
CONVENTIONS = {"Cdecl": "cdecl", "StdCall": "stdcall", "Winapi": "stdcall"}
DECORATED = re.compile(r"^_(\w+)@(\d+)$")


@dataclass
class Import:
    method: str
    library: str
    entry: str
    convention: str      # as DllImport names it
    parameters: list     # managed type names


@dataclass
class Identity:
    name: str
    version: str
    public_key_bytes: int


def read_table(text):
    """The assembly's identity and imports from PInvokeTable's lines."""
    identity, imports = None, []
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "assembly":
            identity = Identity(fields[1], fields[2], int(fields[3]))
        elif fields[0] == "import":
            method, library, entry, convention, parameters = fields[1:6]
            imports.append(Import(method, library, entry, convention, [p for p in parameters.split(",") if p]))
    if identity is None:
        raise ValueError("the table names no assembly")
    return identity, imports


def argument_bytes(parameters):
    total = 0
    for p in parameters:
        if p in WIDE_TYPES:
            total += 8
        elif p in NARROW_TYPES or p.endswith("[]") or p.endswith("&") or p.endswith("*"):
            total += 4
        else:
            raise ValueError(f"no stack size known for the parameter type {p}")
    return total


def dll_file(library):
    """The file that Windows loads for a DllImport name: '.dll' is added to a name without one."""
    return library if os.path.splitext(library)[1] else library + ".dll"


def exported_convention(name):
    """(calling convention, argument bytes or None) of an export of a 32-bit DLL, by its name."""
    m = DECORATED.match(name)
    return ("stdcall", int(m.group(2))) if m else ("cdecl", None)


def resolve(entry, convention, arguments, exports):
    """The export that the runtime binds an entry point to, or None: the name itself, then for
    stdcall the decorated name."""
    candidates = [entry] + ([f"_{entry}@{arguments}"] if convention == "stdcall" else [])
    return next((c for c in candidates if c in exports), None)


def check_import(imp, exports):
    """None when the import binds to a function of its own convention, else what is wrong."""
    convention = CONVENTIONS.get(imp.convention)
    if convention is None:
        return f"{imp.method}: calling convention {imp.convention} is not one a flat function has"
    try:
        arguments = argument_bytes(imp.parameters)
    except ValueError as e:
        return f"{imp.method}: {e}"
    found = resolve(imp.entry, convention, arguments, exports)
    if found is None:
        return f"{imp.method}: {imp.entry} ({convention}, {arguments} bytes) is not exported by {dll_file(imp.library)}"
    has, taking = exported_convention(found)
    if has != convention:
        return f"{imp.method}: {imp.entry} ({convention}) finds the {has} function {found}"
    if taking is not None and taking != arguments:
        return f"{imp.method}: {imp.entry} passes {arguments} bytes, {found} takes {taking}"
    return None


def image_facts(path):
    """(machine, CLI header flags, size of the strong-name signature) of a .NET image."""
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path} is not a PE image")
    machine, sections = struct.unpack_from("<HH", data, pe + 4)
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    cli_rva, cli_size = struct.unpack_from("<II", data, directories + 14 * 8)
    if not cli_size:
        raise ValueError(f"{path} has no CLI header: not a .NET assembly")
    cli = file_offset(data, optional + optional_size, sections, cli_rva)
    flags = struct.unpack_from("<I", data, cli + 16)[0]
    signature_size = struct.unpack_from("<I", data, cli + 36)[0]
    return machine, flags, signature_size


def file_offset(data, section_table, sections, rva):
    for i in range(sections):
        size, address, raw_size, raw = struct.unpack_from("<IIII", data, section_table + 40 * i + 8)
        if address <= rva < address + max(size, raw_size):
            return raw + rva - address
    raise ValueError(f"the address {rva:#x} lies in no section")


def check_image(identity, machine, flags, signature_size):
    """What keeps the assembly from being a strong-named 32-bit one, if anything."""
    problems = []
    if machine != I386 or not flags & CLI_32BIT_REQUIRED:
        problems.append(f"not marked 32-bit (machine {machine:#x}, CLI flags {flags:#x})")
    if not (flags & CLI_STRONG_NAME_SIGNED and signature_size and identity.public_key_bytes):
        problems.append(f"not strong-name signed (public key {identity.public_key_bytes} bytes, "
                        f"signature {signature_size} bytes, CLI flags {flags:#x})")
    return problems


def check_assembly(path, args, export_tables):
    """Prints what is wrong with one assembly; True when nothing is."""
    table = subprocess.run([args.mono, args.table, path], check=True, capture_output=True, text=True).stdout
    identity, imports = read_table(table)
    image_problems = check_image(identity, *image_facts(path))
    problems = list(image_problems)
    if not imports:
        problems.append("no platform-invoke entry points: nothing was checked")
    bound = {}
    for imp in imports:
        dll = dll_file(imp.library)
        if dll not in export_tables:
            location = os.path.join(args.dll_dir, dll)
            export_tables[dll] = pe_export_table(location, args.objdump) if os.path.exists(location) else None
        if export_tables[dll] is None:
            problems.append(f"{imp.method}: no {dll} beside the assembly")
            continue
        problem = check_import(imp, export_tables[dll])
        if problem:
            problems.append(problem)
        else:
            bound[dll] = bound.get(dll, 0) + 1
    found = ", ".join(f"{n} in {dll}" for dll, n in sorted(bound.items()))
    marks = "" if image_problems else " (32-bit, strong-name signed)"
    print(f"{os.path.basename(path)} {identity.version}{marks}: {len(imports)} entry points, "
          f"found {found or 'none'}")
    for p in problems:
        print(f"  {p}")
    return not problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--mono", default="mono")
    ap.add_argument("--table", required=True, help="pinvoke_table.exe, built from dotnet/tools/PInvokeTable.cs")
    ap.add_argument("--objdump", default="objdump", help="an objdump that reads 32-bit Windows DLLs")
    ap.add_argument("--dll-dir", required=True, help="the folder of the DLLs that the assemblies import")
    ap.add_argument("assemblies", nargs="+")
    args = ap.parse_args()
    export_tables = {}
    results = [check_assembly(a, args, export_tables) for a in args.assemblies]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
