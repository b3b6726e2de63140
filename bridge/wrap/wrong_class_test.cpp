// Wrappers that hold a Java object of another class than their own, as a cast into an unrelated
// class leaves them: their members answer defaults and call nothing, and passed to Java (alone or
// as an array element) they cross as a Java null. Also a call whose arguments could not be made.

#include <gtest/gtest.h>

#include "BaseJavaClassFlat.h"
#include "BitSet.h"
#include "Call.h"
#include "Gauge.h"
#include "JavaInspector.h"
#include "Probe.h"
#include "ProbeArray.h"
#include "RecorderTest.h"
#include "ThreadAttachment.h"
#include "Vector.h"
#include "common_flat.h"
#include "probe_flat.h"

// An argument that cannot be made: it leaves a Java exception pending, as a Java array that
// refuses an element or a failed allocation does.
struct UnmakeableArgument {};

namespace bvx::detail {
template <>
struct Arg<UnmakeableArgument> {
    Arg(Context& c, const UnmakeableArgument&) {
        jclass error = c.env->FindClass("java/lang/ArrayStoreException");
        c.env->ThrowNew(error, "refused element");
    }
    jobject get() const { return nullptr; }
};
}  // namespace bvx::detail

namespace {


struct WrongClassTest : bvx::testing::RecorderTest {
    // A Probe wrapper that holds a Gauge object, as BaseJavaClass_castInto leaves it.
    void castGaugeInto(Probe& probe) { BaseJavaClass_castInto(nullptr, &gauge, &probe); }

    Gauge gauge;
};

TEST_F(WrongClassTest, MembersOfAnObjectOfAnotherClassAnswerDefaultsAndCallNothing) {
    Probe probe(5);
    castGaugeInto(probe);
    ASSERT_EQ(probe.getObject(), gauge.getObject());
    int calls = probe.calls();
    JString text;
    text.setASCII("x");
    EXPECT_EQ(probe.id(), 0);
    EXPECT_EQ(probe.echoInt(7), 0);
    EXPECT_EQ(probe.echoDouble(2.5), 0.0);
    EXPECT_EQ(probe.echoString(text).getASCII(), nullptr);
    EXPECT_EQ(probe.echoProbe(probe).isWrappedObjectNull(), 1);
    EXPECT_EQ(Probe_echoInt(&probe, 7), 0);
    EXPECT_EQ(probe.calls(), calls);  // no Java method ran
    EXPECT_EQ(probe.twice(21), 42);        // static members need only the class

    // The process goes on: the object's own wrapper works, and so does the cast wrapper once it
    // holds a Probe again.
    EXPECT_EQ(gauge.reading(0), Gauge().reading(0));
    Probe right(9);
    probe = right;
    EXPECT_EQ(probe.id(), 9);
    bvx::KeepAttached attached;
    EXPECT_FALSE(attached.env()->ExceptionCheck());
}

TEST_F(WrongClassTest, AWrapperRecheckedWhenItHoldsAnotherObject) {
    // The first call finds the Probe object an instance and remembers it; the wrapper then holds a
    // Gauge object, which must be tested afresh.
    Probe probe(4);
    EXPECT_EQ(probe.id(), 4);
    castGaugeInto(probe);
    int calls = probe.calls();
    EXPECT_EQ(probe.id(), 0);
    EXPECT_EQ(probe.calls(), calls);

    Probe viaCopy(probe);  // a copy of the cast wrapper holds the Gauge object too
    EXPECT_EQ(viaCopy.id(), 0);
    Probe fresh(6);
    viaCopy = fresh;
    EXPECT_EQ(viaCopy.id(), 6);
}

TEST_F(WrongClassTest, AJavaObjectOfAnUnrelatedJdkClassIsNotUsedAsAVector) {
    // The cast that callers make every day: a BitSet's object into a Vector wrapper.
    BitSet* bits = BitSet_Create();
    Vector* vector = Vector_Create();
    BitSet_set(bits, 3);
    BaseJavaClass_castInto(nullptr, bits, vector);
    Vector_setSize(vector, 5);
    EXPECT_EQ(Vector_size(vector), 0);
    EXPECT_EQ(Vector_capacity(vector), 0);
    EXPECT_EQ(BitSet_cardinality(bits), 1);  // the BitSet is untouched and still works
    EXPECT_EQ(BitSet_get(bits, 3), 1);
    Vector_Destroy(vector);
    BitSet_Destroy(bits);
}

TEST_F(WrongClassTest, AnArgumentOfAnotherClassCrossesAsNull) {
    Probe probe(1);
    Probe wrong(2);
    castGaugeInto(wrong);
    int calls = probe.calls();
    EXPECT_EQ(probe.echoProbe(wrong).isWrappedObjectNull(), 1);  // Java echoed a null
    EXPECT_EQ(probe.calls(), calls + 1);
    Probe right(3);
    EXPECT_EQ(probe.echoProbe(right).id(), 3);
}

TEST_F(WrongClassTest, AnArrayElementOfAnotherClassCrossesAsNull) {
    Probe probe(1);
    Probe first(2);
    Probe wrong(3);
    castGaugeInto(wrong);
    Probe last(4);
    Probe elements[] = {first, wrong, last};
    ProbeArray array(elements, 3);
    ProbeArray echoed = probe.echoProbes(array);  // Java echoes the array it received
    ASSERT_EQ(echoed.getLength(), 3);
    EXPECT_EQ(echoed.getObjects()[0].id(), 2);
    EXPECT_EQ(echoed.getObjects()[1].isWrappedObjectNull(), 1);
    EXPECT_EQ(echoed.getObjects()[2].id(), 4);
    bvx::KeepAttached attached;
    EXPECT_FALSE(attached.env()->ExceptionCheck());
}

TEST_F(WrongClassTest, ArgumentsThatLeaveAnExceptionPendingMakeNoCall) {
    Probe probe(1);
    int calls = probe.calls();
    EXPECT_EQ(bvx::call<int>(probe, bvx::detail::Access::binding<Probe>().method(2), UnmakeableArgument{}), 0);
    bvx::call<void>(probe, bvx::detail::Access::binding<Probe>().method(2), UnmakeableArgument{});
    EXPECT_EQ(probe.calls(), calls);
    bvx::KeepAttached attached;
    EXPECT_FALSE(attached.env()->ExceptionCheck());
    EXPECT_EQ(probe.echoInt(8), 8);  // the next call works
}

}  // namespace
