#!/usr/bin/env python3
"""Tests of the Windows assemblies' check: how an entry point finds its export, and what marks a
strong-named 32-bit image."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pinvoke import (I386, Identity, Import, argument_bytes, check_image, check_import,  # noqa: E402
                           dll_file, read_table)

# A 32-bit DLL's exports: a cdecl flat function, its stdcall twin, and a function without twin.
EXPORTS = {"Wrapper_getSpectrum", "_Wrapper_getSpectrum_stdcall@12", "CoefficientsArray_getLength"}
SPECTRUM = ["System.IntPtr", "System.Int32", "System.IntPtr"]


def problem(entry, convention, parameters=SPECTRUM):
    return check_import(Import("NativeMethods.f", "Kalvador32", entry, convention, parameters), EXPORTS)


class EntryPoints(unittest.TestCase):
    def test_entry_points_that_find_a_function_of_their_convention(self):
        for entry, convention, parameters in [
                ("Wrapper_getSpectrum_stdcall", "StdCall", SPECTRUM),   # found decorated
                ("Wrapper_getSpectrum_stdcall", "Winapi", SPECTRUM),    # the Windows default
                ("_Wrapper_getSpectrum_stdcall@12", "StdCall", SPECTRUM),
                ("Wrapper_getSpectrum", "Cdecl", SPECTRUM),
                ("CoefficientsArray_getLength", "Cdecl", ["System.IntPtr"])]:
            with self.subTest(entry=entry, convention=convention):
                self.assertIsNone(problem(entry, convention, parameters))

    def test_entry_points_that_find_nothing_or_the_wrong_function(self):
        for entry, convention, parameters, expected in [
                ("Wrapper_getSpektrum_stdcall", "StdCall", SPECTRUM,
                 "Wrapper_getSpektrum_stdcall (stdcall, 12 bytes) is not exported by Kalvador32.dll"),
                # one argument more, as a row of another platform's form would give
                ("Wrapper_getSpectrum_stdcall", "StdCall", SPECTRUM[:2] + ["System.SByte"] + SPECTRUM[2:],
                 "(stdcall, 16 bytes) is not exported"),
                # the runtime tries no decorated name for a cdecl entry point
                ("Wrapper_getSpectrum_stdcall", "Cdecl", SPECTRUM,
                 "Wrapper_getSpectrum_stdcall (cdecl, 12 bytes) is not exported"),
                ("Wrapper_getSpectrum", "StdCall", SPECTRUM,
                 "Wrapper_getSpectrum (stdcall) finds the cdecl function Wrapper_getSpectrum"),
                ("_Wrapper_getSpectrum_stdcall@12", "Cdecl", SPECTRUM,
                 "(cdecl) finds the stdcall function _Wrapper_getSpectrum_stdcall@12"),
                ("_Wrapper_getSpectrum_stdcall@12", "StdCall", SPECTRUM[:1],
                 "passes 4 bytes, _Wrapper_getSpectrum_stdcall@12 takes 12"),
                ("Wrapper_getSpectrum", "ThisCall", SPECTRUM, "calling convention ThisCall"),
                ("Wrapper_getSpectrum", "Cdecl", ["System.Decimal"], "no stack size known for the parameter type System.Decimal")]:
            with self.subTest(entry=entry, convention=convention):
                self.assertIn(expected, problem(entry, convention, parameters) or "")

    def test_arguments_take_their_32_bit_stack_bytes(self):
        for parameters, expected in [([], 0), (["System.Double"], 8), (["System.Int64", "System.UInt64"], 16),
                                     (["System.Int16", "System.SByte", "System.Single", "System.IntPtr"], 16),
                                     (["System.Double[]", "System.String", "System.Int32&"], 12)]:
            with self.subTest(parameters=parameters):
                self.assertEqual(expected, argument_bytes(parameters))

    def test_a_library_name_without_extension_is_a_dll(self):
        self.assertEqual("common32.dll", dll_file("common32"))
        self.assertEqual("libdl.so.2", dll_file("libdl.so.2"))


class Images(unittest.TestCase):
    SIGNED_32_BIT = (I386, 0x1 | 0x2 | 0x8, 128)

    def test_a_strong_named_32_bit_image_passes(self):
        self.assertEqual([], check_image(Identity("A", "1.6.0.0", 160), *self.SIGNED_32_BIT))

    def test_what_keeps_an_image_from_being_a_strong_named_32_bit_one(self):
        for facts, key, expected in [((0x8664, 0x1 | 0x2 | 0x8, 128), 160, "not marked 32-bit"),
                                     ((I386, 0x1 | 0x8, 128), 160, "not marked 32-bit"),
                                     ((I386, 0x1 | 0x2, 128), 160, "not strong-name signed"),
                                     ((I386, 0x1 | 0x2 | 0x8, 0), 160, "not strong-name signed"),
                                     (self.SIGNED_32_BIT, 0, "not strong-name signed")]:
            with self.subTest(facts=facts, key=key):
                problems = check_image(Identity("A", "1.6.0.0", key), *facts)
                self.assertEqual(1, len(problems), problems)
                self.assertIn(expected, problems[0])


class Tables(unittest.TestCase):
    def test_the_table_tools_lines_are_read_field_by_field(self):
        identity, imports = read_table(
            "assembly\tNETVarq\t1.6.0.0\t160\n"
            "import\tBVXCommon.NativeMethods.Varq_f\tVarq32\tVarq_f_stdcall\tStdCall\tSystem.IntPtr,System.Double\n"
            "import\tBVXCommon.ValueFunctions.JString_Create\tcommon32\tJString_Create\tCdecl\t\n")
        self.assertEqual(Identity("NETVarq", "1.6.0.0", 160), identity)
        self.assertEqual([Import("BVXCommon.NativeMethods.Varq_f", "Varq32", "Varq_f_stdcall", "StdCall",
                                 ["System.IntPtr", "System.Double"]),
                          Import("BVXCommon.ValueFunctions.JString_Create", "common32", "JString_Create", "Cdecl", [])],
                         imports)

    def test_a_table_without_its_assembly_line_is_refused(self):
        with self.assertRaises(ValueError):
            read_table("import\tA.f\tx\tf\tCdecl\t\n")


if __name__ == "__main__":
    unittest.main()
