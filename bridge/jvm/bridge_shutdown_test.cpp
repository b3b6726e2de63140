// Shutting the bridge down, last thing in a process of its own (each test here runs as a ctest
// entry of its own): threads that the runtime left attached must not block the VM's destruction,
// threads inside calls, inside a keep-attached scope or starting calls while it runs must each end
// by themselves, and from the moment shutdown begins every new call answers its default.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BaseJavaClass.h"
#include "BaseJavaClassFlat.h"
#include "CapturedOutput.h"
#include "JNIBridge.h"
#include "JavaInspector.h"
#include "Notices.h"
#include "Probe.h"
#include "Semaphore.h"
#include "ThreadAttachment.h"
#include "ValuesForTests.h"
#include "Vector.h"

namespace {

using namespace std::chrono_literals;
using bvx::testing::arrayOf;
using bvx::testing::jstring;
using bvx::testing::text;
using bvx::testing::values;

// Long enough for every thread of a scenario to end on a busy machine; a thread that is parked in
// a dead VM never ends.
constexpr auto kDeadline = 30s;

// Threads that must each end by themselves. Those that have not ended by the deadline are left
// running (they cannot be joined), and the test fails.
class Workers {
public:
    ~Workers() {
        for (auto& t : threads_)
            if (t.joinable()) t.detach();
    }

    void start(int count, const std::function<void(int)>& body) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, body, i] {
                body(i);
                std::lock_guard<std::mutex> lock(mutex_);
                ++ended_;
                endedOne_.notify_all();
            });
    }

    // The number of workers that had not ended by the deadline (0: all ended, and are joined).
    int stillRunningAfter(std::chrono::seconds deadline) {
        std::unique_lock<std::mutex> lock(mutex_);
        int count = static_cast<int>(threads_.size());
        if (!endedOne_.wait_for(lock, deadline, [&] { return ended_ == count; })) return count - ended_;
        lock.unlock();
        for (auto& t : threads_) t.join();
        return 0;
    }

private:
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable endedOne_;
    int ended_ = 0;
};

// Waits until `condition` holds, at most `deadline`.
bool becomes(const std::function<bool()>& condition, std::chrono::seconds deadline = kDeadline) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// The notices of the bridge, and the moment the shutdown notice was given.
std::mutex noticesMutex;
std::string notices;
std::atomic<bool> shutdownNoticed{false};

void captureNotice(bvx::NoticeKind, const char* text) {
    {
        std::lock_guard<std::mutex> lock(noticesMutex);
        notices += text;
        notices += "\n";
    }
    if (std::string(text) == "JNIBridge::shutdown was called.") shutdownNoticed = true;
}

std::string noticesGiven() {
    std::lock_guard<std::mutex> lock(noticesMutex);
    return notices;
}

// One round of the calls that a program's acquisition threads make: an array in and out (as a
// spectrum comes back), a string, a wrapper result, and a setter and getter of a Vector. Each
// answers either Java's value or its default; the round says which of the two it saw throughout.
enum class Answers { Java, Defaults, Mixed };

void PrintTo(Answers a, std::ostream* out) {
    *out << (a == Answers::Java ? "Java's answers" : a == Answers::Defaults ? "defaults" : "some of each");
}

Answers oneRound(Probe& probe, Vector& vector, int i) {
    int java = 0, defaults = 0;
    auto count = [&](bool fromJava, bool isDefault) {
        EXPECT_TRUE(fromJava || isDefault) << "neither Java's answer nor the default";
        java += fromJava;
        defaults += isDefault;
    };
    DoubleArray spectrum = arrayOf<DoubleArray>({1.5, 2.5, double(i)});
    DoubleArray echoed = probe.echoDoubles(spectrum);
    count(values(echoed) == values(spectrum), echoed.getLength() == 0);
    JString name = jstring("channel");
    std::string named = text(probe.echoString(name));
    count(named == "channel", named == "<no text>");
    bool unbound = probe.echoProbe(probe).isWrappedObjectNull();
    count(!unbound, unbound);
    vector.setSize(i % 4 + 1);
    int size = vector.size();
    count(size == i % 4 + 1, size == 0);
    return defaults == 0 ? Answers::Java : java == 0 ? Answers::Defaults : Answers::Mixed;
}

class BridgeShutdown : public ::testing::Test {
protected:
    void SetUp() override {
        bvx::setNoticeSink(captureNotice);
        bridge = JNIBridge::getInstance();
        ASSERT_NE(bridge->getJVM(), nullptr);
    }
    void TearDown() override { bvx::setNoticeSink(nullptr); }

    // Shuts the bridge down and checks that the VM is gone. (Threads that make wrappers
    // afterwards make a new bridge, without a VM, so pInstance is looked at only where none do.)
    void shutDown() {
        bridge->shutdown();
        EXPECT_EQ(bvx::testing::createdVmCount(), 0);
    }

    JNIBridge* bridge = nullptr;
};

TEST_F(BridgeShutdown, DestroysTheVmAndLeavesADefaultingBridge) {
    bvx::setNoticeSink(nullptr);  // the notice's own text on standard error

    // A wrapper in use when the bridge goes, and a thread that ends while the runtime still has it
    // attached (destructors leave threads attached): DestroyJavaVM would wait for it for ever.
    auto* held = new BaseJavaClass;
    held->setObjectFirstTime(bvx::testing::newGlobalObject("java/util/ArrayList"));
    std::thread([] {
        BaseJavaClass wrapper;
        wrapper.setObjectFirstTime(bvx::testing::newGlobalObject("java/lang/Object"));
    }).join();

    // A thread that a constructor attached and that is still alive while the bridge goes: the VM
    // must not wait for it (it would until the thread ends).
    std::promise<void> attached;
    std::promise<void> shutDown;
    std::thread alive([&] {
        delete new BaseJavaClass;  // constructor and destructor leave the thread attached
        attached.set_value();
        shutDown.get_future().wait();
    });
    attached.get_future().wait();

    bvx::testing::CapturedOutput standardError(2);
    bridge->shutdown();  // hangs (until the test's time-out) when DestroyJavaVM waits for `alive`
    std::string said = standardError.finish();
    shutDown.set_value();
    alive.join();
    EXPECT_EQ(said, "JNIBridge::shutdown was called.\n\r");
    EXPECT_EQ(JNIBridge::pInstance, nullptr);
    EXPECT_EQ(bvx::testing::createdVmCount(), 0);

    // HotSpot cannot start again in this process: the next bridge has no VM and every
    // operation answers its default.
    bvx::testing::CapturedOutput again(2);
    JNIBridge* next = JNIBridge::getInstance();
    EXPECT_EQ(bvx::testing::withoutToolOptionsNotice(again.finish()), "Can't create JVM\n\r");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getJVM(), nullptr);
    EXPECT_EQ(next->getJavaEnv(), nullptr);
    EXPECT_EQ(next->attachCurrentThread(), nullptr);
    BaseJavaClass* fresh = BaseJavaClass_Create();
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(fresh), 1);
    BaseJavaClass_Destroy(fresh);
    bvx::KeepAttached keep;
    EXPECT_EQ(keep.env(), nullptr);
    (void)held;  // its VM is gone; it is left alone, as a program that ends now would
}

// Eight threads in calls while the main thread shuts the bridge down: shutdown waits for the calls
// inside the VM, each thread's calls answer Java's values until shutdown begins and defaults after
// it returns, and every thread ends.
TEST_F(BridgeShutdown, ThreadsInCallsEndWithDefaults) {
    constexpr int kThreads = 8;
    Probe probe(7);
    std::atomic<int> roundsBefore{0};
    std::atomic<bool> returned{false};
    Workers workers;
    workers.start(kThreads, [&](int) {
        Vector vector;
        for (int i = 0; !returned; ++i) {
            if (oneRound(probe, vector, i) == Answers::Java) ++roundsBefore;
        }
        EXPECT_EQ(oneRound(probe, vector, 1), Answers::Defaults);
    });
    ASSERT_TRUE(becomes([&] { return roundsBefore >= 4 * kThreads; }));

    shutDown();
    returned = true;
    EXPECT_EQ(workers.stillRunningAfter(kDeadline), 0);
    // No call was left inside the VM (wrapper results made afterwards find no VM to start).
    EXPECT_EQ(noticesGiven().rfind("JNIBridge::shutdown was called.\n", 0), 0u);
    EXPECT_EQ(noticesGiven().find("still in a call"), std::string::npos) << noticesGiven();
}

// A thread inside a keep-attached scope across the shutdown: its calls answer defaults after it,
// and the scope ends without touching the VM that is gone.
TEST_F(BridgeShutdown, AKeepAttachedScopeOpenAcrossTheShutdownEnds) {
    std::promise<void> inside;
    std::promise<void> shutDownDone;
    Workers workers;
    workers.start(1, [&](int) {
        Probe probe(3);
        Vector vector;
        {
            bvx::KeepAttached keep;
            EXPECT_EQ(oneRound(probe, vector, 2), Answers::Java);
            inside.set_value();
            shutDownDone.get_future().wait();
            EXPECT_EQ(oneRound(probe, vector, 2), Answers::Defaults);
        }  // ends after the VM
        EXPECT_EQ(probe.id(), 0);
    });
    inside.get_future().wait();
    shutDown();
    EXPECT_EQ(JNIBridge::pInstance, nullptr);
    shutDownDone.set_value();
    EXPECT_EQ(workers.stillRunningAfter(kDeadline), 0);
}

// Threads that start calling while the shutdown runs: every call that starts once shutdown has
// begun answers its default, and each thread ends.
TEST_F(BridgeShutdown, CallsStartedWhileTheShutdownRunsAnswerDefaults) {
    constexpr int kThreads = 4;
    Probe probe(5);
    std::atomic<bool> returned{false};
    Workers workers;
    workers.start(kThreads, [&](int) {
        Vector vector;  // made before the shutdown
        if (!becomes([&] { return shutdownNoticed.load(); })) return;
        for (int i = 0; i < 3 || !returned; ++i) EXPECT_EQ(oneRound(probe, vector, i), Answers::Defaults);
        // Wrappers made now have no Java object and answer defaults too.
        Probe late(9);
        EXPECT_EQ(late.id(), 0);
    });
    shutDown();
    returned = true;
    EXPECT_EQ(workers.stillRunningAfter(kDeadline), 0);
}

// A call that stays inside the VM longer than shutdown waits for it: shutdown gives up after its
// patience with a notice and leaves the VM running (destroying it would park the call for ever),
// closed to every new call; the call ends by itself once Java lets it go.
TEST_F(BridgeShutdown, ACallThatOutlastsThePatienceLeavesTheVmRunningClosed) {
    bvx::detail::setCallsPatience(200ms);
    Probe probe(4);
    Semaphore gate(0);
    jobject held = bvx::testing::withJava([&](JNIEnv* env) { return env->NewGlobalRef(gate.getObject()); });
    std::atomic<bool> acquired{false};
    Workers workers;
    workers.start(1, [&](int) {
        gate.acquire();  // inside the VM until the test releases it
        acquired = true;
    });
    ASSERT_TRUE(becomes([&] { return gate.hasQueuedThreads() == 1; }));

    bridge->shutdown();
    EXPECT_FALSE(acquired);  // shutdown did not wait for the call to end
    EXPECT_EQ(noticesGiven(), "JNIBridge::shutdown was called.\n"
                              "1 thread(s) still in a call inside the JVM after 200 ms: it is left running, closed "
                              "to new calls\n");
    EXPECT_EQ(JNIBridge::pInstance, nullptr);
    EXPECT_EQ(bvx::testing::createdVmCount(), 1);
    EXPECT_EQ(probe.id(), 0);
    Probe late(5);  // a new bridge does not join the VM left running
    EXPECT_EQ(late.id(), 0);
    EXPECT_EQ(late.isWrappedObjectNull(), 1);

    bvx::testing::withJava([&](JNIEnv* env) {
        env->CallVoidMethod(held, env->GetMethodID(env->GetObjectClass(held), "release", "()V"));
        return 0;
    });
    EXPECT_EQ(workers.stillRunningAfter(kDeadline), 0);
    EXPECT_TRUE(acquired);
}

}  // namespace
