// A process that hosts a VM of its own before the first wrapper: the bridge joins it, says
// nothing, changes no option and attaches the calling thread.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BaseJavaClass.h"
#include "CapturedOutput.h"
#include "JNIBridge.h"
#include "JavaInspector.h"

namespace {

// main fills these before any test runs; the tests only compare them.
std::string notices;
JavaVM* hostVm = nullptr;
std::vector<std::string> argumentsBefore;
// Starts as the opposite of what the test expects, so a missing reading fails.
bvx::testing::Attachment afterJoin = bvx::testing::Attachment::Detached;

TEST(BridgeJoin, JoinsTheHostsVmSilently) {
    EXPECT_EQ(notices, "");
    EXPECT_EQ(JNIBridge::getInstance()->getJVM(), hostVm);
    EXPECT_EQ(bvx::testing::createdVmCount(), 1);
    EXPECT_EQ(bvx::testing::vmInputArguments(), argumentsBefore);
    // Set by main's own -Dbvx.host option, so reading it back shows that the VM is the host's.
    EXPECT_EQ(bvx::testing::systemProperty("bvx.host"), "joined");
}

TEST(BridgeJoin, AttachesTheCallingThread) { EXPECT_EQ(afterJoin, bvx::testing::Attachment::Attached); }

TEST(BridgeJoin, WrappersWorkOnTheJoinedVm) {
    jobject list = bvx::testing::newGlobalObject("java/util/ArrayList");
    BaseJavaClass wrapper;
    wrapper.setObjectFirstTime(list);
    EXPECT_EQ(bvx::testing::registrationsOf(list), 1);
    EXPECT_EQ(bvx::testing::javaToString(wrapper.getObject()), "[]");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The option keeps only a pointer into this string, which must live until JNI_CreateJavaVM
    // returns.
    std::string classPath = std::string("-Djava.class.path=") + BVX_TEST_HOME + "/Kalvador.jar";
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Dbvx.host=joined"), nullptr},
                              {const_cast<char*>("-Xmx64m"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 3, options, JNI_FALSE};
    JNIEnv* env;
    // 2 differs from the 1 that RUN_ALL_TESTS returns for failed tests.
    if (JNI_CreateJavaVM(&hostVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return 2;
    // Read before the bridge is first used, as the baseline for showing that joining changed no
    // option.
    argumentsBefore = bvx::testing::vmInputArguments();
    hostVm->DetachCurrentThread();  // the bridge must attach it again
    {
        bvx::testing::CapturedOutput standardError(2);
        JNIBridge::getInstance();
        notices = bvx::testing::withoutToolOptionsNotice(standardError.finish());
    }
    // Read before the tests, whose wrapper operations may attach or detach this thread.
    afterJoin = bvx::testing::attachment();
    return RUN_ALL_TESTS();
}
