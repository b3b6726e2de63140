// The strings and value arrays as C++ classes: ownership, deep copies and the count rules.

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "JStringArray.h"
#include "PointerArrays.h"
#include "ValueArrays.h"

namespace {

TEST(JString, NeverSetAndSetToEmptyDiffer) {
    JString never;
    // Both states report length 0, so only the pointer tells a string that was never set from an
    // empty one.
    EXPECT_EQ(never.getASCII(), nullptr);
    EXPECT_EQ(never.getLength(), 0);

    JString empty;
    empty.setASCII("");
    ASSERT_NE(empty.getASCII(), nullptr);
    EXPECT_STREQ(empty.getASCII(), "");
    EXPECT_EQ(empty.getLength(), 0);

    // Null takes a string that already had a value back to the never-set state.
    empty.setASCII(nullptr);
    EXPECT_EQ(empty.getASCII(), nullptr);
}

TEST(JString, CopiesAreDeepAndKeepTheNoTextState) {
    JString source;
    source.setASCII("Spectrum \xc3\xa9");  // modified UTF-8 bytes pass unchanged
    JString copy(source);
    JString assigned;
    // The target holds text first, so the assignment has to replace a buffer and not just fill an
    // empty string.
    assigned.setASCII("old text");
    assigned = source;
    source.setASCII("changed");
    EXPECT_STREQ(copy.getASCII(), "Spectrum \xc3\xa9");
    // The length counts bytes, not characters: 9 for "Spectrum " with its space plus 2 for the
    // encoded letter gives 11.
    EXPECT_EQ(copy.getLength(), 11);
    EXPECT_STREQ(assigned.getASCII(), "Spectrum \xc3\xa9");

    JString none;
    JString copyOfNone(none);
    // The target still holds text here; assigning a string without text must drop it and not leave
    // the old value behind.
    assigned = none;
    EXPECT_EQ(copyOfNone.getASCII(), nullptr);
    EXPECT_EQ(assigned.getASCII(), nullptr);
    EXPECT_EQ(assigned.getLength(), 0);
}

TEST(JString, SelfAssignmentAndOwnTextKeepTheText) {
    JString s;
    s.setASCII("abc");
    JString& alias = s;
    // This and the next call hand the string its own buffer as the source. Freeing the old buffer
    // before copying would read freed memory.
    s = alias;
    s.setASCII(s.getASCII());
    EXPECT_STREQ(s.getASCII(), "abc");
    EXPECT_EQ(s.getLength(), 3);
}

// One table for the six value arrays: every element type obeys the same rules.
template <class A>
struct ValueArrayTest : ::testing::Test {
    using T = typename A::value_type;
    // Picks the accessor by array type at compile time. Branches that don't match are discarded,
    // so an array needs only its own accessor. IntArray also has getCharValues, but that is its
    // byte view, so its elements must be read through getIntValues.
    static T* values(A& a) {
        if constexpr (std::is_same_v<A, DoubleArray>) return a.getDoubleValues();
        if constexpr (std::is_same_v<A, IntArray>) return a.getIntValues();
        if constexpr (std::is_same_v<A, LongArray>) return a.getLongValues();
        if constexpr (std::is_same_v<A, FloatArray>) return a.getFloatValues();
        if constexpr (std::is_same_v<A, ShortArray>) return a.getShortValues();
        if constexpr (std::is_same_v<A, CharArray>) return a.getCharValues();
    }
};
using ValueArrays = ::testing::Types<DoubleArray, IntArray, LongArray, FloatArray, ShortArray, CharArray>;
// Each TYPED_TEST below is instantiated once per listed type, so a new rule written there is
// checked for all six arrays.
TYPED_TEST_SUITE(ValueArrayTest, ValueArrays);

TYPED_TEST(ValueArrayTest, CountBelowOneGivesAnEmptyArrayWithoutBuffer) {
    using T = typename TypeParam::value_type;
    T some[2] = {T(1), T(2)};
    for (int count : {0, -1, -100}) {
        TypeParam a(some, count);
        EXPECT_EQ(a.getLength(), 0) << count;
        EXPECT_EQ(TestFixture::values(a), nullptr) << count;
    }
    // A null source with a positive count also ends as length 0, instead of five elements read
    // from nowhere.
    TypeParam fromNothing(nullptr, 5);
    EXPECT_EQ(fromNothing.getLength(), 0);
    TypeParam a(some, 2);
    // The same rule holds for an array that already has a buffer: count 0 releases it and the
    // pointer becomes null.
    a.setValues(some, 0);
    EXPECT_EQ(a.getLength(), 0);
    EXPECT_EQ(TestFixture::values(a), nullptr);
}

TYPED_TEST(ValueArrayTest, ConstructionCopyAndAssignmentAreDeep) {
    using T = typename TypeParam::value_type;
    // The expected values below go through the same T(...) conversion, so the comparisons hold
    // even for an element type that cannot represent -7.
    T source[3] = {T(-7), T(0), T(100)};
    TypeParam a(source, 3);
    source[0] = T(9);
    ASSERT_EQ(a.getLength(), 3);
    EXPECT_EQ(TestFixture::values(a)[0], T(-7));

    TypeParam copy(a);
    TypeParam assigned;
    assigned = a;
    // Written into the first array's buffer after both copies were made; they must still read 100
    // at index 2.
    TestFixture::values(a)[2] = T(1);
    EXPECT_EQ(TestFixture::values(copy)[2], T(100));
    EXPECT_EQ(TestFixture::values(assigned)[2], T(100));
    EXPECT_NE(TestFixture::values(copy), TestFixture::values(a));

    TypeParam& alias = a;
    a = alias;
    EXPECT_EQ(a.getLength(), 3);
    EXPECT_EQ(TestFixture::values(a)[0], T(-7));
}

TYPED_TEST(ValueArrayTest, AssignmentBetweenEmptyAndFull) {
    using T = typename TypeParam::value_type;
    T source[2] = {T(5), T(6)};
    TypeParam full(source, 2), empty;
    TypeParam target;
    target = full;  // empty target, non-empty source
    ASSERT_EQ(target.getLength(), 2);
    EXPECT_EQ(TestFixture::values(target)[1], T(6));
    target = empty;  // non-empty target, empty source
    EXPECT_EQ(target.getLength(), 0);
    EXPECT_EQ(TestFixture::values(target), nullptr);
}

TEST(LongArray, ElementsAre32BitsOnEveryBuild) {
    // The operand of sizeof is not evaluated, so no array is made and the check happens at compile
    // time. A plain C++ long would fail it on platforms where long has 8 bytes.
    static_assert(sizeof(*LongArray().getLongValues()) == 4);
    int32_t v[2] = {INT32_MIN, INT32_MAX};
    LongArray a(v, 2);
    EXPECT_EQ(a.getLongValues()[0], INT32_MIN);
    EXPECT_EQ(a.getLongValues()[1], INT32_MAX);
}

TEST(IntArray, ByteViewTakesTheLowEightBits) {
    // 256 is 0x100, whose low byte is 0, and -1 has all bits set, so its low byte is 255.
    int v[3] = {1, 256, -1};
    IntArray a(v, 3);
    unsigned char* view = a.getCharValues();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], 1);
    EXPECT_EQ(view[1], 0);
    EXPECT_EQ(view[2], 255);
    EXPECT_EQ(a.getIntValues()[1], 256);  // the elements stay as they were
}

TEST(IntArray, SetCharValuesWidensWithoutSign) {
    // 200 has the top bit set: read as a signed char it would widen to -56 instead of 200.
    unsigned char bytes[2] = {200, 1};
    IntArray a;
    a.setCharValues(bytes, 2);
    ASSERT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.getIntValues()[0], 200);
    EXPECT_EQ(a.getIntValues()[1], 1);

    a.setValues(bytes, 1);  // the unsigned-char overload behaves the same
    EXPECT_EQ(a.getLength(), 1);
}

TEST(IntArray, SetCharValuesWithCountBelowOneChangesNothing) {
    int v[2] = {10, 20};
    IntArray a(v, 2);
    unsigned char bytes[1] = {7};
    a.setCharValues(bytes, 0);
    a.setCharValues(bytes, -3);
    // Null bytes are ignored like a count below one, even though the count is positive.
    a.setCharValues(nullptr, 4);
    ASSERT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.getIntValues()[1], 20);
    // ...whereas the int overload with count 0 empties the array.
    a.setValues(v, 0);
    EXPECT_EQ(a.getLength(), 0);
}

TEST(IntArray, CopiesDoNotShareTheByteView) {
    int v[1] = {0x1FF};
    IntArray a(v, 1);
    // The view is requested before the copies are made, so a copy that took over this pointer
    // would share it and both would free it.
    unsigned char* view = a.getCharValues();
    IntArray copy(a);
    IntArray assigned;
    assigned = a;
    // 0x1FF is 511; its low eight bits are 0xFF. The pointer obtained earlier must still be
    // readable after the copies.
    EXPECT_EQ(view[0], 0xFF);
    EXPECT_EQ(copy.getCharValues()[0], 0xFF);      // builds its own view
    EXPECT_EQ(assigned.getCharValues()[0], 0xFF);
    EXPECT_EQ(a.getCharValues()[0], 0xFF);
}

TEST(JStringArray, KeepsItsOwnTextsAfterTheSourcesGo) {
    auto* sources = new JString[2];
    sources[0].setASCII("first");
    sources[1].setASCII("second");
    JStringArray a(sources, 2);
    // The source strings are gone before the first read, so the texts below can only come from the
    // array's own copies.
    delete[] sources;
    ASSERT_EQ(a.getLength(), 2);
    EXPECT_STREQ(a.getElementAt(0).getASCII(), "first");
    EXPECT_STREQ(a.getElementAt(1).getASCII(), "second");

    auto* copy = new JStringArray(a);
    JStringArray assigned;
    assigned = *copy;
    // Emptying one array and deleting another leaves the assigned one as the only holder, and its
    // texts must survive both.
    a = JStringArray();
    delete copy;
    EXPECT_EQ(a.getLength(), 0);
    EXPECT_STREQ(assigned.getElementAt(1).getASCII(), "second");
}

TEST(JStringArray, ElementAtIsACopyAndOutOfRangeGivesNoText) {
    JString s;
    s.setASCII("x");
    // A single string passes as an array of one, so index 0 is the only valid one and both -1 and
    // 1 lie outside.
    JStringArray a(&s, 1);
    JString element = a.getElementAt(0);
    element.setASCII("changed");
    // getObjects exposes the stored strings themselves, which shows that the change to the
    // returned element did not reach them.
    EXPECT_STREQ(a.getObjects()[0].getASCII(), "x");
    EXPECT_EQ(a.getElementAt(-1).getASCII(), nullptr);
    EXPECT_EQ(a.getElementAt(1).getASCII(), nullptr);
    EXPECT_STREQ(JStringArray::getClassDescriptor(), "Ljava/lang/String;");
}

TEST(ArrayOfObjects, KeepsItsOwnCopyOfThePointers) {
    int x = 1, y = 2;
    void* block[2] = {&x, &y};
    ArrayOfObjects a(block, 2);
    // Clearing the caller's slot must not show in the array. Only the pointers are copied, though:
    // the held entry still refers to x itself.
    block[0] = nullptr;
    ASSERT_EQ(a.getLength(), 2);
    void** held = static_cast<void**>(a.getObjects());
    EXPECT_EQ(held[0], &x);
    EXPECT_EQ(a.getObject(), a.getObjects());
    ArrayOfObjects copy(a);
    // A copy gets a pointer block of its own, while its entries lead to the same objects.
    EXPECT_NE(copy.getObjects(), a.getObjects());
    EXPECT_EQ(static_cast<void**>(copy.getObjects())[1], &y);
}

TEST(ArrayOfArrays, HoldsTheCallersPointerAndFreesNothing) {
    double v[1] = {1.5};
    auto* arrays = new DoubleArray[2]{DoubleArray(v, 1), DoubleArray()};
    {
        ArrayOfArrays a(arrays, 2);
        ArrayOfArrays copy(a);
        // Unlike the other arrays, a copy shares the caller's block, so that block must outlive
        // every ArrayOfArrays that refers to it.
        EXPECT_EQ(copy.getArrays(), arrays);
        EXPECT_EQ(copy.getLength(), 2);
    }
    EXPECT_EQ(arrays[0].getDoubleValues()[0], 1.5);  // still alive: ASan would flag a free
    delete[] arrays;
}

}  // namespace
