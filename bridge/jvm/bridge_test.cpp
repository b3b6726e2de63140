// The bridge of a running process: its environments, its lock and its disabled operation.

#include <gtest/gtest.h>

#include <thread>

#include "CapturedOutput.h"
#include "JNIBridge.h"
#include "JavaInspector.h"

namespace {

// Runs on a new thread because a fresh std::thread starts detached, whatever state the test's main
// thread is in. The steps build on each other: the null answer must come before getLocalEnv
// attaches the thread, and the later checks compare against that same environment.
TEST(Bridge, EnvironmentsByThreadState) {
    JNIBridge* bridge = JNIBridge::getInstance();
    std::thread([&] {
        EXPECT_EQ(bridge->getJavaEnv(), nullptr);  // never attaches
        JNIEnv* local = bridge->getLocalEnv();     // attaches and stays
        EXPECT_NE(local, nullptr);
        EXPECT_EQ(bridge->getJavaEnv(), local);
        EXPECT_EQ(bridge->attachCurrentThread(), local);  // an attached thread keeps its environment
        bridge->detachCurrentThread();
        EXPECT_EQ(bvx::testing::attachment(), bvx::testing::Attachment::Detached);
    }).join();
}

// The counter is a plain int, so only the bridge's lock keeps the increments from overlapping.
// With 4 threads of 10000 rounds the sum is 40000; an update lost between two threads would leave
// it lower.
TEST(Bridge, LockExcludesOtherThreads) {
    JNIBridge* bridge = JNIBridge::getInstance();
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                bridge->mutex_lock("test");
                ++counter;
                bridge->mutex_unlock();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Bridge, TheGlobalReferenceCountSeesEveryReference) {
    // Counts are compared with a starting value, since other global references may already exist
    // in the process.
    int before = bvx::testing::jniGlobalReferences();
    jobject object = bvx::testing::newGlobalObject("java/lang/Object");
    jobject second = bvx::testing::withJava([&](JNIEnv* env) { return env->NewGlobalRef(object); });
    EXPECT_EQ(bvx::testing::jniGlobalReferences(), before + 2);  // two references to one object
    bvx::testing::deleteGlobal(second);
    bvx::testing::deleteGlobal(object);
    EXPECT_EQ(bvx::testing::jniGlobalReferences(), before);
}

TEST(Bridge, UnloadIsDisabled) {
    bvx::testing::CapturedOutput standardError(2);
    JNIBridge::getInstance()->unloadDLL();
    EXPECT_EQ(standardError.finish(), "JNIBridge::unloadDLL was called.\n\rThis method has been disabled.\n\r");
    // The VM must still be there after the call, not just the message printed.
    EXPECT_NE(JNIBridge::getInstance()->getJVM(), nullptr);
}

}  // namespace
