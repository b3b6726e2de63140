// The thread rule: how each kind of operation leaves a thread, by who attached it before; and
// many threads sharing wrappers without leaking a registration.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "BaseJavaClass.h"
#include "EveryTemporary.h"
#include "JNIBridge.h"
#include "JavaInspector.h"
#include "Probe.h"
#include "ThreadAttachment.h"

namespace {

using bvx::AttachScope;
using bvx::ThreadEnding;
using bvx::testing::Attachment;

// What the runtime's operations stand for here, by the way they end.
void member() { AttachScope scope(ThreadEnding::Detach); }
void constructorThatMakesAnObject() { AttachScope scope(ThreadEnding::StayAttached); }

TEST(ThreadRule, OperationKindByStateBefore) {
    jobject shared = bvx::testing::newGlobalObject("java/lang/Object");
    BaseJavaClass source;
    source.setObjectFirstTime(shared);

    const auto A = Attachment::Attached, D = Attachment::Detached;
    bvx::testing::expectThreadEndings({
        {"member", member, D, D, A},
        {"object-making constructor", constructorThatMakesAnObject, A, A, A},
        {"base default constructor", [] { BaseJavaClass b; (void)b; }, A, A, A},  // destructor stays
        {"copy of a wrapper, then its destruction", [&] { BaseJavaClass copy(source); }, A, A, A},
        {"adoption of a first object", [&] { BaseJavaClass b; b.setObjectFirstTime(source.getObject()); }, A, A, A},
        {"member inside another operation", [] { AttachScope outer(ThreadEnding::StayAttached); member(); }, A, A, A},
        {"members inside a keep-attached scope", [] { bvx::KeepAttached keep; member(); member(); }, D, D, A},
    });
}

// A host object held by a thread_local, which destroys its wrapper when the thread ends. Made
// before the thread's first wrapper operation, it is destroyed after the runtime's own per-thread
// state would be: the wrapper's destructor then attaches the thread again.
struct HeldUntilThreadExit {
    std::unique_ptr<BaseJavaClass> wrapper;
    ~HeldUntilThreadExit() { wrapper.reset(); }
};

TEST(ThreadRule, AWrapperDestroyedAtThreadExitLeavesTheThreadDetached) {
    jobject shared = bvx::testing::newGlobalObject("java/lang/Object");  // the wrapper's to release
    int before = bvx::testing::liveJavaThreads();
    std::thread([&] {
        thread_local HeldUntilThreadExit held;
        held.wrapper = std::make_unique<BaseJavaClass>();
        held.wrapper->setObjectFirstTime(shared);  // attaches, and stays attached
        member();
    }).join();
    EXPECT_EQ(bvx::testing::liveJavaThreads(), before);  // the ended thread is gone from the VM
    // The wrapper owned `shared`: its last release deleted the reference.
}

TEST(ThreadRule, InnerOperationKeepsTheOuterEnvironmentValid) {
    std::thread([] {
        AttachScope outer(ThreadEnding::Detach);
        JNIEnv* env = outer.env();
        member();  // must not detach under the outer operation
        EXPECT_EQ(bvx::testing::attachment(), Attachment::Attached);
        EXPECT_EQ(env->GetVersion() >= JNI_VERSION_1_4, true);
    }).join();
}

// Copies, assignments and calls whose strings, arrays and wrappers cross both ways, on threads
// that share wrappers: neither a registration nor a JNI global reference may be left behind.
TEST(ThreadRule, ManyThreadsShareWrappersWithoutLeakingRegistrations) {
    int baseline = bvx::testing::liveReferences();
    {
        jobject shared = bvx::testing::newGlobalObject("java/util/ArrayList");  // the source's to release
        BaseJavaClass source;
        source.setObjectFirstTime(shared);
        Probe probe(5);
        auto shareAndCopy = [&](int i) {
            BaseJavaClass copy(source);
            BaseJavaClass other;
            other = copy;
            member();
            if (i % 10 == 0) bvx::testing::callWithEveryTemporary(probe, i);
        };
        shareAndCopy(0);  // class lookups made once hold their references for good
        int globals = bvx::testing::jniGlobalReferences();

        bvx::testing::runOnThreads(8, 10000, shareAndCopy);
        bvx::testing::runOnThreads(4, 500, shareAndCopy, 1);  // threads left detached between operations
        EXPECT_EQ(bvx::testing::registrationsOf(shared), 1);
        EXPECT_TRUE(bvx::testing::noGlobalReferencesLeftSince(globals));
    }
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

}  // namespace
