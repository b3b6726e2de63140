// The semaphore's name already taken by another kind of object: the bridge cannot share the lock
// with other processes, but the threads of this process still exclude each other, and a thread
// whose wait gave up does not release the lock that another holds.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "JNIBridge.h"
#include "Notices.h"

namespace {

std::string notices;

void captureNotice(bvx::NoticeKind kind, const char* text) {
    if (kind == bvx::NoticeKind::StandardOutput) notices += text;
}

TEST(BridgeLock, HoldsWithinTheProcessWhenTheNameIsTaken) {
    HANDLE squatter = CreateEventA(nullptr, FALSE, FALSE, "ReferenceManagerSemaphore");
    ASSERT_NE(squatter, nullptr);
    ASSERT_EQ(CreateSemaphoreA(nullptr, 1, 1, "ReferenceManagerSemaphore"), nullptr);  // the name is taken
    bvx::setNoticeSink(captureNotice);
    JNIBridge* bridge = JNIBridge::getInstance();
    ASSERT_NE(bridge, nullptr);

    // A waiter gives up while the holder holds the lock; its unlock must not give the holder's
    // lock away, so the next waiter gives up too.
    bridge->mutex_lock("holder");
    for (const char* waiter : {"EnvWrapper::CheckExceptions", "EnvWrapper::NewGlobalRef"}) {
        notices.clear();
        std::thread([&] {
            bridge->mutex_lock(waiter);
            bridge->mutex_unlock();
        }).join();
        EXPECT_EQ(notices, std::string("************Timed out waiting for semaphore release in ") + waiter + "\n");
    }

    bridge->mutex_unlock();
    notices.clear();
    std::thread([&] {
        bridge->mutex_lock("EnvWrapper::NewGlobalRef");
        bridge->mutex_unlock();
    }).join();
    EXPECT_EQ(notices, "");
    bvx::setNoticeSink(nullptr);
    CloseHandle(squatter);
}

}  // namespace
