#!/usr/bin/env python3
"""Tests of the interface reference check: what it accepts, and that each kind of difference
between the rows and the reference fails it with a message naming the class and the row."""
import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import interface_check  # noqa: E402

ROWS = """
    group Shared
       size    | ()I   | int size()
       factors | (B)[D | DoubleArray factors(signed char which) | linux
       factors | ()[D  | DoubleArray factors() | windows

    class Lamp = com/x/Lamp
       <init> | ()V   | Lamp()
       <init> | (I)V  | Lamp(int n)
       use Shared
       static parse | (Ljava/lang/String;)J | long long parse(JString& text)
       field MODE | I
    class Bulb : Lamp = com/x/Bulb
       glow | (Z)V | void glow(unsigned char on) | linux
    array LampArray of Lamp
    """

REFERENCE = """
    class Lamp : BaseJavaClass = com/x/Lamp
       <init>       ()V                     Lamp()
       <init>       (I)V                    Lamp(int)
       size         ()I                     int size()
       factors      (B)[D                   DoubleArray factors(signed char)   | linux
       factors      ()[D                    DoubleArray factors()              | windows
       static parse (Ljava/lang/String;)J   long long parse(JString&)
       field MODE I
       flat Lamp_Create Lamp_Create_1 Lamp_Destroy Lamp_size Lamp_factors Lamp_parse
    class Bulb : Lamp = com/x/Bulb
       glow (Z)V   void glow(unsigned char)   | linux
       flat Bulb_Create Bulb_Destroy
       flat Bulb_glow | linux
    array LampArray of Lamp
    """


class InterfaceCheck(unittest.TestCase):
    def run_check(self, rows=ROWS, reference=REFERENCE, platform="linux", stamp=None):
        """The exit code and the messages of a check of the rows against the reference."""
        with tempfile.TemporaryDirectory() as folder:
            bind = os.path.join(folder, "Lamp.bind")
            ref = os.path.join(folder, interface_check.REFERENCE_NAME)
            with open(bind, "w") as f:
                f.write(textwrap.dedent(rows))
            with open(ref, "w") as f:
                f.write(textwrap.dedent(reference))
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                code = interface_check.main(["--library", "test", "--platform", platform, "--root", folder,
                                             "--reference", ref, bind]
                                            + (["--stamp", os.path.join(folder, stamp)] if stamp else []))
            if stamp:
                self.assertEqual(os.path.exists(os.path.join(folder, stamp)), code == 0)
        return code, err.getvalue()

    def expect_failure(self, fragments, **kwargs):
        code, messages = self.run_check(**kwargs)
        self.assertEqual(code, 1, messages)
        for fragment in fragments:
            self.assertIn(fragment, messages)

    def test_matching_rows_pass_on_each_build(self):
        for platform in ("linux", "windows"):
            code, messages = self.run_check(platform=platform)
            self.assertEqual((code, messages), (0, ""))

    def test_the_stamp_is_written_only_on_a_match_even_before_its_folder_exists(self):
        self.assertEqual(self.run_check(stamp="generated/lib/checked.stamp"), (0, ""))
        code, _ = self.run_check(rows=ROWS.replace("(I)V  | Lamp(int n)", "(J)V  | Lamp(long long n)"),
                                 stamp="generated/lib/checked.stamp")
        self.assertEqual(code, 1)

    def test_a_changed_signature_names_the_class_the_row_and_the_reference_line(self):
        self.expect_failure(["Lamp (Lamp.bind:7): lookup 3: the rows bind size ()J as long long size() (Lamp.bind:3)",
                             "the reference has size ()I as int size() (interface_reference.txt:5)"],
                            rows=ROWS.replace("size    | ()I   | int size()", "size    | ()J   | long long size()"))

    def test_a_changed_order_names_the_row_out_of_order(self):
        rows = ROWS.replace("use Shared\n", "use Shared factors\n       use Shared size\n")
        self.expect_failure(["Lamp (Lamp.bind:7): lookup 4: size ()I as int size() (Lamp.bind:3) is out of order: "
                             "the reference has it as lookup 3 (interface_reference.txt:5)"], rows=rows)

    def test_a_missing_member_names_the_reference_line(self):
        self.expect_failure(["Lamp (Lamp.bind:7): lookup 3: the reference has size ()I as int size() (interface_reference.txt:5), "
                             "which the rows lack"], rows=ROWS.replace("use Shared\n", "use Shared factors\n"))

    def test_a_member_that_the_reference_lacks_is_named(self):
        self.expect_failure(["Bulb (Lamp.bind:13): lookup 2: the rows bind dim ()V as void dim() (Lamp.bind:15), "
                             "which the reference lacks",
                             "the rows make the flat function Bulb_dim, which the reference lacks"],
                            rows=ROWS.replace("    array LampArray", "       dim | ()V | void dim()\n    array LampArray"))

    def test_each_build_is_held_against_its_own_form(self):
        self.expect_failure(["lookup 4: the rows bind factors ()[D", "the reference has factors (B)[D"],
                            rows=ROWS.replace("| linux\n       factors | ()[D  | DoubleArray factors() | windows",
                                              "| windows\n       factors | ()[D  | DoubleArray factors() | linux"))
        code, messages = self.run_check(platform="windows")
        self.assertEqual((code, messages), (0, ""))

    def test_a_class_that_the_reference_keeps_to_one_build_is_refused_in_the_other(self):
        reference = REFERENCE.replace("class Bulb : Lamp = com/x/Bulb", "class Bulb : Lamp = com/x/Bulb | linux")
        self.assertEqual(self.run_check(reference=reference), (0, ""))
        self.expect_failure(["Bulb (Lamp.bind:13): the windows build has no such class in the reference"],
                            reference=reference, platform="windows")

    def test_class_facts_constants_flats_and_arrays_are_compared(self):
        cases = [
            ("class Bulb : Lamp = com/x/Bulb", "class Bulb : BaseJavaClass = com/x/Bulb", "the rows make it 'Lamp' = com/x/Bulb"),
            ("field MODE I", "field MODE B", "constant 1: the rows bind MODE I"),
            ("flat Bulb_Create Bulb_Destroy", "flat Bulb_Create Bulb_Destroy Bulb_shine",
             "the reference has the flat function Bulb_shine"),
            ("array LampArray of Lamp", "array LampArray of Bulb", "an array of Lamp in the rows, of Bulb in the reference"),
            ("    class Bulb : Lamp = com/x/Bulb\n       glow (Z)V   void glow(unsigned char)   | linux\n"
             "       flat Bulb_Create Bulb_Destroy\n"
             "       flat Bulb_glow | linux\n", "", "Bulb (Lamp.bind:13): the class is missing from the reference"),
        ]
        for old, new, fragment in cases:
            with self.subTest(fragment):
                self.assertIn(old, REFERENCE)
                self.expect_failure([fragment], reference=REFERENCE.replace(old, new))

    def test_a_folder_of_binding_files_without_a_reference_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            bind = os.path.join(folder, "Lamp.bind")
            with open(bind, "w") as f:
                f.write(textwrap.dedent(ROWS))
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                code = interface_check.main(["--library", "test", "--root", folder, bind])
        self.assertEqual(code, 1)
        self.assertIn("have no interface_reference.txt beside them", err.getvalue())

    def test_an_unreadable_reference_line_fails(self):
        self.expect_failure(["interface_reference.txt:5: cannot read the native declaration '()V int'"],
                            reference=REFERENCE.replace("size         ()I                     int size()",
                                                        "size ()I ()V int"))

    def test_a_changed_native_type_fails_though_the_signature_allows_it(self):
        # A Java boolean (and a boolean[] result) has two native forms, a member its own name: the
        # signature cannot tell them apart, the reference can.
        rows = ROWS.replace("       field MODE | I", "       flags | ()[Z | IntArray flags()\n       field MODE | I")
        reference = REFERENCE.replace("       field MODE I", "       flags ()[Z IntArray flags()\n       field MODE I")
        reference = reference.replace("Lamp_parse\n", "Lamp_parse Lamp_flags\n")
        self.assertEqual(self.run_check(rows=rows, reference=reference), (0, ""))
        cases = [
            ("void glow(unsigned char on)", "void glow(short on)", "lookup 1: the rows bind glow (Z)V as void glow(short)"),
            ("IntArray flags()", "ShortArray flags()", "lookup 6: the rows bind flags ()[Z as ShortArray flags()"),
            ("int size()", "int length()", "lookup 3: the rows bind size ()I as int length()"),
        ]
        for old, new, fragment in cases:
            with self.subTest(new):
                self.assertIn(old, rows)
                self.expect_failure([fragment], rows=rows.replace(old, new), reference=reference)
        # A reference that records the other form of the boolean refuses the rows as they are.
        self.expect_failure(["the reference has glow (Z)V as void glow(short)"],
                            reference=REFERENCE.replace("void glow(unsigned char)", "void glow(short)"))

    def test_a_lookup_without_a_member_records_no_native_form(self):
        rows = ROWS.replace("glow | (Z)V | void glow(unsigned char on) | linux", "glow | (Z)V | - | linux")
        reference = REFERENCE.replace("glow (Z)V   void glow(unsigned char)   | linux", "glow (Z)V | linux")
        reference = reference.replace("       flat Bulb_glow | linux\n", "")
        self.assertEqual(self.run_check(rows=rows, reference=reference), (0, ""))
        self.expect_failure(["the rows bind glow (Z)V without a member"], rows=rows)


if __name__ == "__main__":
    unittest.main()
