// Flat functions given the handle of a wrapper of another class, as a C caller may pass any
// handle for any other: unless the handle's Java object is one of the function's class, each
// answers its default and calls nothing, static members too (their Java method belongs to their
// own class, whatever the handle holds); and no member of a class runs on a wrapper of another
// (this binary also runs under UBSan, which would see it). A wrapper of another class passed as
// an argument or as the object that receives a result is used for its Java object alone, as the
// flat interface has it.

#include <gtest/gtest.h>

#include "BaseJavaClassFlat.h"
#include "Gauge.h"
#include "JavaInspector.h"
#include "Probe.h"
#include "RecorderTest.h"
#include "ValuesForTests.h"
#include "common_classes.h"
#include "common_flat.h"
#include "probe_flat.h"

namespace {

using bvx::testing::jstring;
using bvx::testing::text;

// A handle passed as a handle of class T, as a C caller's cast makes it.
template <class T, class W>
T* as(W* handle) {
    return reinterpret_cast<T*>(handle);
}

struct ForeignHandleTest : bvx::testing::RecorderTest {
    Probe probe{3};
    Gauge gauge;
};

TEST_F(ForeignHandleTest, StaticMembersAnswerTheirDefaultAndCallNothing) {
    Point2D* point = Point2D_Create();  // binds the class only: its statics need no object
    Vector* vector = Vector_Create();
    Date* date = Date_Create();
    JString when = jstring("Sat, 12 Aug 1995 13:30:00 GMT");

    EXPECT_EQ(Point2D_distance_1(point, 1, 1, 4, 5), 5.0);
    EXPECT_EQ(Point2D_distance_1(as<Point2D>(vector), 1, 1, 4, 5), 0.0);
    EXPECT_EQ(Point2D_distanceSq_1(as<Point2D>(date), 1, 1, 4, 5), 0.0);
    EXPECT_EQ(Date_parse(date, &when), 808234200000LL);
    EXPECT_EQ(Date_parse(as<Date>(point), &when), 0);
    EXPECT_EQ(Date_UTC(as<Date>(vector), 95, 7, 12, 13, 30, 0), 0);
    EXPECT_EQ(Probe_twice(&probe, 21), 42);
    EXPECT_EQ(Probe_twice(as<Probe>(&gauge), 21), 0);
    EXPECT_EQ(Probe_made(as<Probe>(vector)), 0);
    EXPECT_EQ(Gauge_version(as<Gauge>(&probe)), 0);
    EXPECT_EQ(bvx::testing::standinCallCount(), 0);  // the Gauge stand-in's static was not called

    Date_Destroy(date);
    Vector_Destroy(vector);
    Point2D_Destroy(point);
}

TEST_F(ForeignHandleTest, InstanceMembersAnswerTheirDefaultAndCallNothing) {
    int calls = Probe_calls(&probe);
    JString name = jstring("x");
    DoubleArray values = bvx::testing::arrayOf<DoubleArray>({1.0, 2.0});
    JString* echoed = JString_Create();
    DoubleArray* numbers = DoubleArray_Create();
    Probe* result = Probe_Create_1(8);

    EXPECT_EQ(Probe_id(as<Probe>(&gauge)), 0);
    EXPECT_EQ(Probe_echoInt(as<Probe>(&gauge), 7), 0);
    Probe_echoString(as<Probe>(&gauge), &name, echoed);
    EXPECT_EQ(text(echoed), "<no text>");
    Probe_echoDoubles(as<Probe>(&gauge), &values, numbers);
    EXPECT_EQ(numbers->getLength(), 0);
    Probe_echoProbe(as<Probe>(&gauge), &probe, result);
    EXPECT_EQ(Probe_id(result), 8);  // the result object is left as it was
    Probe_scribble(as<Probe>(&gauge), &values);
    EXPECT_EQ(Gauge_reading(as<Gauge>(&probe), 0), 0.0);
    Gauge_setEnabled(as<Gauge>(&probe), 1);
    EXPECT_EQ(Probe_calls(&probe), calls + 1);  // the one call: Probe_id(result)
    EXPECT_EQ(bvx::testing::standinCallCount(), 0);

    BitSet* bits = BitSet_Create();
    BitSet_set(bits, 3);
    Vector_setSize(as<Vector>(bits), 5);
    EXPECT_EQ(Vector_size(as<Vector>(bits)), 0);
    EXPECT_EQ(BitSet_cardinality(bits), 1);  // untouched

    BitSet_Destroy(bits);
    Probe_Destroy(result);
    DoubleArray_Destroy(numbers);
    JString_Destroy(echoed);
}

TEST_F(ForeignHandleTest, AHandleOfAnotherClassWithAnObjectOfTheClassIsUsedForThatObject) {
    // A C caller may pass a Vector's handle for a Collection: the Java object is one.
    Vector* vector = Vector_Create();
    Vector_setSize(vector, 2);
    EXPECT_EQ(Collection_size(as<Collection>(vector)), 2);
    Collection_clear(as<Collection>(vector));
    EXPECT_EQ(Vector_size(vector), 0);
    // A plain wrapper that holds a Probe object reaches Probe's members, static ones too.
    BaseJavaClass* plain = BaseJavaClass_Create();
    BaseJavaClass_castInto(nullptr, &probe, plain);
    EXPECT_EQ(Probe_id(as<Probe>(plain)), 3);
    EXPECT_EQ(Probe_twice(as<Probe>(plain), 21), 42);
    BaseJavaClass_Destroy(plain);
    Vector_Destroy(vector);
}

TEST_F(ForeignHandleTest, ACopyOfAHandleOfAnotherClassIsNotMade) {
    Gauge* copy = Gauge_Create_2(&gauge);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getObject(), gauge.getObject());
    EXPECT_EQ(Gauge_Create_2(as<Gauge>(&probe)), nullptr);
    Gauge_Destroy(copy);
}

TEST_F(ForeignHandleTest, DestroyFreesAHandleOfAnotherClassAsWhatItIs) {
    // The fixture fails a test that leaves a registration behind: the vector's class and object.
    Vector* vector = Vector_Create();
    Point2D_Destroy(as<Point2D>(vector));
}

TEST_F(ForeignHandleTest, ArgumentsAndResultObjectsOfAnotherClassCrossAsTheirJavaObject) {
    Vector* source = Vector_Create();
    BitSet* flags = BitSet_Create();
    Vector_setSize(source, 3);
    // Any wrapper whose Java object is a collection may be passed for a Collection.
    LinkedList* list = LinkedList_Create_1(as<Collection>(source));
    EXPECT_EQ(LinkedList_size(list), 3);
    // A result object of another class takes the result's Java object, as a cast would give it.
    Vector_subList(source, 0, 2, as<List>(flags));
    EXPECT_EQ(bvx::testing::javaToString(BaseJavaClass_getObject(flags)), "[null, null]");
    EXPECT_EQ(BitSet_cardinality(flags), 0);  // a BitSet member does not run on a list

    LinkedList_Destroy(list);
    BitSet_Destroy(flags);
    Vector_Destroy(source);
}

}  // namespace
