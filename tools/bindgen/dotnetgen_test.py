#!/usr/bin/env python3
"""Tests of the C# writer: selection checks, overload choice, and the shape of what it writes."""
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindgen  # noqa: E402
import dotnetgen  # noqa: E402

BINDINGS = """
class Stamp = com/x/Stamp
   <init>  | ()V                  | Stamp()
   <init>  | (JD)V                | Stamp(long long millis, double nanos)
   <init>  | (Lcom/x/Stamp;D)V    | Stamp(Stamp& origin, double nanos)
   set     | (IZ)V                | void set(int bit, unsigned char value)
   set     | (II)V                | void set(int from, int to)
   name    | (Ljava/lang/String;[D)Ljava/lang/String; | JString name(JString& text, DoubleArray& values)
   flags   | ()[Z                 | IntArray flags()
   later   | ()Lcom/x/Stamp;       | Stamp later()
   all     | ()[Lcom/x/Stamp;      | StampArray all()
   put     | ([Lcom/x/Stamp;)V    | void put(StampArray& stamps)
   scale   | (B)D                 | double scale(signed char index) | linux
   scale   | ()D                  | double scale()                  | windows
   geto2_0 | ()D                  | double geto2_0()
   geto2_0 | (I)D                 | double geto2_0(int n)
array StampArray of Stamp
"""

HEAD = """
assembly Test
namespace Testing
library test
title Test
description Test assembly
"""


def model(selection, bindings=BINDINGS, platform="linux", short_booleans=()):
    with tempfile.TemporaryDirectory() as folder:
        bind, net = os.path.join(folder, "t.bind"), os.path.join(folder, "t.net")
        with open(bind, "w") as f:
            f.write(textwrap.dedent(bindings))
        with open(net, "w") as f:
            f.write(textwrap.dedent(HEAD) + textwrap.dedent(selection))
        return dotnetgen.build_model(net, [("test", [bind])], platform, short_booleans)


FULL = """
conversions StampArray
class Stamp
   Create(NETStamp origin, nanos)
   Create(Int64 millis, nanos)
   set(bit, Int16 value)
   set(from, Int32 to)
   name(text, values)
   flags()
   later()
   all()
   scale(index) | linux
   scale() | windows
   geto2_0()
   geto2_0(n)
   omit put
"""


class SelectionChecks(unittest.TestCase):
    def expect_error(self, selection, fragment):
        with self.assertRaises(bindgen.BindError) as caught:
            model(selection)
        self.assertIn(fragment, str(caught.exception))

    def test_an_unselected_member_must_be_omitted(self):
        self.expect_error(FULL.replace("   omit put\n", ""), "neither selected nor omitted: ['put']")

    def test_overloads_of_one_argument_count_need_a_type(self):
        self.expect_error(FULL.replace("set(bit, Int16 value)", "set(bit, value)"), "more than one native member")
        self.expect_error(FULL.replace("Create(Int64 millis, nanos)", "Create(millis, nanos)"), "more than one")

    def test_wrapper_arrays_cannot_be_arguments(self):
        self.expect_error(FULL.replace("   omit put\n", "   put(stamps)\n"), "no conversion makes a native StampArray")

    def test_an_array_result_needs_its_conversion(self):
        self.expect_error(FULL.replace("conversions StampArray", ""), "'StampArray' is missing from 'conversions'")

    def test_unknown_names_are_refused(self):
        self.expect_error(FULL + "   nothing()\n", "no native member of 'Stamp' matches 'nothing'")
        self.expect_error(FULL.replace("omit put", "omit put gone"), "no members ['gone'] to omit")


    def test_platform_lines_count_in_their_platforms_build_only(self):
        for platform, chosen in [("linux", "double scale(signed char index)"), ("windows", "double scale()")]:
            with self.subTest(platform=platform):
                bound = model(FULL, platform=platform).bound["Stamp"]
                self.assertEqual([chosen], [b.member.native for b in bound if b.operation.name == "scale"])
        self.expect_error(FULL.replace("scale() | windows", "scale() | linux"), "'scale' with 0 argument(s)")
        self.expect_error(FULL.replace("   omit put\n", "   omit put | windows\n"), "neither selected nor omitted: ['put']")

    def test_platform_marks_are_checked(self):
        self.expect_error(FULL.replace("scale() | windows", "scale() | macos"), "'macos' is not a platform")
        self.expect_error(FULL.replace("class Stamp", "class Stamp | linux"), "only operations and 'omit' lines")


class WrittenText(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = dotnetgen.Writer(model(FULL), "t.net").files()
        cls.net = cls.files["NETClasses.cs"]

    def test_the_twins_differ_only_in_their_names(self):
        self.assertEqual(self.net.replace("NET", "CCo"), self.files["CCoClasses.cs"])

    def test_overloads_call_the_flat_function_of_their_row(self):
        self.assertIn("public void set(Int32 bit, Int16 value)", self.net)
        self.assertIn("NativeMethods.Stamp_set(self, bit, JavaBooleans.ToNative(value));", self.net)
        self.assertIn("NativeMethods.Stamp_set_1(self, from, to);", self.net)
        self.assertIn("public void CreateStamp(Int64 millis, Double nanos)", self.net)
        self.assertIn("NativeMethods.Stamp_Create_1(millis, nanos)", self.net)

    def test_create_makes_the_new_object_before_it_frees_the_old(self):
        body = self.net[self.net.index("public void CreateStamp(NETStamp origin"):]
        self.assertLess(body.index("IntPtr a0 = NativeObjects.Live(origin.getPointerToUnmanagedObject(), origin);"),
                        body.index("NativeMethods.Stamp_Create_2(a0, nanos)"))
        self.assertLess(body.index("Stamp_Create_2"), body.index("NativeMethods.Stamp_Destroy(_pStamp);"))

    def test_temporaries_are_filled_in_order_and_freed_in_reverse(self):
        body = self.net[self.net.index("public String name(String text, Double[] values)"):]
        body = body[:body.index("\n        }\n")]
        self.assertLess(body.index("convertFromManagedString(text"), body.index("convertFromManagedArray(values"))
        self.assertLess(body.index("DoubleArray_Destroy(t1)"), body.index("JString_Destroy(t0)"))
        self.assertIn("finally", body)

    def test_results_become_managed_values_and_new_objects(self):
        self.assertIn("public Int16[] flags()", self.net)
        self.assertIn("JavaBooleans.ToManaged(NETUtilities.convertToManagedArray(new IntArray(result)))", self.net)
        self.assertIn("return new NETStamp(Owned.Pointer, result);", self.net)
        self.assertIn("public NETStamp[] all()", self.net)
        self.assertIn("public static NETStamp[] convertToManagedArray(StampArray unmanagedArray)",
                      self.files["NETUtilities.cs"])

    def test_each_flat_function_is_declared_once_in_its_library(self):
        native = self.files["NativeMethods.cs"]
        self.assertEqual(1, native.count("static extern IntPtr Stamp_Create();"))
        self.assertIn("[DllImport(NativeLibraries.Test, CallingConvention = CallingConvention.Cdecl)]\n"
                      "        internal static extern void Stamp_set_1(IntPtr self, int a0, int a1);", native)
        self.assertIn('internal const string Test = "test";', self.files["NativeLibraries.cs"])

    def test_binding_objects_load_the_jvm_library_first(self):
        constructor = self.net[self.net.index("public NETStamp()"):]
        self.assertLess(constructor.index("JavaLibrary.Load();"), constructor.index("NativeMethods.Stamp_Create()"))


class WindowsText(unittest.TestCase):
    """The assembly of the 32-bit Windows build: the Windows form of the rows, booleans as short,
    the DLL's name, the classes' functions through their stdcall twins."""

    @classmethod
    def setUpClass(cls):
        windows = model(FULL, platform="windows", short_booleans=("test",))
        cls.files = dotnetgen.Writer(windows, "t.net", {"test": "test32"}, stdcall_twins=True).files()
        cls.net, cls.native = cls.files["NETClasses.cs"], cls.files["NativeMethods.cs"]

    def test_class_functions_are_imported_through_their_twins_and_array_functions_in_cdecl(self):
        for twin, declaration in [("Stamp_Create_stdcall", "IntPtr Stamp_Create()"),
                                  ("Stamp_Create_stdcall_1", "IntPtr Stamp_Create_1(long a0, double a1)"),
                                  ("Stamp_Destroy_stdcall", "void Stamp_Destroy(IntPtr p)"),
                                  ("Stamp_set_stdcall_1", "void Stamp_set_1(IntPtr self, int a0, int a1)"),
                                  # a member's own name that ends in a number, without and with an
                                  # overload number
                                  ("Stamp_geto2_0_stdcall", "double Stamp_geto2_0(IntPtr self)"),
                                  ("Stamp_geto2_0_stdcall_1", "double Stamp_geto2_0_1(IntPtr self, int a0)")]:
            with self.subTest(twin=twin):
                self.assertIn(f'[DllImport(NativeLibraries.Test, EntryPoint = "{twin}", '
                              f'CallingConvention = CallingConvention.StdCall)]\n'
                              f'        internal static extern {declaration};', self.native)
        self.assertIn("[DllImport(NativeLibraries.Test, CallingConvention = CallingConvention.Cdecl)]\n"
                      "        internal static extern int StampArray_getLength(IntPtr array);", self.native)
        self.assertIn('internal const string Test = "test32";', self.files["NativeLibraries.cs"])

    def test_booleans_cross_as_short_unchanged(self):
        self.assertIn("NativeMethods.Stamp_set(self, bit, value);", self.net)
        self.assertIn("internal static extern void Stamp_set(IntPtr self, int a0, short a1);", self.native)
        self.assertIn("return NETUtilities.convertToManagedArray(new ShortArray(result));", self.net)
        self.assertNotIn("JavaBooleans", self.net)

    def test_the_windows_form_of_a_member_is_bound(self):
        self.assertIn("public Double scale()", self.net)
        self.assertIn("internal static extern double Stamp_scale(IntPtr self);", self.native)

    def test_nothing_loads_the_jvm_library(self):
        self.assertNotIn("JavaLibrary", self.net)


if __name__ == "__main__":
    unittest.main()
