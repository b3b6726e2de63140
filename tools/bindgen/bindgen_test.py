#!/usr/bin/env python3
"""Tests of the binding generator: row checks, flat names and generated text."""
import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindgen  # noqa: E402


def load(text, extra="", platform="linux"):
    """Parses binding text (plus classes it refers to) and analyses its classes."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "test.bind")
        with open(path, "w") as f:
            f.write(textwrap.dedent(extra) + textwrap.dedent(text))
        types = bindgen.TypeMap()
        classes, arrays = bindgen.load([path], "test", types, platform)
    for c in classes:
        bindgen.analyse(c, types)
    return classes, arrays, types


class RowChecks(unittest.TestCase):
    def expect_error(self, row, fragment):
        with self.assertRaises(bindgen.BindError) as caught:
            load(f"class Thing = com/x/Thing\n{row}\n")
        self.assertIn(fragment, str(caught.exception))

    def test_a_mismatched_result_is_refused(self):
        self.expect_error("size | ()I | long long size()", "does not match I")

    def test_a_mismatched_argument_is_refused(self):
        self.expect_error("set | (IZ)V | void set(int a, int b)", "does not match Z")

    def test_the_argument_count_must_match(self):
        self.expect_error("set | (II)V | void set(int a)", "takes 1 argument(s)")

    def test_objects_go_by_reference_and_scalars_by_value(self):
        self.expect_error("name | (Ljava/lang/String;)V | void name(JString s)", "by reference")
        self.expect_error("count | (I)V | void count(int& n)", "by value")

    def test_a_boolean_array_argument_has_no_native_form(self):
        self.expect_error("flags | ([Z)V | void flags(ShortArray& f)", "boolean[] argument has no native form")

    def test_unknown_types_and_bad_signatures_are_refused(self):
        self.expect_error("make | ()V | Gadget make()", "unknown native type")
        self.expect_error("odd | (Q)V | void odd(int q)", "unknown type")
        self.expect_error("<init> | (I)I | Thing(int n)", "must return V")

    def test_malformed_rows_are_reported_not_raised(self):
        # Each answered once with a traceback; now a BindError naming the row's file and line.
        table = [
            ("name | (Ljava/lang/String)V | void name(JString& s)", "without its closing ';'"),
            ("name | (Ljava/lang/String)V | -", "without its closing ';'"),
            ("list | ([)V | void list(DoubleArray& d)", "an array without an element type"),
            ("list | ()[ | DoubleArray list()", "an array without an element type"),
            ("gone | (V)V | void gone(int v)", "unknown type"),
            ("set | (II)V | void set(int a, int b,)", "a comma too many"),
            ("set | (II)V | void set(int a, , int b)", "a comma too many"),
        ]
        for row, fragment in table:
            with self.subTest(row=row):
                with self.assertRaises(bindgen.BindError) as caught:
                    load(f"class Thing = com/x/Thing\n{row}\n")
                self.assertRegex(str(caught.exception), r"test\.bind:2: ")
                self.assertIn(fragment, str(caught.exception))

    def test_a_member_declared_twice_is_reported(self):
        with self.assertRaises(bindgen.BindError) as caught:
            load("class Thing = com/x/Thing\nsize | ()I | int size()\nsize | ()I | int size()\n")
        self.assertRegex(str(caught.exception), r"test\.bind:3: 'int size\(\)' is declared already, at 2")
        with self.assertRaises(bindgen.BindError):
            load("class Thing = com/x/Thing\n<init> | (I)V | Thing(int a)\n<init> | (I)V | Thing(int b)\n")
        # Overloads and two members of one Java method stay allowed.
        load("class Thing = com/x/Thing\nset | (I)V | void set(int a)\nset | (J)V | void set(long long a)\n"
             "set | (J)V | void setLong(long long a)\n")

    def test_a_flat_name_defined_twice_is_reported(self):
        table = [
            ("size | ()I | int size()\nsize | (I)I | int size(int n) | number=0\n",
             "test.bind:3: the flat function 'Thing_size'"),
            ("Destroy | ()V | void Destroy()\n", "test.bind:2: the flat function 'Thing_Destroy'"),
            # A member whose own name ends in a number and an overload of another member.
            ("get | ()I | int get()\nget | (I)I | int get(int n)\nget_1 | ()I | int get_1()\n",
             "test.bind:4: the flat function 'Thing_get_1'"),
        ]
        for rows, fragment in table:
            with self.subTest(rows=rows):
                classes, arrays, _ = load(f"class Thing = com/x/Thing\n{rows}")
                with self.assertRaises(bindgen.BindError) as caught:
                    bindgen.check_flat_names(classes, arrays)
                self.assertIn(fragment, str(caught.exception))
        classes, arrays, _ = load("class Thing = com/x/Thing\nsize | ()I | int size() | number=1\n")
        bindgen.check_flat_names(classes, arrays)

    def test_the_error_names_the_file_and_line(self):
        with self.assertRaises(bindgen.BindError) as caught:
            load("class Thing = com/x/Thing\nsize | ()I | short size()\n")
        self.assertRegex(str(caught.exception), r"test\.bind:2: ")

    def test_a_boolean_array_result_reads_into_a_short_or_an_int_array(self):
        classes, _, _ = load("class Thing = com/x/Thing\nflags | ()[Z | ShortArray flags()\n"
                             "bits | ()[Z | IntArray bits()\n")
        self.assertEqual([bindgen.result_helper_type(m) for m in classes[0].members],
                         ["bvx::BooleanArray", "bvx::BooleanIntArray"])
        self.expect_error("flags | ()[Z | DoubleArray flags()", "does not match [Z")

    def test_abstract_marks_only_constructors_with_arguments(self):
        self.expect_error("size | ()I | int size() | abstract", "'abstract' marks a constructor")
        self.expect_error("<init> | ()V | Thing() | abstract", "'abstract' marks a constructor")

    def test_wrapper_and_array_types_come_from_the_bindings(self):
        classes, arrays, _ = load("""
            class Part = com/x/Part
            class Thing = com/x/Thing
            part  | ()Lcom/x/Part;            | Part part()
            parts | ([Lcom/x/Part;)[Lcom/x/Part; | PartArray parts(PartArray& given)
            array PartArray of Part
            """)
        self.assertEqual([a.name for a in arrays], ["PartArray"])


def flat_names(members):
    """The cdecl names of the members' flat functions (None for a row without one)."""
    return [m.flat.name if m.flat else None for m in members]


class FlatNames(unittest.TestCase):
    def flats(self, rows):
        classes, _, _ = load("class Thing = com/x/Thing\n" + rows)
        return flat_names(m for m in classes[0].members if m.has_native)

    def test_overloads_are_numbered_in_row_order(self):
        rows = """
            clear | ()V   | void clear()
            <init> | ()V  | Thing()
            clear | (I)V  | void clear(int i)
            <init> | (I)V | Thing(int n)
            <init> | (J)V | Thing(long long n)
            clear | (II)V | void clear(int a, int b)
            """
        self.assertEqual(self.flats(rows), ["Thing_clear", "Thing_Create", "Thing_clear_1", "Thing_Create_1",
                                            "Thing_Create_2", "Thing_clear_2"])

    def test_noflat_keeps_its_number_and_number_fixes_one(self):
        rows = """
            <init> | (I)V  | Thing(int n) | noflat
            <init> | (J)V  | Thing(long long n)
            <init> | (D)V  | Thing(double n) | number=5
            size   | ()I   | int size() | number=3
            size   | (I)I  | int size(int n)
            """
        self.assertEqual(self.flats(rows), [None, "Thing_Create_2", "Thing_Create_5", "Thing_size_3", "Thing_size_1"])
        for flag in ("number=x", "number=-1", "number="):
            with self.subTest(flag=flag):
                with self.assertRaises(bindgen.BindError) as caught:
                    load(f"class Thing = com/x/Thing\nsize | ()I | int size() | {flag}\n")
                self.assertIn("test.bind:2: 'number=", str(caught.exception))

    def test_a_copy_row_numbers_the_copy_constructor(self):
        rows = """
            <init> | ()V | Thing()
            <copy> | -   | Thing(Thing& source)
            <init> | (I)V | Thing(int n)
            """
        self.assertEqual(self.flats(rows), ["Thing_Create", "Thing_Create_1", "Thing_Create_2"])

    def test_a_called_default_constructor_is_numbered_in_row_order(self):
        rows = """
            <init> | (I)V | Thing(int n)
            <init> | ()V  | Thing()
            """
        self.assertEqual(self.flats(rows), ["Thing_Create", "Thing_Create_1"])
        classes, _, types = load("class Thing = com/x/Thing\n" + rows)
        source = bindgen.write_class_source(classes[0], bindgen.Library("t", "", "F", "A.h"), types, "t")
        self.assertIn("Thing* Thing_Create_1() noexcept { return bvx::flat::create<Thing>(); }", source)
        self.assertIn("Thing* Thing_Create(int n) noexcept", source)
        self.assertEqual(bindgen.flat_declarations(classes[0])[0], "Thing* Thing_Create_1(void)")

    def test_a_default_constructor_that_calls_nothing_comes_first(self):
        classes, _, _ = load("""
            class Base = com/x/Base abstract
            <init> | (II)V | Base(int a, int b)
            <init> | ()V   | Base()
            """)
        self.assertEqual(flat_names(classes[0].members), ["Base_Create_1", "Base_Create"])

    def test_identifier_rows_without_member_keep_their_place(self):
        classes, _, _ = load("""
            class Thing = com/x/Thing
            and  | (I)V | -
            size | ()I  | int size()
            """)
        self.assertEqual([m.index for m in classes[0].members], [0, 1])


class GeneratedText(unittest.TestCase):
    def test_members_are_one_line_calls_and_statics_call_statically(self):
        classes, _, types = load("""
            class Thing = com/x/Thing
            size         | ()I | int size()
            static parse | (Ljava/lang/String;)J | long long parse(JString& text)
            flags        | ()[Z | ShortArray flags()
            """)
        lib = bindgen.Library("test", "API", "FLAT", "Api.h")
        source = bindgen.write_class_source(classes[0], lib, types, "test.bind")
        self.assertIn("int Thing::size() { return bvx::call<int>(*this, binding().method(0)); }", source)
        self.assertIn("return bvx::callStatic<long long>(*this, binding().method(1), text);", source)
        self.assertIn("return bvx::call<bvx::BooleanArray>(*this, binding().method(2));", source)
        self.assertIn("long long Thing_parse(Thing* object, JString* text) noexcept", source)
        self.assertIn("void Thing_flags(Thing* object, ShortArray* result) noexcept", source)

    def test_abstract_classes_detach_and_make_no_object(self):
        classes, _, types = load("class Base = com/x/Base abstract\n<init> | ()V | -\n"
                                 "<init> | (II)V | Base(int a, int b)\n")
        source = bindgen.write_class_source(classes[0], bindgen.Library("t", "", "F", "A.h"), types, "b")
        self.assertIn("ThreadEnding::Detach", source.split("Base::Base() {")[1].split("}")[0])
        with_arguments = source.split("Base::Base(int a, int b) {")[1].split("}")[0]
        self.assertIn("ThreadEnding::Detach", with_arguments)
        self.assertIn("static_cast<void>(a);", with_arguments)
        self.assertNotIn("bvx::construct", source)

    def test_array_constants_are_looked_up_without_a_member(self):
        classes, _, types = load("class Registers = com/x/Registers stub\nfield FIRST | B\nfield ALL | [B\n"
                                 "field LAST | B\n")
        lib = bindgen.Library("t", "", "F", "A.h")
        header = bindgen.write_class_header(classes[0], lib, types, "t")
        source = bindgen.write_class_source(classes[0], lib, types, "t")
        self.assertIn("signed char FIRST = 0;", header)
        self.assertNotIn("ALL", header)
        self.assertIn('{"ALL", "[B"},', source)
        self.assertIn("LAST = binding().byteField(env, callLayer(), 2);", source)
        self.assertNotIn("binding().byteField(env, callLayer(), 1)", source)
        stub = bindgen.write_java_stub(classes[0], types, "t")
        self.assertIn("public static final byte[] ALL = new byte[0];", stub)

    def test_a_boolean_array_result_may_read_into_an_int_array(self):
        classes, _, _ = load("class Thing = com/x/Thing\nflags | ()[Z | IntArray flags()\n")
        self.assertEqual(bindgen.result_helper_type(classes[0].members[0]), "bvx::BooleanIntArray")

    def test_abstract_argument_constructors_detach_and_make_no_object(self):
        classes, _, types = load("class Base = com/x/Base\n"
                                 "<init> | (ILjava/lang/String;)V | Base(int n, JString& name) | abstract\n")
        lib = bindgen.Library("t", "", "F", "A.h")
        header = bindgen.write_class_header(classes[0], lib, types, "b")
        source = bindgen.write_class_source(classes[0], lib, types, "b")
        self.assertIn("    Base(int n, JString& name);", header)
        body = source.split("Base::Base(int n, JString& name) {")[1].split("}")[0]
        self.assertIn("ThreadEnding::Detach", body)
        self.assertIn("init_ids(scope.env());", body)
        self.assertNotIn("bvx::construct", source)
        self.assertIn("Base* Base_Create_1(int n, JString* name) noexcept", source)

    def test_hand_members_are_declared_not_defined(self):
        classes, _, types = load("class Thing = com/x/Thing\nodd | ()I | int odd() | hand\n")
        lib = bindgen.Library("test", "", "F", "A.h")
        header = bindgen.write_class_header(classes[0], lib, types, "t")
        source = bindgen.write_class_source(classes[0], lib, types, "t")
        self.assertIn("int odd();", header)
        self.assertIn("static constexpr int kOdd = 0;", header)
        self.assertNotIn("Thing::odd()", source)
        self.assertIn("int Thing_odd(Thing* object) noexcept", source)

    def test_copyback_members_pass_their_value_arrays_filled(self):
        classes, _, types = load("class Thing = com/x/Thing\n"
                                 "read | (Ljava/lang/String;[BI)I | int read(JString& name, CharArray& buffer, int count) | copyback\n"
                                 "peek | ([B)I | int peek(CharArray& buffer)\n")
        source = bindgen.write_class_source(classes[0], bindgen.Library("t", "", "F", "A.h"), types, "t")
        self.assertIn("binding().method(0), name, bvx::filled(buffer), count);", source)
        self.assertIn("binding().method(1), buffer);", source)
        with self.assertRaises(bindgen.BindError) as caught:
            load("class Thing = com/x/Thing\nsize | (I)I | int size(int n) | copyback\n")
        self.assertIn("needs a value-array argument", str(caught.exception))

    def test_instance_members_call_through_the_checking_helper_and_statics_do_not(self):
        classes, _, types = load("""
            class Color = com/x/Color
            getX         | ()D  | double getX()
            static names | ()I  | int names()
            """)
        source = bindgen.write_class_source(classes[0], bindgen.Library("t", "", "F", "A.h"), types, "t")
        self.assertIn("return bvx::call<double>(*this, binding().method(0));", source)
        self.assertIn("return bvx::callStatic<int>(*this, binding().method(1));", source)

    def test_every_flat_function_checks_its_object_before_a_member_of_the_class_runs(self):
        # Through a receiver, which checks the handle's class: static members, results and the copy too.
        classes, _, types = load("""
            class Thing = com/x/Thing
            <init>       | ()V  | Thing()
            <copy>       | -    | Thing(Thing& source)
            clear        | ()V  | void clear()
            static names | ()I  | int names()
            name         | ()Ljava/lang/String; | JString name()
            """)
        source = bindgen.write_class_source(classes[0], bindgen.Library("t", "", "F", "A.h"), types, "t")
        self.assertIn("bvx::flat::run(bvx::flat::receiver(object), [&](Thing& o) { o.clear(); });", source)
        self.assertIn("return bvx::flat::call<int>(bvx::flat::receiver(object), [&](Thing& o) { return o.names(); });",
                      source)
        self.assertIn("bvx::flat::result(bvx::flat::receiver(object), result, [&](Thing& o) { return o.name(); });",
                      source)
        self.assertIn("auto from = bvx::flat::receiver(source);", source)
        self.assertIn("void Thing_Destroy(Thing* object) noexcept { bvx::flat::destroyWrapper(object); }", source)
        self.assertNotIn("(object, [&]", source)

    def test_double_constants_are_read_as_doubles(self):
        classes, _, types = load("class Physics = com/x/Physics\nfield SPEED | D\n")
        lib = bindgen.Library("t", "", "F", "A.h")
        self.assertIn("double SPEED = 0;", bindgen.write_class_header(classes[0], lib, types, "t"))
        self.assertIn("SPEED = binding().doubleField(env, callLayer(), 0);",
                      bindgen.write_class_source(classes[0], lib, types, "t"))
        self.assertIn("public static final double SPEED", bindgen.write_java_stub(classes[0], types, "t"))

    def test_java_stubs_record_an_object_array_as_one_argument(self):
        classes, _, types = load("class Tool = com/x/Tool stub\n"
                                 "static main | ([Ljava/lang/String;)V | void main(JStringArray& args)\n")
        stub = bindgen.write_java_stub(classes[0], types, "t")
        self.assertIn('Standin.record(Tool.class, "main", "([Ljava/lang/String;)V", (Object) a0);', stub)

    def test_java_stubs_follow_the_class_kind(self):
        classes, _, types = load("""
            class Base = com/x/Base abstract stub
            <init> | ()V | -
            class Leaf : Base = com/x/Leaf stub
            field LIMIT | I
            <init> | (I)V | Leaf(int n)
            value  | ()D | double value()
            class Port = com/x/Port interface stub
            read   | ([B)I | int read(CharArray& buffer)
            static open | ()Lcom/x/Port; | Port open()
            """)
        base, leaf, port = (bindgen.write_java_stub(c, types, "t") for c in classes)
        self.assertIn("public abstract class Base {", base)
        self.assertIn("public class Leaf extends com.x.Base {", leaf)
        self.assertIn("public static final int LIMIT", leaf)
        self.assertIn("protected Leaf() {", leaf)  # for subclasses: the Java class has no ()V constructor
        self.assertIn("public interface Port {", port)
        self.assertIn("    int read(byte[] a0);", port)
        self.assertIn("public static com.x.Port open()", port)

    def test_java_stubs_override_deprecated_object_methods_on_purpose(self):
        classes, _, types = load("class Writer = com/x/Writer stub\n"
                                 "finalize | ()V | void finalize()\n"
                                 "close    | ()V | void close()\n")
        stub = bindgen.write_java_stub(classes[0], types, "t")
        self.assertIn('    @SuppressWarnings("deprecation")\n    public void finalize() {', stub)
        self.assertEqual(stub.count("@SuppressWarnings"), 1)

    def test_java_stubs_implement_the_interfaces_named(self):
        classes, _, types = load("""
            class Port = com/x/Port interface stub
            read   | ()I | int read()
            class Lamp = com/x/Lamp interface stub
            class SerialPort = com/x/SerialPort stub implements=Port,Lamp
            read   | ()I | int read()
            """)
        self.assertEqual(classes[2].implements, ["Port", "Lamp"])
        self.assertIn("public class SerialPort implements com.x.Port, com.x.Lamp {",
                      bindgen.write_java_stub(classes[2], types, "t"))
        for text, fragment in [("class Lamp = com/x/Lamp interface stub implements=Port\n", "implements nothing"),
                               ("class Bulb = com/x/Bulb stub implements=Lamp\n", "unknown classes ['Lamp']")]:
            with self.assertRaises(bindgen.BindError) as caught:
                load(text, extra="class Port = com/x/Port interface stub\n")
            self.assertIn(fragment, str(caught.exception))


class RowGroupsAndPlatforms(unittest.TestCase):
    GROUP = """
        group Common
           first  | ()V | void first()
           second | ()I | int second()
           third  | (I)V | void third(int n)
        """

    def test_a_class_takes_group_rows_by_name_in_its_own_order(self):
        classes, _, _ = load("""
            class Thing = com/x/Thing
            <init> | ()V | Thing()
            use Common third, first
            own    | ()D | double own()
            use Common second
            class Other = com/x/Other
            use Common
            class Ranges = com/x/Ranges
            use Common second..third, first..first
            """, extra=self.GROUP)
        thing, other, ranges = classes
        self.assertEqual([m.java_name for m in thing.members], ["<init>", "third", "first", "own", "second"])
        self.assertEqual([m.index for m in thing.members], [0, 1, 2, 3, 4])
        self.assertEqual(flat_names(other.members), ["Other_first", "Other_second", "Other_third"])
        self.assertEqual([m.java_name for m in ranges.members], ["second", "third", "first"])

    def test_a_name_takes_every_row_of_that_name_and_a_range_runs_to_the_last_one(self):
        group = """
            group Forms
               read   | ([B)V | void read(CharArray& buffer)
               size   | ()I   | int size()
               read   | ()V   | void read()
               close  | ()V   | void close()
               close  | (I)V  | void close(int how)
            """
        classes, _, _ = load("""
            class One = com/x/One
            use Forms read
            class Two = com/x/Two
            use Forms size..close
            """, extra=group)
        one, two = classes
        self.assertEqual([m.signature for m in one.members], ["([B)V", "()V"])
        self.assertEqual([m.signature for m in two.members], ["()I", "()V", "()V", "(I)V"])

    def test_bad_uses_are_refused(self):
        for use, fragment in [("use Common fourth", "has no row 'fourth'"), ("use Missing", "unknown row group"),
                              ("use Common first..fourth", "has no row 'fourth'"),
                              ("use Common third..first", "'first' comes before 'third'"),
                              ("use Common 1-2", "not a Java name or a range")]:
            with self.assertRaises(bindgen.BindError) as caught:
                load(f"class Thing = com/x/Thing\n{use}\n", extra=self.GROUP)
            self.assertIn(fragment, str(caught.exception))

    def test_platform_rows_are_bound_on_their_platform_only(self):
        text = """
            class Thing = com/x/Thing
            factors | (B)[D | DoubleArray factors(signed char which) | linux
            factors | ()[D  | DoubleArray factors() | windows
            size    | ()I   | int size()
            """
        for platform, signature in [("linux", "(B)[D"), ("windows", "()[D")]:
            classes, _, _ = load(text, platform=platform)
            self.assertEqual(list(zip([m.signature for m in classes[0].members], flat_names(classes[0].members))),
                             [(signature, "Thing_factors"), ("()I", "Thing_size")])

    def test_a_use_may_bind_its_rows_on_one_platform(self):
        group = """
            group Shared
               factors | (B)[D | DoubleArray factors(signed char which) | linux
               factors | ()[D  | DoubleArray factors() | windows
               size    | ()I   | int size()
            """
        text = """
            class Thing = com/x/Thing
            open    | (I)V  | void open(int n) | windows
            use Shared | linux
            """
        linux, _, _ = load(text, extra=group, platform="linux")
        self.assertEqual(list(zip([m.signature for m in linux[0].members], flat_names(linux[0].members))),
                         [("(B)[D", "Thing_factors"), ("()I", "Thing_size")])
        windows, _, _ = load(text, extra=group, platform="windows")
        self.assertEqual(flat_names(windows[0].members), ["Thing_open"])
        with self.assertRaises(bindgen.BindError) as caught:
            load("class Thing = com/x/Thing\nuse Shared size | mac\n", extra=group)
        self.assertIn("'mac' is not a platform", str(caught.exception))


class WindowsForms(unittest.TestCase):
    ROWS = """
        class Thing = com/x/Thing
        <init>  | (Z)V  | Thing(unsigned char on)
        isOn    | ()Z   | unsigned char isOn()
        set     | (IZ)V | void set(int bit, unsigned char value)
        set     | (Z)V  | void set(short value)
        flags   | ()[Z  | IntArray flags()
        area    | ()D   | double area()
        size    | (D)I  | int size(double limit)
        array ThingArray of Thing
        array PeakArray of Thing opaque
        """

    def windows(self, short_booleans=True):
        classes, arrays, types = load(self.ROWS, platform="windows")
        if short_booleans:
            bindgen.use_short_booleans(classes)
        lib = bindgen.Library("test", "API", "FLAT", "Api.h")
        lib.stdcall_twins = True
        return classes, arrays, types, lib

    def test_a_short_may_stand_for_a_boolean_and_crosses_as_one(self):
        classes, _, types = load("class Thing = com/x/Thing\nisOn | ()Z | short isOn()\n"
                                 "set | (Z)V | void set(short value)\n<init> | (Z)V | Thing(short on)\n")
        source = bindgen.write_class_source(classes[0], bindgen.Library("t", "", "F", "A.h"), types, "t")
        self.assertIn("return bvx::call<bvx::ShortBoolean>(*this, binding().method(0));", source)
        self.assertIn("bvx::call<void>(*this, binding().method(1), bvx::ShortBoolean{value});", source)
        self.assertIn("binding().method(2), bvx::ShortBoolean{on});", source)

    def test_the_windows_libraries_take_booleans_as_short(self):
        classes, _, _, _ = self.windows()
        members = {m.flat.name: m for m in classes[0].members}
        self.assertEqual([p.type for p in members["Thing_Create_1"].params], ["short"])
        self.assertEqual(members["Thing_isOn"].result, "short")
        self.assertEqual([p.type for p in members["Thing_set"].params], ["int", "short"])
        self.assertEqual(members["Thing_flags"].result, "ShortArray")
        self.assertEqual(bindgen.result_helper_type(members["Thing_flags"]), "bvx::BooleanArray")
        untouched, _, _, _ = self.windows(short_booleans=False)
        self.assertEqual(untouched[0].members[1].result, "unsigned char")

    def test_every_flat_function_of_a_class_has_a_stdcall_twin(self):
        classes, arrays, types, lib = self.windows()
        header = bindgen.write_flat_header(lib, classes, arrays, [])
        twin = "TWIN {} BVX_STDCALL {}({}) BVX_NOEXCEPT;"
        self.assertIn(twin.format("Thing*", "Thing_Create_stdcall", "void"), header)
        self.assertIn(twin.format("Thing*", "Thing_Create_stdcall_1", "short on"), header)
        self.assertIn(twin.format("void", "Thing_Destroy_stdcall", "Thing* object"), header)
        self.assertIn(twin.format("void", "Thing_set_stdcall", "Thing* object, int bit, short value"), header)
        self.assertIn(twin.format("void", "Thing_set_stdcall_1", "Thing* object, short value"), header)
        self.assertIn(twin.format("void", "Thing_flags_stdcall", "Thing* object, ShortArray* result"), header)
        self.assertEqual(header.count("BVX_STDCALL "), 9)  # the arrays have none
        source = bindgen.write_class_source(classes[0], lib, types, "t")
        self.assertIn("int BVX_STDCALL Thing_size_stdcall(Thing* object, double limit) noexcept "
                      "{ return Thing_size(object, limit); }", source)
        self.assertIn("void BVX_STDCALL Thing_flags_stdcall(Thing* object, ShortArray* result) "
                      "noexcept { Thing_flags(object, result); }", source)
        self.assertIn("Thing* BVX_STDCALL Thing_Create_stdcall_1(short on) noexcept { return Thing_Create_1(on); }",
                      source)
        # Without arguments the two conventions are one: the twin is its sibling's second name.
        self.assertIn('Thing* BVX_STDCALL Thing_Create_stdcall() noexcept __attribute__((alias("Thing_Create")));',
                      source)
        self.assertEqual(source.count("__attribute__((alias("), 1)
        linux, _, linux_types = load(self.ROWS)
        plain = bindgen.Library("test", "API", "FLAT", "Api.h")
        self.assertNotIn("stdcall", bindgen.write_flat_header(plain, linux, [], []))
        self.assertNotIn("stdcall", bindgen.write_class_source(linux[0], plain, linux_types, "t"))

    def test_opaque_arrays_take_their_elements_as_void_pointers(self):
        _, arrays, types, lib = self.windows()
        typed, opaque = arrays
        self.assertIn("ThingArray* ThingArray_Create_1(Thing** elements, int count)", bindgen.array_flat_declarations(typed))
        declarations = bindgen.array_flat_declarations(opaque)
        self.assertIn("PeakArray* PeakArray_Create_1(void** elements, int count)", declarations)
        self.assertIn("void PeakArray_setObjects(PeakArray* array, void** elements, int count)", declarations)
        self.assertIn("int PeakArray_copyObjectsInto(PeakArray* array, Thing** out, int count)", declarations)
        source = bindgen.write_array_source(opaque, lib, "t")
        self.assertIn("createArray<PeakArray>(reinterpret_cast<Thing**>(elements), count)", source)

    def test_twins_put_stdcall_after_the_class_and_member_and_before_the_number(self):
        # A member's own name may end in a number ("geto2_IO_0"): that is no overload number.
        classes, _, types = load("""
            class Thing = com/x/Thing
            <init>     | ()V  | Thing()
            <init>     | (I)V | Thing(int n)
            get        | ()I  | int get()
            get        | (I)I | int get(int n)
            geto2_IO_0 | ()D  | double geto2_IO_0()
            geto2_IO_0 | (I)D | double geto2_IO_0(int n)
            getO2      | ()D  | double getO2()
            getO2      | (I)D | double getO2(int n)
            put        | (I)V | void put(int n) | number=3
            """, platform="windows")
        table = [("Thing_Create", "Thing_Create_stdcall"),
                 ("Thing_Destroy", "Thing_Destroy_stdcall"),
                 ("Thing_Create_1", "Thing_Create_stdcall_1"),
                 ("Thing_get", "Thing_get_stdcall"),
                 ("Thing_get_1", "Thing_get_stdcall_1"),
                 ("Thing_geto2_IO_0", "Thing_geto2_IO_0_stdcall"),
                 ("Thing_geto2_IO_0_1", "Thing_geto2_IO_0_stdcall_1"),
                 ("Thing_getO2", "Thing_getO2_stdcall"),
                 ("Thing_getO2_1", "Thing_getO2_stdcall_1"),
                 ("Thing_put_3", "Thing_put_stdcall_3")]
        self.assertEqual([(flat.name, flat.twin) for _, flat, _ in bindgen.flat_functions(classes[0])], table)
        lib = bindgen.Library("test", "API", "FLAT", "Api.h")
        lib.stdcall_twins = True
        header = bindgen.write_flat_header(lib, classes, [], [])
        source = bindgen.write_class_source(classes[0], lib, types, "t")
        self.assertIn("TWIN double BVX_STDCALL Thing_geto2_IO_0_stdcall(Thing* object) BVX_NOEXCEPT;", header)
        self.assertIn("TWIN double BVX_STDCALL Thing_geto2_IO_0_stdcall_1(Thing* object, int n) BVX_NOEXCEPT;",
                      header)
        self.assertIn("double BVX_STDCALL Thing_geto2_IO_0_stdcall(Thing* object) noexcept "
                      "{ return Thing_geto2_IO_0(object); }", source)
        self.assertIn("double BVX_STDCALL Thing_geto2_IO_0_stdcall_1(Thing* object, int n) noexcept "
                      "{ return Thing_geto2_IO_0_1(object, n); }", source)
        self.assertIn("void BVX_STDCALL Thing_put_stdcall_3(Thing* object, int n) noexcept { Thing_put_3(object, n); }",
                      source)


if __name__ == "__main__":
    unittest.main()
