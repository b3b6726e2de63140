// The high-resolution time stamp: its constructors, the differences between stamps and the static
// differences that need no Java object of their own.

#include <gtest/gtest.h>

#include <string>

#include "HighResTimeStamp.h"
#include "JavaInspector.h"
#include "JavaValues.h"
#include "Kalvador_flat.h"
#include "WrapperAccess.h"

namespace {

using bvx::testing::sameObject;

// Checks which constructors share a Java stamp and which make a new one. The reference count taken
// before the first stamp is compared after the last Destroy, so a Java reference kept by a
// constructor or a missed release shows up as a difference.
TEST(HighResTimeStamp, CopiesShareTheJavaStampAndTheOtherConstructorsMakeNewOnes) {
    int baseline = bvx::testing::liveReferences();
    HighResTimeStamp* now = HighResTimeStamp_Create();
    HighResTimeStamp* copy = HighResTimeStamp_Create_1(now);
    HighResTimeStamp* later = HighResTimeStamp_Create_3(now, 1500.0);
    HighResTimeStamp* given = HighResTimeStamp_Create_2(123456789012345LL, 5e9);
    ASSERT_TRUE(now && copy && later && given);
    EXPECT_TRUE(sameObject(copy->getObject(), now->getObject()));
    EXPECT_FALSE(sameObject(later->getObject(), now->getObject()));
    // Both forms compute the object they are called on minus the argument. The copy can stand for
    // its source here because the two hold one Java stamp; line by line the sign turns when the
    // roles are swapped, giving 1500 here and -1500 below.
    EXPECT_EQ(HighResTimeStamp_getNanoTimeDeltaSince(later, copy), 1500.0);
    EXPECT_EQ(given->getTimeMillis(), 123456789012345LL);  // a 64-bit value crosses whole
    JString* text = JString_Create();
    HighResTimeStamp_toString(given, text);
    EXPECT_STREQ(JString_getASCII(text), "HighResTimeStamp[123456789012345 ms, 5000000000 ns]");
    JString_Destroy(text);

    HighResTimeStamp_Destroy(now);  // the copy keeps the shared stamp
    EXPECT_EQ(copy->getNanoTimeDeltaSince(*later), -1500.0);
    for (HighResTimeStamp* s : {copy, later, given}) HighResTimeStamp_Destroy(s);
    HighResTimeStamp_Destroy(nullptr);
    EXPECT_EQ(HighResTimeStamp_Create_1(nullptr), nullptr);
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

TEST(HighResTimeStamp, DifferencesKeepTheirArgumentOrderAndScale) {
    HighResTimeStamp start(0, 1000.0), end(0, 2501000.0);  // 2.5 ms apart
    // Holds no Java object at all, which separates the static differences, which still work
    // through it, from the instance members, which can only answer 0.
    HighResTimeStamp unbound = bvx::detail::Access::unbound<HighResTimeStamp>();
    ASSERT_EQ(unbound.isWrappedObjectNull(), 1);
    // Pairs the static form, taking the earlier stamp first, with the instance form in the same
    // unit. The stamps differ by 2501000 - 1000 = 2500000 ns, which is 2500 microseconds, 2.5 ms
    // or 0.0025 s.
    struct Case {
        double (HighResTimeStamp::*delta)(HighResTimeStamp&, HighResTimeStamp&);
        double (HighResTimeStamp::*since)(HighResTimeStamp&);
        double expected;
    };
    const Case cases[] = {
        {&HighResTimeStamp::getNanoTimeDelta, &HighResTimeStamp::getNanoTimeDeltaSince, 2.5e6},
        {&HighResTimeStamp::getMicroTimeDelta, &HighResTimeStamp::getMicroTimeDeltaSince, 2.5e3},
        {&HighResTimeStamp::getMilliTimeDelta, &HighResTimeStamp::getMilliTimeDeltaSince, 2.5},
        {&HighResTimeStamp::getSecondsTimeDelta, &HighResTimeStamp::getSecondsTimeDeltaSince, 2.5e-3},
    };
    for (const Case& c : cases) {
        // The static differences use only the class: any stamp serves, bound or not.
        EXPECT_DOUBLE_EQ((unbound.*c.delta)(start, end), c.expected);
        EXPECT_DOUBLE_EQ((start.*c.delta)(end, start), -c.expected);
        EXPECT_DOUBLE_EQ((end.*c.since)(start), c.expected);
        EXPECT_EQ((unbound.*c.since)(start), 0);  // an instance member needs the Java stamp
    }
    // The flat form takes its arguments in the same order, so end before start is negative. A null
    // wrapper gives 0 even though the Java method is static.
    EXPECT_EQ(HighResTimeStamp_getNanoTimeDelta(&unbound, &end, &start), -2.5e6);
    EXPECT_EQ(HighResTimeStamp_getNanoTimeDelta(nullptr, &start, &end), 0);
}

TEST(HighResTimeStamp, AStampFromNothingStaysUnbound) {
    HighResTimeStamp unbound = bvx::detail::Access::unbound<HighResTimeStamp>();
    HighResTimeStamp fromNothing(unbound, 10.0);  // Java refuses a null origin
    EXPECT_EQ(fromNothing.isWrappedObjectNull(), 1);
    HighResTimeStamp* flat = HighResTimeStamp_Create_3(nullptr, 10.0);
    // The flat constructor returns a wrapper although Java made no stamp, so the caller must test
    // isWrappedObjectNull as well as the pointer, and must still destroy it. Copying from null
    // differs: Create_1 returns a null pointer.
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->isWrappedObjectNull(), 1);
    HighResTimeStamp_Destroy(flat);

    HighResTimeStamp now;
    EXPECT_GT(now.getTimeMillis(), 1600000000000LL);  // wall-clock milliseconds
}

}  // namespace
