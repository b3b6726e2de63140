// Date, BitSet, EventObject and Point2D bind real JDK classes, so these tests check real Java
// behaviour through the members and the flat functions.

#include <gtest/gtest.h>

#include <string>

#include "BitSet.h"
#include "Date.h"
#include "EventObject.h"
#include "JavaInspector.h"
#include "JavaValues.h"
#include "ValuesForTests.h"
#include "Point2D.h"
#include "common_flat.h"

namespace {

using bvx::testing::doubleValue;
using bvx::testing::newJavaObject;
using bvx::testing::objectValue;
using bvx::testing::text;

TEST(Date, ConstructorsBindAJavaDateAtOnce) {
    Date now;
    EXPECT_EQ(now.isWrappedObjectNull(), 0);
    // Milliseconds since 1970. The bound tells the present time from a default of 0 or from a
    // value in seconds; a machine whose clock is set far back would fail here.
    EXPECT_GT(now.getTime(), 1700000000000LL);

    // 124 is 2024 and month 1 is February. 2024 is a leap year, so the 29th stands; in another
    // year Java would roll the date over to 1 March.
    Date fields(124, 1, 29);  // years since 1900, months from 0
    EXPECT_EQ(fields.getYear(), 124);
    EXPECT_EQ(fields.getMonth(), 1);
    EXPECT_EQ(fields.getDate(), 29);

    // 12 August 1995, 13:30:05. getDay counts from Sunday as 0, which makes Saturday 6.
    Date full(95, 7, 12, 13, 30, 5);
    EXPECT_EQ(full.getHours(), 13);
    EXPECT_EQ(full.getMinutes(), 30);
    EXPECT_EQ(full.getSeconds(), 5);
    EXPECT_EQ(full.getDay(), 6);  // a Saturday

    // Far beyond 2^32 (about 4.3 * 10^9), so a time cut to 32 bits anywhere on its way to Java or
    // back would come out different; the negative value does the same for the sign.
    const long long afterTwoToThe32 = 5000000000000LL;
    Date fromTime(afterTwoToThe32);
    EXPECT_EQ(fromTime.getTime(), afterTwoToThe32);
    fromTime.setTime(-afterTwoToThe32);
    EXPECT_EQ(fromTime.getTime(), -afterTwoToThe32);

    JString parsed;
    parsed.setASCII("Sat, 12 Aug 1995 13:30:00 GMT");
    Date fromText(parsed);
    // 12 August 1995 is day 9354 after 1 January 1970: 9354 * 86400 + 48600 seconds (13:30) =
    // 808234200 seconds, here in milliseconds.
    EXPECT_EQ(fromText.getTime(), 808234200000LL);
    EXPECT_EQ(text(fromText.toGMTString()), "12 Aug 1995 13:30:00 GMT");
    EXPECT_EQ(text(fromText.toString()), "Sat Aug 12 13:30:00 UTC 1995");  // TZ=UTC in tests
}

TEST(Date, StaticMembersWorkWhateverObjectIsHeld) {
    Date date;
    // Puts the date into the unbound state. UTC and parse are static in Java and need only the
    // class, so they go on working.
    date.setObjectFirstTime(nullptr);
    EXPECT_EQ(date.UTC(95, 7, 12, 13, 30, 0), 808234200000LL);
    JString parsed;
    parsed.setASCII("Sat, 12 Aug 1995 13:30:00 GMT");
    EXPECT_EQ(date.parse(parsed), 808234200000LL);
    EXPECT_EQ(date.getTime(), 0);  // an instance member on an unbound date gives the default
}

TEST(Date, FlatFunctions) {
    // The one string is input for the constructor and for parse, and later receives the result of
    // toGMTString.
    JString* s = JString_Create();
    JString_setASCII(s, "Sat, 12 Aug 1995 13:30:00 GMT");
    Date* date = Date_Create_5(s);
    EXPECT_EQ(Date_getTime(date), 808234200000LL);
    // Year 100 is 2000. Month, day and time stay as parsed, which the text below confirms.
    Date_setYear(date, 100);
    EXPECT_EQ(Date_getYear(date), 100);
    // The date passed in only selects the function: 1 January 1970 gives 0, and the date's own
    // value is unchanged.
    EXPECT_EQ(Date_UTC(date, 70, 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(Date_parse(date, s), 808234200000LL);
    // Overwrites s, so the parse call that still needs the original text has to come before this
    // line.
    Date_toGMTString(date, s);
    EXPECT_EQ(text(*s), "12 Aug 2000 13:30:00 GMT");
    // Exactly one day after the start of 1970. getDate answers in local time, so the 2nd relies on
    // the tests running in UTC; west of Greenwich it would still be the 1st.
    Date* fromTime = Date_Create_4(86400000LL);
    EXPECT_EQ(Date_getDate(fromTime), 2);
    Date_Destroy(fromTime);
    Date_Destroy(date);
    Date_Destroy(nullptr);
    JString_Destroy(s);
}

TEST(BitSet, ConstructorsAndBooleanArguments) {
    BitSet bits;
    EXPECT_EQ(bits.isWrappedObjectNull(), 0);
    EXPECT_EQ(bits.isEmpty(), 1);
    BitSet sized(64);
    // size() counts the bits of storage, which Java may round up, so only a lower bound holds.
    EXPECT_GE(sized.size(), 64);

    // (An int literal as second argument picks set(from, to), as in Java; the boolean needs its type.)
    bits.set(3, static_cast<unsigned char>(0));
    EXPECT_EQ(bits.get(3), 0);
    bits.set(3, static_cast<unsigned char>(2));  // any nonzero value is true
    EXPECT_EQ(bits.get(3), 1);
    // The flat name fixes the boolean form, so plain int literals are fine here, while the
    // overloaded member needs the cast.
    BitSet_set_3(&bits, 3, 0);
    EXPECT_EQ(bits.get(3), 0);
    BitSet_set_3(&bits, 3, 2);
    EXPECT_EQ(bits.get(3), 1);
    // The range end is exclusive: bits 5 and 6 are set, and 255 counts as true like any other
    // nonzero value.
    bits.set(5, 7, 255);
    bits.set(1);
    EXPECT_EQ(text(bits.toString()), "{1, 3, 5, 6}");
    // Four bits are set. length() is the highest set bit plus one, 6 + 1 = 7, not the number of
    // set bits.
    EXPECT_EQ(bits.cardinality(), 4);
    EXPECT_EQ(bits.length(), 7);
    EXPECT_EQ(bits.nextSetBit(4), 5);
    EXPECT_EQ(bits.nextClearBit(5), 7);
    // Flips bits 0 and 1 only: 0 goes on and 1 goes off.
    bits.flip(0, 2);
    EXPECT_EQ(text(bits.toString()), "{0, 3, 5, 6}");
    bits.clear(5, 7);
    bits.clear(0);
    EXPECT_EQ(text(bits.toString()), "{3}");
}

TEST(BitSet, RangeResultIsIndependent) {
    BitSet bits;
    bits.set(2, 6);
    // Bits 2, 3 and 4 are copied and renumbered from 0, hence {0, 1, 2}. The result is a Java
    // object of its own, so clearing it leaves the source alone.
    BitSet part = bits.get(2, 5);
    EXPECT_EQ(text(part.toString()), "{0, 1, 2}");
    part.clear();
    EXPECT_EQ(text(bits.toString()), "{2, 3, 4, 5}");

    BitSet other;
    other.set(4);
    EXPECT_EQ(bits.intersects(other), 1);
    // Bit 4 is the only one in common; andNot removes it from "bits", after which the two no
    // longer intersect.
    bits.andNot(other);
    EXPECT_EQ(bits.intersects(other), 0);
}

TEST(BitSet, FlatFunctions) {
    BitSet* bits = BitSet_Create_1(16);
    // Sets bits 1 to 3. The next two calls take out 1 and 3, which leaves {2}.
    BitSet_set_1(bits, 1, 4);
    BitSet_set_3(bits, 1, 0);
    BitSet_clear_1(bits, 3);
    BitSet* part = BitSet_Create();
    // "part" already holds an empty BitSet, which the result replaces. The range starts at 0, so
    // bit 2 keeps its number.
    BitSet_get_1(bits, 0, 3, part);
    EXPECT_EQ(BitSet_cardinality(part), 1);
    EXPECT_EQ(BitSet_get(part, 2), 1);
    JString* s = JString_Create();
    BitSet_toString(bits, s);
    EXPECT_EQ(text(*s), "{2}");
    BitSet_Destroy(part);
    BitSet_Destroy(bits);
    JString_Destroy(s);
    EXPECT_EQ(BitSet_cardinality(nullptr), 0);
}

TEST(EventObject, DefaultConstructorLeavesItUnboundWithItsClass) {
    // Java's EventObject has no constructor without a source, so there is no Java object to make
    // here.
    EventObject* event = EventObject_Create();
    EXPECT_EQ(event->isWrappedObjectNull(), 1);
    EXPECT_NE(event->getClass(), nullptr);
    JString* s = JString_Create();
    EventObject_toString(event, s);
    // The string handed in was never set and stays null: an unbound object yields no text, not an
    // empty one.
    EXPECT_EQ(JString_getASCII(s), nullptr);

    // An empty StringBuilder prints as nothing, which makes the event's text predictable. The test
    // keeps this reference and deletes it itself at the end, while the new event goes to the
    // wrapper.
    jobject source = newJavaObject("java/lang/StringBuilder", "()V", {});
    event->setObjectFirstTime(newJavaObject("java/util/EventObject", "(Ljava/lang/Object;)V", {objectValue(source)}));
    EventObject_toString(event, s);
    EXPECT_EQ(text(*s), "java.util.EventObject[source=]");
    EventObject_Destroy(event);
    JString_Destroy(s);
    bvx::testing::deleteGlobal(source);
}

TEST(Point2D, StaticMembersWorkUnboundAndABoundPointAnswers) {
    Point2D point;
    // Point2D is abstract in Java, so a default-constructed wrapper holds no point; the static
    // distance functions need none.
    EXPECT_EQ(point.isWrappedObjectNull(), 1);
    EXPECT_EQ(point.distance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(point.distanceSq(0, 0, 3, 4), 25.0);
    EXPECT_EQ(point.getX(), 0.0);

    // Binds an instance of the concrete nested class. All coordinates in this test are exactly
    // representable as doubles, so comparing with == is sound.
    point.setObjectFirstTime(newJavaObject("java/awt/geom/Point2D$Double", "(DD)V", {doubleValue(1.5), doubleValue(-2.0)}));
    EXPECT_EQ(point.getX(), 1.5);
    EXPECT_EQ(point.getY(), -2.0);
    // From (1.5, -2) to (1.5, 2): only y differs, by 4.
    EXPECT_EQ(point.distance(1.5, 2.0), 4.0);
    point.setLocation(3, 4);
    EXPECT_EQ(Point2D_distanceSq(&point, 0, 0), 25.0);
    // The static form ignores the point it is called with: (1, 1) to (4, 5) differs by 3 and 4, so
    // the distance is 5.
    EXPECT_EQ(Point2D_distance_1(&point, 1, 1, 4, 5), 5.0);
    EXPECT_EQ(Point2D_getY(&point), 4.0);
}

// The standard classes' string, wrapper and object temporaries from threads that the host leaves
// detached: the VM ends up with as many JNI global references as before.
TEST(StdClassesStress, MostlyDetachedThreadsLeaveNoGlobalReference) {
    int registered = bvx::testing::liveReferences();
    {
        BitSet bits;
        bits.set(1, 5);
        JString when;
        when.setASCII("Sat, 12 Aug 1995 13:30:00 GMT");
        Date date;
        // "bits", "when" and "date" are shared by the threads and only read, while each call
        // changes just the BitSets it makes itself.
        auto members = [&](int i) {
            ASSERT_EQ(text(bits.toString()), "{1, 2, 3, 4}");
            BitSet part = bits.get(0, 3);
            ASSERT_EQ(part.cardinality(), 2);
            BitSet other;  // a Java BitSet of its own; a copy would share bits' object
            // For even i the range is 0 to 4 and for odd i 0 to 5. Taking out part's {1, 2} leaves
            // 3 or 4 bits, which is the 3 + i % 2 expected below.
            other.set(0, 5 + i % 2);
            other.andNot(part);
            ASSERT_EQ(other.cardinality(), 3 + i % 2);
            ASSERT_EQ(date.parse(when), 808234200000LL);
        };
        // Once first, on threads too: class lookups and the VM's first use of a thread keep what they
        // make for good.
        bvx::testing::runOnThreads(4, 2, members, 1);
        // Both counts of global references are taken while the shared objects are alive, so their
        // own references cancel out.
        int globals = bvx::testing::jniGlobalReferences();
        bvx::testing::runOnThreads(4, 300, members, 1);
        EXPECT_TRUE(bvx::testing::noGlobalReferencesLeftSince(globals));
    }
    // Checked after the block, once the shared wrappers have let go of their objects as well.
    EXPECT_EQ(bvx::testing::liveReferences(), registered);
}

}  // namespace
