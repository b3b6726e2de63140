// Shutting the bridge down, last thing in a process of its own: threads that the runtime left
// attached must not block the VM's destruction, and the process keeps running without a VM.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "BaseJavaClass.h"
#include "BaseJavaClassFlat.h"
#include "CapturedOutput.h"
#include "JNIBridge.h"
#include "JavaInspector.h"
#include "ThreadAttachment.h"

namespace {

TEST(BridgeShutdown, DestroysTheVmAndLeavesADefaultingBridge) {
    JNIBridge* bridge = JNIBridge::getInstance();
    ASSERT_NE(bridge->getJVM(), nullptr);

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

}  // namespace
