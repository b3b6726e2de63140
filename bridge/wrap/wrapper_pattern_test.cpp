// The wrapper pattern as generated classes use it: failures turn into defaults, unbound wrappers
// make no Java call, copies share one Java object, constants are read at construction, stand-ins
// answer, and each kind of operation leaves the calling thread as the pattern says.

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "AbstractProbeBase.h"
#include "EventObject.h"
#include "EveryTemporary.h"
#include "Gauge.h"
#include "JavaInspector.h"
#include "Probe.h"
#include "ProbeArray.h"
#include "ThreadAttachment.h"
#include "ValuesForTests.h"
#include "probe_flat.h"

namespace {

using bvx::testing::Attachment;
using bvx::testing::registrationsOf;

using bvx::testing::standinAnswerNull;
using bvx::testing::standinLastCall;

TEST(WrapperPattern, AJavaExceptionGivesTheDefaultAndTheNextCallWorks) {
    Probe probe(3);
    EXPECT_EQ(probe.fail(), 0);
    EXPECT_EQ(probe.echoInt(5), 5);
    EXPECT_EQ(Probe_fail(&probe), 0);
    EXPECT_EQ(Probe_id(&probe), 3);
    bvx::KeepAttached attached;
    EXPECT_FALSE(attached.env()->ExceptionCheck());
}

TEST(WrapperPattern, AnUnboundWrapperMakesNoJavaCallButStaticsWork) {
    Probe probe;
    Probe unbound = probe.nullProbe();
    ASSERT_EQ(unbound.isWrappedObjectNull(), 1);
    int before = probe.calls();
    EXPECT_EQ(unbound.echoInt(3), 0);
    JString s;
    s.setASCII("x");
    EXPECT_EQ(unbound.echoString(s).getASCII(), nullptr);
    EXPECT_EQ(unbound.echoProbe(probe).isWrappedObjectNull(), 1);
    EXPECT_EQ(probe.calls(), before);   // no instance method ran
    EXPECT_EQ(unbound.twice(21), 42);   // static members need only the class
    EXPECT_EQ(Probe_twice(&unbound, 4), 8);
}

TEST(WrapperPattern, NullResultsGiveEmptyValues) {
    Gauge gauge;
    standinAnswerNull("label", true);
    standinAnswerNull("samples", true);
    EXPECT_EQ(gauge.label().getASCII(), nullptr);
    EXPECT_EQ(gauge.samples(4).getLength(), 0);
    standinAnswerNull("label", false);
    standinAnswerNull("samples", false);
    EXPECT_EQ(gauge.samples(4).getLength(), 3);
    Probe probe;
    Probe none = probe.nullProbe();
    EXPECT_EQ(none.isWrappedObjectNull(), 1);
}

TEST(WrapperPattern, ArrayArgumentsAreCopiedBackOnlyWhenTheMemberFillsThem) {
    Probe probe;
    double v[2] = {1.0, 2.0};
    DoubleArray a(v, 2);
    probe.scribble(a);
    EXPECT_EQ(a.getDoubleValues()[0], 1.0);
    EXPECT_EQ(a.getDoubleValues()[1], 2.0);
    probe.scribbleFilled(a);
    EXPECT_EQ(a.getDoubleValues()[0], -1.0);
    EXPECT_EQ(a.getDoubleValues()[1], -1.0);
    DoubleArray empty;
    probe.scribbleFilled(empty);
    EXPECT_EQ(empty.getLength(), 0);
}

TEST(WrapperPattern, CopiesShareOneJavaObject) {
    auto* source = new Probe(11);
    jobject object = source->getObject();
    Probe copy(*source);
    Probe assigned;
    assigned = *source;
    EXPECT_EQ(copy.getObject(), object);
    EXPECT_EQ(registrationsOf(object), 3);
    Probe& alias = assigned;
    assigned = alias;
    EXPECT_EQ(registrationsOf(object), 3);
    delete source;
    EXPECT_EQ(copy.id(), 11);
    EXPECT_EQ(assigned.id(), 11);
}

TEST(WrapperPattern, ConstantsAreReadAtEveryConstruction) {
    Probe bound(1);
    Probe unbound = bound.nullProbe();
    for (Probe* p : {&bound, &unbound}) {
        EXPECT_EQ(p->ANSWER, 42);
        EXPECT_EQ(p->SMALL, -7);
        EXPECT_EQ(p->WIDE, static_cast<short>(0x8001));
    }
    Gauge gauge;
    EXPECT_GT(gauge.LIMIT, 0);  // the stand-in's own value
}

TEST(WrapperPattern, GeneratedStandInsRecordCallsAndAnswer) {
    Gauge gauge(2);
    EXPECT_EQ(gauge.reading(5), gauge.reading(5));
    gauge.setEnabled(7);
    EXPECT_EQ(standinLastCall(), "standin.fixture.Gauge.setEnabled(Z)V[true]");
    EXPECT_NE(gauge.label().getASCII(), nullptr);
    Gauge unbound(gauge);
    unbound.setObjectFirstTime(nullptr);
    EXPECT_EQ(unbound.version(), gauge.version());
}

// ---- thread endings ----

TEST(WrapperPattern, EachOperationLeavesTheThreadAsThePatternSays) {
    Probe source(5);
    std::optional<Probe> probe;
    std::optional<AbstractProbeBase> abstractBase;
    std::optional<EventObject> event;
    Probe* heap = nullptr;
    ProbeArray sources(&source, 1);
    std::optional<ProbeArray> out;  // the caller's array that a flat function fills

    const auto A = Attachment::Attached, D = Attachment::Detached;
    // Each case runs on a fresh probe, with a heap probe for the destructor to delete.
    auto setUp = [&] {
        probe.emplace(1);
        heap = new Probe(2);
        out.emplace();
    };
    bvx::testing::expectThreadEndings({
        {"object-making default constructor", [&] { probe.emplace(); }, A, A, A},
        {"argument constructor", [&] { probe.emplace(8); }, A, A, A},
        {"abstract-base default constructor", [&] { abstractBase.emplace(); }, D, D, A},
        {"default constructor of a class without one in Java", [&] { event.emplace(); }, A, A, A},
        {"copy constructor", [&] { probe.emplace(source); }, D, D, A},
        {"assignment", [&] { *probe = source; }, D, D, A},
        {"member", [&] { source.id(); }, D, D, A},
        {"static member", [&] { source.twice(1); }, D, D, A},
        {"destructor", [&] { delete heap; }, A, A, A},
        {"flat function with a wrapper result", [&] { Probe_echoProbe(&source, &source, &*probe); }, A, A, A},
        // Whether or not the caller's array held wrappers before.
        {"flat function with a wrapper-array result, empty out array",
         [&] { Probe_echoProbes(&source, &sources, &*out); }, A, A, A},
        {"flat function with a wrapper-array result, filled out array",
         [&] { *out = sources; Probe_echoProbes(&source, &sources, &*out); }, A, A, A},
    }, setUp);
    EXPECT_EQ(abstractBase->isWrappedObjectNull(), 1);
    EXPECT_NE(abstractBase->getClass(), nullptr);
}

TEST(WrapperPattern, ManyThreadsCallMembersWithoutLeakingRegistrations) {
    int baseline = bvx::testing::liveReferences();
    {
        Probe shared(4);
        bvx::testing::runOnThreads(8, 10000, [&](int i) {
            Probe copy(shared);
            ASSERT_EQ(copy.echoInt(i), i);
            Probe other = copy.echoProbe(shared);
            ASSERT_EQ(other.getObject() != nullptr, true);
        });
    }
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

// Every kind of temporary that a call makes (strings, value arrays, string and wrapper arrays,
// object results), on threads that are detached between operations as a host's threads are: no
// JNI global reference may be left behind, registered or not.
TEST(WrapperPattern, MostlyDetachedThreadsLeaveNoGlobalReference) {
    int registered = bvx::testing::liveReferences();
    {
        Probe shared(4);
        auto everyTemporary = [&](int i) { bvx::testing::callWithEveryTemporary(shared, i); };
        everyTemporary(1);  // class lookups made once hold their references for good
        int globals = bvx::testing::jniGlobalReferences();
        bvx::testing::runOnThreads(4, 300, everyTemporary, 1);  // every operation attaches and detaches
        bvx::testing::runOnThreads(4, 300, everyTemporary, 10);  // one in ten does
        EXPECT_TRUE(bvx::testing::noGlobalReferencesLeftSince(globals));
    }
    EXPECT_EQ(bvx::testing::liveReferences(), registered);
}

}  // namespace
