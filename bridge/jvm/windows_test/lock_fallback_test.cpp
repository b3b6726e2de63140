// The semaphore's name already taken by another kind of object: the bridge cannot share the lock
// with other processes, but the threads of this process still exclude each other.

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

    bridge->mutex_lock("holder");
    std::thread([&] {
        bridge->mutex_lock("EnvWrapper::CheckExceptions");
        bridge->mutex_unlock();
    }).join();
    EXPECT_EQ(notices, "************Timed out waiting for semaphore release in EnvWrapper::CheckExceptions\n");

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
