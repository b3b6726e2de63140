"""Reads the flat functions that a library's C headers declare.

A flat function is declared on a line that carries the library's flat-function macro, and a
stdcall twin of the Windows builds with the twin macro of the same library and BVX_STDCALL:

    BVX_COMMON_FLAT int JString_getLength(JString* string) BVX_NOEXCEPT;
    BVX_COMMON_TWIN int BVX_STDCALL JString_getLength_stdcall(JString* string) BVX_NOEXCEPT;

The twin macro is the flat macro with "_TWIN" for "_FLAT". A 32-bit Windows DLL exports a twin
under its decorated name ("_JString_getLength_stdcall@4": a leading underscore and the bytes that
the function takes off the stack), a 64-bit DLL under the plain name.
"""
import re
from dataclasses import dataclass


@dataclass
class FlatFunction:
    name: str
    result: str  # the C result type: "void", "int", "double*", ...
    params: list  # the parameter declarations: ["JString* string"]
    twin: bool  # a stdcall twin

    def decorated(self):
        """The name as a 32-bit DLL exports the function."""
        return f"_{self.name}@{argument_bytes(self.params)}" if self.twin else self.name


def twin_macro(flat_macro):
    return re.sub(r"FLAT$", "TWIN", flat_macro)


def argument_bytes(params):
    """The bytes of a 32-bit call's arguments, which a stdcall function takes off the stack: 8 for
    double and 64-bit integers, 4 for anything else (pointers, int, short, char, float)."""
    total = 0
    for p in params:
        wide = "*" not in p and re.search(r"\b(double|long long|int64_t|jlong)\b", p)
        total += 8 if wide else 4
    return total


def flat_functions(headers, macro):
    """Every function that the headers declare with `macro` or its twin macro, in header order."""
    macros = "|".join(re.escape(m) for m in (macro, twin_macro(macro)))
    declaration = re.compile(r"\b(?:" + macros + r")\b(?P<result>[^;(]*?)\b(?P<name>[A-Za-z_]\w*)\s*"
                             r"\((?P<params>[^)]*)\)")
    functions = []
    for header in headers:
        with open(header, encoding="utf-8") as f:
            text = f.read()
        # A JNI entry point's name may stand inside the macro that decorates it for 32-bit Windows.
        text = re.sub(r"\bBVX_JNI_ENTRY\((\w+)\)", r"\1", text)
        # A definition whose body holds no statement ("{}") shares its piece with the next one.
        for statement in text.split(";"):
            for m in declaration.finditer(statement):
                result = m.group("result").split()
                twin = "BVX_STDCALL" in result
                params = [p.strip() for p in m.group("params").split(",")]
                params = [p for p in params if p and p != "void"]
                functions.append(FlatFunction(m.group("name"), " ".join(w for w in result if w != "BVX_STDCALL"),
                                              params, twin))
    return functions
