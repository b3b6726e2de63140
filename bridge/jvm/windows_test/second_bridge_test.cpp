// Two copies of the runtime in one process (a second common32.dll or common64.dll from another
// folder): the second bridge joins the VM that the first created, and both share the named
// semaphore as their lock.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "JNIBridge.h"
#include "Notices.h"
#include "WindowsTestSupport.h"

using namespace bvx::wintest;

namespace {

std::string notices;

void captureNotice(bvx::NoticeKind kind, const char* text) {
    notices += kind == bvx::NoticeKind::Message ? "box:" : "out:";
    notices += text;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

const std::string kTimedOut = "out:************Timed out waiting for semaphore release in ";

TEST(SecondBridge, JoinsTheFirstsVmAndSharesItsLock) {
    const std::string root = windowsPath(BVX_TEST_SCRATCH) + "\\second_bridge";
    removeTree(root);
    makeDirectories(root + "\\copy");
    _putenv_s("BVX_STANDIN_RECORD", (root + "\\record").c_str());
    _putenv_s("BVX_HOME", root.c_str());
    ASSERT_NE(LoadLibraryA(windowsPath(BVX_STANDIN_JVM).c_str()), nullptr);  // the process holds jvm.dll
    bvx::setNoticeSink(captureNotice);

    JNIBridge* first = JNIBridge::getInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getJVM(), nullptr);

    char ours[MAX_PATH];
    GetModuleFileNameA(GetModuleHandleA(BVX_COMMON_DLL), ours, MAX_PATH);
    const std::string copied = root + "\\copy\\" + BVX_COMMON_DLL;
    copyFile(ours, copied);
    HMODULE copy = LoadLibraryA(copied.c_str());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, GetModuleHandleA(ours));
    using GetInstance = JNIBridge*(__stdcall*)();
    auto secondInstance = reinterpret_cast<GetInstance>(reinterpret_cast<void*>(GetProcAddress(copy, stdcallExport("JNIBridge_getInstance_stdcall", 0).c_str())));
    ASSERT_NE(secondInstance, nullptr);
    JNIBridge* second = secondInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getJVM(), first->getJVM());
    EXPECT_EQ(occurrences(readFile(root + "\\record"), "JNI_CreateJavaVM"), 1u);
    EXPECT_EQ(notices, "");

    // The first holds the lock: the second's wait gives up after its time-out and says so, and its
    // unlock does not give away the lock that it never had.
    first->mutex_lock("holder");
    second->mutex_lock("EnvWrapper::NewGlobalRef");
    EXPECT_EQ(notices, kTimedOut + "EnvWrapper::NewGlobalRef\n");
    second->mutex_unlock();
    notices.clear();
    std::thread([&] {
        first->mutex_lock("EnvWrapper::CheckExceptions");
        first->mutex_unlock();
    }).join();
    EXPECT_EQ(notices, kTimedOut + "EnvWrapper::CheckExceptions\n");

    // Given back by its holder, the lock is free for any thread.
    first->mutex_unlock();
    notices.clear();
    std::thread([&] {
        second->mutex_lock("EnvWrapper::NewGlobalRef");
        second->mutex_unlock();
    }).join();
    EXPECT_EQ(notices, "");

    // Shutdown destroys the VM once and forgets the bridge; the destructor then has no VM left.
    notices.clear();
    first->shutdown();
    EXPECT_EQ(notices, "box:JNIBridge::shutdown was called.");
    EXPECT_EQ(JNIBridge::pInstance, nullptr);
    notices.clear();
    delete first;
    EXPECT_EQ(notices, "box:JNIBridge destructor was called.out:Destroying JNIBridge\n");
    EXPECT_EQ(occurrences(readFile(root + "\\record"), "DestroyJavaVM"), 1u);
    bvx::setNoticeSink(nullptr);
}

}  // namespace
