// Every kind of value that crosses the bridge, through the C++ members and through the flat
// functions, with values that catch slips of width and sign.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "JavaInspector.h"
#include "Probe.h"
#include "ProbeArray.h"
#include "ValuesForTests.h"
#include "probe_flat.h"

namespace {

using bvx::testing::jstring;
using bvx::testing::text;
using bvx::testing::values;

// A new Probe is made for each test, so no state carries over from one test to the next.
struct ConversionTest : ::testing::Test {
    Probe probe{7};
};

// Java formats what it received, so a slip on the way in shows in the text. The short 0x8001 is
// 32769 - 65536 = -32767; read as unsigned it would print 32769. The boolean bytes 2 and 255 must
// both arrive as true.
TEST_F(ConversionTest, ScalarArgumentsReachJavaWithTheirWidthAndSign) {
    struct Row {
        unsigned char z;
        signed char b;
        short s;
        int i;
        long long j;
        float f;
        double d;
        const char* seenByJava;
    } table[] = {
        {2, -7, static_cast<short>(0x8001), -123456789, (1LL << 32) + 5, -1.5f, 2.25,
         "true -7 -32767 -123456789 4294967301 -1.5 2.25"},
        {255, 127, 32767, INT_MIN, -(1LL << 40), 3.0e38f, -1e-300,
         "true 127 32767 -2147483648 -1099511627776 3.0E38 -1.0E-300"},
        {0, -128, -1, INT_MAX, LLONG_MIN, 0.0f, 0.0, "false -128 -1 2147483647 -9223372036854775808 0.0 0.0"},
    };
    for (auto& r : table) {
        EXPECT_EQ(text(probe.describe(r.z, r.b, r.s, r.i, r.j, r.f, r.d)), r.seenByJava);
        // Flat functions write a string result into a JString that the caller creates beforehand
        // and destroys afterwards.
        JString* out = JString_Create();
        Probe_describe(&probe, r.z, r.b, r.s, r.i, r.j, r.f, r.d, out);
        EXPECT_EQ(text(*out), r.seenByJava);
        JString_Destroy(out);
    }
}

TEST_F(ConversionTest, ScalarResultsComeBackUnchanged) {
    for (unsigned char z : {0, 1, 2, 255}) {
        // The result is normalized: 2 and 255 go in, 1 comes back.
        EXPECT_EQ(probe.echoBoolean(z), z ? 1 : 0) << int(z);
        EXPECT_EQ(Probe_echoBoolean(&probe, z), z ? 1 : 0) << int(z);
    }
    // The 16-bit form of a boolean (the Windows builds' form): any nonzero value is true.
    for (short z : {0, 1, 2, -1, 256, -32768}) {
        // 256 and -32768 have a low byte of zero, so a conversion that cut the value to 8 bits
        // before testing it would answer false.
        EXPECT_EQ(probe.echoShortBoolean(z), z ? 1 : 0) << z;
        EXPECT_EQ(Probe_echoShortBoolean(&probe, z), z ? 1 : 0) << z;
    }
    for (signed char b : {-7, -128, 127}) {
        EXPECT_EQ(probe.echoByte(b), b);
        EXPECT_EQ(Probe_echoByte(&probe, b), b);
    }
    for (short s : {static_cast<short>(0x8001), static_cast<short>(-1), static_cast<short>(32767)}) {
        EXPECT_EQ(probe.echoShort(s), s);
        EXPECT_EQ(Probe_echoShort(&probe, s), s);
    }
    for (int i : {-1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(probe.echoInt(i), i);
        EXPECT_EQ(Probe_echoInt(&probe, i), i);
    }
    // Cut to 32 bits, (1LL << 32) + 5 would come back as 5 and -(1LL << 40) as 0.
    for (long long j : {(1LL << 32) + 5, -(1LL << 40), LLONG_MAX}) {
        EXPECT_EQ(probe.echoLong(j), j);
        EXPECT_EQ(Probe_echoLong(&probe, j), j);
    }
    // Exact comparison is right here because nothing is computed, only passed along. 1e-38f lies
    // below the smallest normal float, so it would also show a flush to zero.
    for (float f : {-1.5f, 3.0e38f, 1e-38f}) {
        EXPECT_EQ(probe.echoFloat(f), f);
        EXPECT_EQ(Probe_echoFloat(&probe, f), f);
    }
    // Both values are out of float's range: a detour through float would turn 1e300 into infinity
    // and -2.5e-300 into zero.
    for (double d : {-2.5e-300, 1e300}) {
        EXPECT_EQ(probe.echoDouble(d), d);
        EXPECT_EQ(Probe_echoDouble(&probe, d), d);
    }
}

// A string never set, an empty one and one with text must stay three different things in both
// directions. The bytes c3 a9 are one character in UTF-8 and must come back as the same two bytes.
TEST_F(ConversionTest, StringsKeepNullEmptyAndBytes) {
    struct Row {
        const char* value;  // null: a string that was never set
        const char* javaKind;
    } table[] = {{nullptr, "null"}, {"", "empty"}, {"zweite \xc3\xa9", "text"}};
    for (auto& r : table) {
        JString s;
        s.setASCII(r.value);
        EXPECT_EQ(text(probe.kindOf(s)), r.javaKind);
        JString echoed = probe.echoString(s);
        // The helper shows a string without text as "<no text>", which keeps it apart from the
        // empty string.
        EXPECT_EQ(text(echoed), r.value ? r.value : "<no text>");

        JString* out = JString_Create();
        Probe_kindOf(&probe, &s, out);
        EXPECT_EQ(text(*out), r.javaKind);
        JString_Destroy(out);
    }
    JString* out = JString_Create();
    Probe_kindOf(&probe, nullptr, out);  // a null pointer crosses as a Java null
    EXPECT_EQ(text(*out), "null");
    JString_Destroy(out);
}

// Each element type makes the trip with negative values or extremes of its range, so both the
// length and the sign of the elements are checked.
TEST_F(ConversionTest, ValueArraysRoundTrip) {
    double d[] = {-1.5, 0.0, 1e300};
    float f[] = {-2.5f, 3.0e38f};
    short s[] = {static_cast<short>(0x8001), 1};
    // Negative chars check that bytes keep their sign in Java, where a byte is signed.
    char c[] = {-7, 127, -128};
    int i[] = {INT_MIN, -1, INT_MAX};
    DoubleArray da(d, 3);
    FloatArray fa(f, 2);
    ShortArray sa(s, 2);
    CharArray ca(c, 3);
    IntArray ia(i, 3);
    auto echoedD = probe.echoDoubles(da);
    auto echoedF = probe.echoFloats(fa);
    auto echoedS = probe.echoShorts(sa);
    auto echoedC = probe.echoBytes(ca);
    auto echoedI = probe.echoInts(ia);
    EXPECT_EQ(values(echoedD), (std::vector<double>(d, d + 3)));
    EXPECT_EQ(values(echoedF), (std::vector<float>(f, f + 2)));
    EXPECT_EQ(values(echoedS), (std::vector<short>(s, s + 2)));
    EXPECT_EQ(values(echoedC), (std::vector<char>(c, c + 3)));
    EXPECT_EQ(values(echoedI), (std::vector<int>(i, i + 3)));

    DoubleArray* out = DoubleArray_Create();
    Probe_echoDoubles(&probe, &da, out);
    ASSERT_EQ(DoubleArray_getLength(out), 3);
    EXPECT_EQ(DoubleArray_getElementAt(out, 2), 1e300);
    // The same result object still holds three elements from the call before, so this also shows
    // that a result replaces the old contents, down to length 0.
    Probe_echoDoubles(&probe, nullptr, out);  // a null pointer crosses as an empty array
    EXPECT_EQ(DoubleArray_getLength(out), 0);
    DoubleArray_Destroy(out);

    DoubleArray empty;
    EXPECT_EQ(probe.echoDoubles(empty).getLength(), 0);
}

TEST_F(ConversionTest, BooleanArraysBecomeShortsOfZeroAndOne) {
    ShortArray b = probe.booleans(5);
    // Java's booleans alternate, starting with true. The extra parentheses are needed because the
    // macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(values(b), (std::vector<short>{1, 0, 1, 0, 1}));
    ShortArray* out = ShortArray_Create();
    Probe_booleans(&probe, 3, out);
    EXPECT_EQ(ShortArray_getLength(out), 3);
    EXPECT_EQ(ShortArray_getElementAt(out, 1), 0);
    ShortArray_Destroy(out);
    EXPECT_EQ(probe.booleans(0).getLength(), 0);
}

TEST_F(ConversionTest, StringArraysKeepEveryElement) {
    // Text, an empty string and a string never set: the last must come back without text and still
    // keep its place, so the length stays 3.
    JString strings[3] = {jstring("a"), jstring(""), JString()};
    JStringArray a(strings, 3);
    JStringArray echoed = probe.echoStrings(a);
    ASSERT_EQ(echoed.getLength(), 3);
    EXPECT_EQ(text(echoed.getElementAt(0)), "a");
    EXPECT_EQ(text(echoed.getElementAt(1)), "");
    EXPECT_EQ(text(echoed.getElementAt(2)), "<no text>");

    JStringArray* out = JStringArray_Create();
    Probe_echoStrings(&probe, &a, out);
    EXPECT_EQ(JStringArray_getLength(out), 3);
    JStringArray_Destroy(out);
    // An array without elements must cross as one of length 0.
    JStringArray none;
    EXPECT_EQ(probe.echoStrings(none).getLength(), 0);
}

TEST_F(ConversionTest, WrappersPassTheirJavaObject) {
    // 99 differs from the 7 of the fixture's probe, so an answer taken from the called object
    // instead of the argument would be noticed.
    Probe other(99);
    Probe echoed = probe.echoProbe(other);
    EXPECT_EQ(echoed.getObject() != nullptr, true);
    EXPECT_EQ(echoed.id(), 99);

    Probe* out = Probe_Create();
    Probe_echoProbe(&probe, &other, out);  // the temporary result is gone; out keeps the object
    EXPECT_EQ(Probe_id(out), 99);
    Probe_echoProbe(&probe, nullptr, out);  // null crosses as a Java null, and gives an unbound result
    // The object with id 99, held since the first call, has to be dropped and not left in place.
    EXPECT_EQ(out->isWrappedObjectNull(), 1);
    Probe_Destroy(out);
}

TEST_F(ConversionTest, WrapperArraysPassAndReturnTheirElements) {
    // Different ids reveal elements that are swapped or repeated.
    Probe elements[2] = {Probe(1), Probe(2)};
    ProbeArray array(elements, 2);
    ProbeArray echoed = probe.echoProbes(array);
    ASSERT_EQ(echoed.getLength(), 2);
    EXPECT_EQ(echoed.getObjects()[0].id(), 1);
    // The second element is read through the other accessor, so direct access and access by index
    // are both covered.
    EXPECT_EQ(echoed.getElementAt(1).id(), 2);

    ProbeArray* out = ProbeArray_Create();
    Probe_echoProbes(&probe, &array, out);
    Probe* first = Probe_Create();
    // The flat form puts the element into a wrapper supplied by the caller, which is destroyed
    // separately from the array.
    ProbeArray_getElementAt(out, 0, first);
    EXPECT_EQ(Probe_id(first), 1);
    Probe_Destroy(first);
    ProbeArray_Destroy(out);

    ProbeArray empty;
    EXPECT_EQ(probe.echoProbes(empty).getLength(), 0);
}

}  // namespace
