// The runtime's strings and the value arrays that have stdcall twins, through their cdecl functions
// and through the twins: one table of cases, run against both function sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ValuesFlat.h"

namespace {

// The eight flat functions of a value array of T, in one of its two conventions (a twin is
// reached through a plain function that calls it, so both sets have one type).
template <class Array, class T>
struct ArrayApi {
    // Names the convention in failure traces. The macro below makes it from its suffix argument,
    // so it is empty for the cdecl set.
    std::string convention;
    Array* (*create)();
    Array* (*create1)(const T*, int);
    void (*destroy)(Array*);
    void (*setValues)(Array*, const T*, int);
    T* (*getValues)(Array*);
    T (*getElementAt)(Array*, int);
    int (*copyValues)(Array*, T*, int);
    int (*getLength)(Array*);
};

// Fills an ArrayApi by position, so the lambdas must stay in the order of its fields. None
// captures anything, so each converts to a plain function pointer, and the compiler emits the
// right call for the function named inside it. With DoubleArray, Double and _stdcall, the fifth
// entry after the name calls DoubleArray_getDoubleValues_stdcall.
#define BVX_ARRAY_API(Class, Word, T, suffix, numbered)                                             \
    ArrayApi<Class, T> {                                                                            \
        #suffix, [] { return Class##_Create##suffix(); },                                           \
            [](const T* v, int n) { return Class##_Create_1##numbered(v, n); },                     \
            [](Class* a) { Class##_Destroy##suffix(a); },                                           \
            [](Class* a, const T* v, int n) { Class##_set##Word##Values##suffix(a, v, n); },         \
            [](Class* a) { return Class##_get##Word##Values##suffix(a); },                           \
            [](Class* a, int i) { return Class##_getElementAt##suffix(a, i); },                      \
            [](Class* a, T* d, int m) { return Class##_copy##Word##Values##suffix(a, d, m); },       \
            [](Class* a) { return Class##_getLength##suffix(a); }                                    \
    }

// The numbered constructor's twin carries "_stdcall" after the number.
const ArrayApi<DoubleArray, double> kDoubleApis[] = {BVX_ARRAY_API(DoubleArray, Double, double, , ),
                                                     BVX_ARRAY_API(DoubleArray, Double, double, _stdcall, _stdcall)};
const ArrayApi<FloatArray, float> kFloatApis[] = {BVX_ARRAY_API(FloatArray, Float, float, , ),
                                                  BVX_ARRAY_API(FloatArray, Float, float, _stdcall, _stdcall)};

// One case: the values an array is made from, and what a read of `index` and a copy of at most
// `maximum` values give.
struct Case {
    // Held as double for both element types; runCases converts them to T.
    std::vector<double> values;
    int index;
    double element;
    int maximum;
    int copied;
};

// An index of 3 or -1 on three values lies outside and reads 0.0. The copied count is the smaller
// of length and maximum, and 0 for a negative maximum: 3 values with maximum 5 give 3, with
// maximum 2 give 2. The numbers are exact in float too, so the comparisons need no tolerance.
const Case kCases[] = {
    {{1.5, -2.5, 3.25}, 1, -2.5, 5, 3},  {{1.5, -2.5, 3.25}, 2, 3.25, 2, 2},
    {{1.5, -2.5, 3.25}, 3, 0.0, 0, 0},   {{1.5, -2.5, 3.25}, -1, 0.0, -1, 0},
    {{7.0}, 0, 7.0, 1, 1},               {{}, 0, 0.0, 4, 0},
};

// Must return void, because ASSERT_NE leaves by a plain return. That ends this run alone; the
// calling test goes on to its next function set.
template <class Array, class T>
void runCases(const ArrayApi<Array, T>& api) {
    SCOPED_TRACE(api.convention.empty() ? "cdecl" : api.convention);
    for (const Case& c : kCases) {
        std::vector<T> values(c.values.begin(), c.values.end());
        const int n = static_cast<int>(values.size());
        Array* a = api.create1(values.data(), n);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(api.getLength(a), n);
        EXPECT_EQ(api.getElementAt(a, c.index), static_cast<T>(c.element)) << "index " << c.index;
        // Six slots, one more than the largest maximum in the table, filled with a 9 that no case
        // contains, so a write past the copied count shows. For maximum 2 the buffer should end as
        // 1.5, -2.5, 9, 9, 9, 9. A case with a larger maximum needs a larger buffer.
        std::vector<T> out(6, T(9));
        EXPECT_EQ(api.copyValues(a, out.data(), c.maximum), c.copied) << "maximum " << c.maximum;
        // values[i] is read just for i below the copied count, which keeps the index inside the
        // shorter vector.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], i < c.copied ? values[i] : T(9)) << i;
        // Without values both pointers may be null, and the inequality would then fail for no
        // reason.
        if (n > 0) {
            EXPECT_NE(api.getValues(a), values.data());  // the array keeps a copy
        }

        const T replacement[2] = {T(-1), T(0.5)};
        // The same object shrinks from three values or grows from one or none. The pointer is
        // fetched again after the change, not kept from before.
        api.setValues(a, replacement, 2);
        EXPECT_EQ(api.getLength(a), 2);
        EXPECT_EQ(api.getValues(a)[1], T(0.5));
        // A count of 0 empties the array even though the pointer is not null.
        api.setValues(a, replacement, 0);
        EXPECT_EQ(api.getLength(a), 0);
        api.destroy(a);
    }
    Array* empty = api.create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(api.getLength(empty), 0);
    EXPECT_EQ(api.getValues(empty), nullptr);
    api.destroy(empty);
}

TEST(ValueTwins, DoubleArrayTableThroughBothConventions) {
    for (const auto& api : kDoubleApis) runCases(api);
}

TEST(ValueTwins, FloatArrayTableThroughBothConventions) {
    for (const auto& api : kFloatApis) runCases(api);
}

// Creation, reading and release cross the conventions in both directions, so an object must not
// depend on which set made it.
TEST(ValueTwins, ArraysOfOneConventionAreFreedByTheOther) {
    const double values[2] = {3.0, 4.0};
    DoubleArray* a = DoubleArray_Create_1_stdcall(values, 2);
    EXPECT_EQ(DoubleArray_getElementAt(a, 1), 4.0);
    DoubleArray_Destroy(a);
    FloatArray* f = FloatArray_Create();
    EXPECT_EQ(FloatArray_getLength_stdcall(f), 0);
    FloatArray_Destroy_stdcall(f);
}

TEST(ValueTwins, JStringThroughBothConventions) {
    struct {
        const char* text;
        // Counted in bytes, not characters: the last text has five letters, but its second takes
        // two bytes in UTF-8, giving 6.
        int length;
    } texts[] = {{"abc", 3}, {"", 0}, {"K\xc3\xa4lte", 6}};
    for (auto& t : texts) {
        JString* s = JString_Create_stdcall();
        ASSERT_NE(s, nullptr);
        // A new string answers null, which differs from the empty text set in the second case:
        // EXPECT_STREQ tells null from "".
        EXPECT_EQ(JString_getASCII_stdcall(s), nullptr);
        JString_setASCII_stdcall(s, t.text);
        EXPECT_STREQ(JString_getASCII(s), t.text);
        EXPECT_EQ(JString_getLength_stdcall(s), t.length);
        EXPECT_EQ(JString_getLength(s), t.length);
        JString_setASCII(s, "x");
        EXPECT_STREQ(JString_getASCII_stdcall(s), "x");
        JString_Destroy_stdcall(s);
    }
}

TEST(ValueTwins, NullObjectsGiveDefaultsThroughTheTwins) {
    // The 9 must survive the copy from a null array, which shows that the buffer was left alone.
    double d[1] = {9};
    EXPECT_EQ(DoubleArray_getLength_stdcall(nullptr), 0);
    EXPECT_EQ(DoubleArray_getDoubleValues_stdcall(nullptr), nullptr);
    EXPECT_EQ(DoubleArray_getElementAt_stdcall(nullptr, 0), 0.0);
    EXPECT_EQ(DoubleArray_copyDoubleValues_stdcall(nullptr, d, 1), 0);
    EXPECT_EQ(d[0], 9.0);
    // Calls without a result, here and below, pass by returning at all.
    DoubleArray_setDoubleValues_stdcall(nullptr, d, 1);
    DoubleArray_Destroy_stdcall(nullptr);
    EXPECT_EQ(FloatArray_getElementAt_stdcall(nullptr, 3), 0.0f);
    FloatArray_Destroy_stdcall(nullptr);
    EXPECT_EQ(JString_getASCII_stdcall(nullptr), nullptr);
    EXPECT_EQ(JString_getLength_stdcall(nullptr), 0);
    JString_setASCII_stdcall(nullptr, "x");
    JString_Destroy_stdcall(nullptr);
    // A DoubleArray made from a null block is empty, whatever the count.
    DoubleArray* a = DoubleArray_Create_1_stdcall(nullptr, 4);
    EXPECT_EQ(DoubleArray_getLength(a), 0);
    DoubleArray_Destroy(a);
}

}  // namespace
