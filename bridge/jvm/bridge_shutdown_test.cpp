// Shutting the bridge down, last thing in a process of its own: threads that the runtime left
// attached must not block the VM's destruction, and the process keeps running without a VM.

#include <gtest/gtest.h>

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

    bvx::testing::CapturedOutput standardError(2);
    bridge->shutdown();
    std::string said = standardError.finish();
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
