// The flat functions of the strings and value arrays: counts, ranges and null pointers.

#include <gtest/gtest.h>

#include "ValuesFlat.h"

namespace {

TEST(ValuesFlat, JStringRoundTrip) {
    JString* s = JString_Create();
    ASSERT_NE(s, nullptr);
    // A new string has no text at all, which is distinct from the empty text set further down.
    EXPECT_EQ(JString_getASCII(s), nullptr);
    JString_setASCII(s, "abc");
    EXPECT_STREQ(JString_getASCII(s), "abc");
    EXPECT_EQ(JString_getLength(s), 3);
    JString_setASCII(s, "");
    EXPECT_STREQ(JString_getASCII(s), "");
    JString_Destroy(s);
}

struct CopyCase {
    int maximum;
    int expectedCopied;
};

// Each CopyCase runs as a test of its own, so a failure names the maximum that caused it.
class DoubleArrayCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(DoubleArrayCopy, CopiesTheSmallerOfMaximumAndCount) {
    const double values[3] = {1.5, -2.5, 3.25};
    DoubleArray* a = DoubleArray_Create_1(values, 3);
    // The nines mark untouched slots. No element of values is 9, so the loop below can tell a
    // copied slot from one that was left alone, and it also notices a write beyond the returned
    // count.
    double out[5] = {9, 9, 9, 9, 9};
    int copied = DoubleArray_copyDoubleValues(a, out, GetParam().maximum);
    EXPECT_EQ(copied, GetParam().expectedCopied);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], i < copied ? values[i] : 9.0) << i;
    DoubleArray_Destroy(a);
}

// The cases lie on both sides of each limit: above, at and below the count of 3, then 1, 0 and a
// negative maximum.
INSTANTIATE_TEST_SUITE_P(Maximum, DoubleArrayCopy,
                         ::testing::Values(CopyCase{5, 3}, CopyCase{3, 3}, CopyCase{2, 2}, CopyCase{1, 1},
                                           CopyCase{0, 0}, CopyCase{-1, 0}));

TEST(ValuesFlat, ElementAtOutsideTheArrayIsZero) {
    const double d[2] = {4.0, 5.0};
    DoubleArray* da = DoubleArray_Create_1(d, 2);
    const int i[2] = {-4, 7};
    IntArray* ia = IntArray_Create_1(i, 2);
    const char c[1] = {-7};
    CharArray* ca = CharArray_Create_1(c, 1);
    const int32_t l[1] = {-9};
    LongArray* la = LongArray_Create_1(l, 1);
    const float f[1] = {0.5f};
    FloatArray* fa = FloatArray_Create_1(f, 1);
    // The value lies near the lower end of a 16-bit short, so a narrower type on the way through
    // would change it.
    const short s[1] = {-32767};
    ShortArray* sa = ShortArray_Create_1(s, 1);

    // One table serves both two-element arrays: d is what the double array gives at the index and
    // i what the int array gives. Indexes -1 and 2 are the nearest ones outside.
    struct {
        int index;
        double d;
        int i;
    } cases[] = {{-1, 0.0, 0}, {0, 4.0, -4}, {1, 5.0, 7}, {2, 0.0, 0}, {1000, 0.0, 0}};
    for (auto& k : cases) {
        EXPECT_EQ(DoubleArray_getElementAt(da, k.index), k.d) << k.index;
        EXPECT_EQ(IntArray_getElementAt(ia, k.index), k.i) << k.index;
    }
    EXPECT_EQ(CharArray_getElementAt(ca, 0), -7);
    EXPECT_EQ(CharArray_getElementAt(ca, 1), 0);
    EXPECT_EQ(LongArray_getElementAt(la, 0), -9);
    EXPECT_EQ(FloatArray_getElementAt(fa, 0), 0.5f);
    EXPECT_EQ(ShortArray_getElementAt(sa, 0), -32767);
    EXPECT_EQ(ShortArray_getElementAt(sa, -1), 0);

    DoubleArray_Destroy(da);
    IntArray_Destroy(ia);
    CharArray_Destroy(ca);
    LongArray_Destroy(la);
    FloatArray_Destroy(fa);
    ShortArray_Destroy(sa);
}

TEST(ValuesFlat, SetValuesReplacesAndCountZeroEmpties) {
    ShortArray* a = ShortArray_Create();
    // An array that was never filled hands out null, just as it does again after being emptied
    // below.
    EXPECT_EQ(ShortArray_getShortValues(a), nullptr);
    const short v[3] = {1, 0, 1};
    ShortArray_setShortValues(a, v, 3);
    EXPECT_EQ(ShortArray_getLength(a), 3);
    // The pointer v is valid here, so it is the count of 0 alone that empties the array.
    ShortArray_setShortValues(a, v, 0);
    EXPECT_EQ(ShortArray_getLength(a), 0);
    EXPECT_EQ(ShortArray_getShortValues(a), nullptr);
    ShortArray_Destroy(a);
}

TEST(ValuesFlat, JStringArrayKeepsDeepCopies) {
    JString* a = JString_Create();
    JString* b = JString_Create();
    JString_setASCII(a, "alpha");
    JString_setASCII(b, "beta");
    // The null entry keeps its place: the array has three elements, and index 2 is still inside
    // it.
    JString* strings[3] = {a, b, nullptr};
    JStringArray* arr = JStringArray_Create_1(strings, 3);
    // Both sources are destroyed before the first read, so the texts checked below have to be the
    // array's own copies.
    JString_Destroy(a);
    JString_Destroy(b);

    ASSERT_EQ(JStringArray_getLength(arr), 3);
    JString* out = JString_Create();
    // The same out object is used for all reads. It holds "beta" after this one, so the null text
    // expected next shows that the old text is replaced.
    JStringArray_getElementAt(arr, 1, out);
    EXPECT_STREQ(JString_getASCII(out), "beta");
    JStringArray_getElementAt(arr, 2, out);  // a null pointer stood for a string without text
    EXPECT_EQ(JString_getASCII(out), nullptr);
    JStringArray_getElementAt(arr, 3, out);
    EXPECT_EQ(JString_getASCII(out), nullptr);

    // The first two pointers in strings are dangling by now. That is harmless with a count of 0,
    // because copyStrings returns before it looks at an entry.
    JStringArray_setObjects(arr, strings, 0);
    EXPECT_EQ(JStringArray_getLength(arr), 0);
    JString_Destroy(out);
    JStringArray_Destroy(arr);
}

TEST(ValuesFlat, ArrayOfObjectsCopiesPointersOut) {
    // The integers need no values, since only their addresses are stored and compared.
    int x, y, z;
    void* block[3] = {&x, &y, &z};
    ArrayOfObjects* a = ArrayOfObjects_Create_1(block, 3);
    void* out[2] = {nullptr, nullptr};
    // Two of the three pointers fit, and they arrive in order from the front.
    EXPECT_EQ(ArrayOfObjects_copyArrayOfObjectsValues(a, out, 2), 2);
    EXPECT_EQ(out[0], &x);
    EXPECT_EQ(out[1], &y);
    EXPECT_EQ(ArrayOfObjects_copyArrayOfObjectsValues(a, out, 0), 0);
    // The address differs from the caller's block, so the array holds its own list.
    EXPECT_NE(ArrayOfObjects_getObjects(a), static_cast<void*>(block));
    ArrayOfObjects_setObjects(a, block, 1);
    EXPECT_EQ(ArrayOfObjects_getLength(a), 1);
    ArrayOfObjects_Destroy(a);
}

TEST(ValuesFlat, ArrayOfArraysFreesNothing) {
    DoubleArray* arrays = DoubleArray_Create();
    // The header only declares both classes, so the compiler sees no relation between them here
    // and a static_cast would not compile. The pointer is only stored and compared in this test.
    ArrayOfArrays* a = ArrayOfArrays_Create_1(reinterpret_cast<AbstractArray*>(arrays), 1);
    EXPECT_EQ(ArrayOfArrays_getLength(a), 1);
    EXPECT_EQ(ArrayOfArrays_getArrays(a), reinterpret_cast<AbstractArray*>(arrays));
    // Frees the wrapper alone; arrays has to be destroyed separately at the end.
    ArrayOfArrays_Destroy(a);
    EXPECT_EQ(DoubleArray_getLength(arrays), 0);  // still usable
    DoubleArray_Destroy(arrays);
}

TEST(ValuesFlat, NullObjectPointersAreNoOpsReturningDefaults) {
    JString_Destroy(nullptr);
    JString_setASCII(nullptr, "x");
    EXPECT_EQ(JString_getASCII(nullptr), nullptr);
    EXPECT_EQ(JString_getLength(nullptr), 0);

    double d[1] = {1};
    DoubleArray_Destroy(nullptr);
    DoubleArray_setDoubleValues(nullptr, d, 1);
    EXPECT_EQ(DoubleArray_getDoubleValues(nullptr), nullptr);
    EXPECT_EQ(DoubleArray_getElementAt(nullptr, 0), 0.0);
    // A null array gives 0 even though the destination is valid.
    EXPECT_EQ(DoubleArray_copyDoubleValues(nullptr, d, 1), 0);
    EXPECT_EQ(DoubleArray_getLength(nullptr), 0);
    EXPECT_EQ(IntArray_getLength(nullptr), 0);
    EXPECT_EQ(LongArray_getLongValues(nullptr), nullptr);
    // Array and destination are both null here; the array is tested first, and the result is again
    // 0.
    EXPECT_EQ(FloatArray_copyFloatValues(nullptr, nullptr, 3), 0);
    EXPECT_EQ(ShortArray_getElementAt(nullptr, 0), 0);
    CharArray_Destroy(nullptr);

    JStringArray_Destroy(nullptr);
    // The count of 2 comes with a null strings pointer, which must not be read either.
    JStringArray_setObjects(nullptr, nullptr, 2);
    JStringArray_getElementAt(nullptr, 0, nullptr);
    EXPECT_EQ(JStringArray_getLength(nullptr), 0);
    ArrayOfObjects_Destroy(nullptr);
    EXPECT_EQ(ArrayOfObjects_getObjects(nullptr), nullptr);
    EXPECT_EQ(ArrayOfObjects_copyArrayOfObjectsValues(nullptr, nullptr, 1), 0);
    ArrayOfArrays_Destroy(nullptr);
    EXPECT_EQ(ArrayOfArrays_getArrays(nullptr), nullptr);
    EXPECT_EQ(ArrayOfArrays_getLength(nullptr), 0);

    // A null destination or result object is refused the same way.
    DoubleArray* a = DoubleArray_Create_1(d, 1);
    EXPECT_EQ(DoubleArray_copyDoubleValues(a, nullptr, 1), 0);
    DoubleArray_Destroy(a);
    JStringArray* s = JStringArray_Create();
    // The array is valid this time, so it is the null result object that makes the call do
    // nothing.
    JStringArray_getElementAt(s, 0, nullptr);
    JStringArray_Destroy(s);
}

}  // namespace
