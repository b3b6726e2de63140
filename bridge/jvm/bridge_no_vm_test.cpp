// A process that holds no JVM library: the bridge says it cannot create a VM, why and what to do,
// and keeps running; every operation is a no-op returning its default.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BaseJavaClass.h"
#include "BaseJavaClassFlat.h"
#include "EnvWrapper.h"
#include "JString.h"
#include "JNIBridge.h"
#include "Notices.h"
#include "ThreadAttachment.h"
#include "common_classes.h"
#include "common_flat.h"

#if defined(_WIN32)
#include "WindowsTestSupport.h"
#include <windows.h>  // last: its macros (DELETE) clash with the wrappers' constants
#endif

namespace {

// What the bridge says, in the order it says it.
#if defined(_WIN32)
const std::string kCannotCreate = "box:Cannot create JVM. return code = -1\n";  // no jvm.dll to be had
#else
// The advice names the VM library of JAVA_HOME when the variable names the build's Java runtime;
// otherwise the path that it looked at, or the unset variable, and what to set. The test runs with
// each of the three.
std::string CannotCreate() {
    const std::string linkIt = " (Bvx::jvm with CMake, bvx-jvm with pkg-config)\n";
    const std::string setIt = ": set JAVA_HOME to the folder of a Java runtime and link the program with its "
                              "lib/server/libjvm.so" + linkIt;
    const char* home = std::getenv("JAVA_HOME");
    if (!home) {
        return "box:JAVA_HOME environment variable not set!\nbox:Can't create JVM\n"
               "box:No JVM library is loaded in this process, and JAVA_HOME is not set" + setIt;
    }
    const std::string library = std::string(home) + "/lib/server/libjvm.so";
    if (std::string(home) == BVX_TEST_JAVA_HOME) {
        return "box:Can't create JVM\nbox:No JVM library is loaded in this process: link the program with " + library +
               linkIt;
    }
    return "box:JAVA_HOME \"" + std::string(home) + "\" holds no Java runtime: " + library + " does not exist\n"
           "box:Can't create JVM\nbox:No JVM library is loaded in this process, and " + library + " does not exist" +
           setIt;
}
const std::string kCannotCreate = CannotCreate();
#endif

std::string notices;

void captureNotice(bvx::NoticeKind kind, const char* text) {
    notices += kind == bvx::NoticeKind::Message ? "box:" : "out:";
    notices += text;
    if (kind == bvx::NoticeKind::Message) notices += "\n";
}

TEST(BridgeWithoutVm, SaysSoAndAnswersDefaults) {
    bvx::setNoticeSink(captureNotice);
    JNIBridge* bridge = JNIBridge::getInstance();
    EXPECT_EQ(notices, kCannotCreate);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->getJVM(), nullptr);
    EXPECT_EQ(bridge->getJavaEnv(), nullptr);
    EXPECT_EQ(bridge->getLocalEnv(), nullptr);
    EXPECT_EQ(bridge->attachCurrentThread(), nullptr);
    bridge->detachCurrentThread();
    bridge->shutdownJVM();
    JString label;
    EXPECT_EQ(bridge->addReference(nullptr, label, 42), 0);
    EXPECT_EQ(bridge->removeReference(nullptr, 42), -1);

    BaseJavaClass* wrapper = BaseJavaClass_Create();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(BaseJavaClass_isWrappedObjectNull(wrapper), 1);
    EXPECT_EQ(BaseJavaClass_getObject(wrapper), nullptr);
    BaseJavaClass other(*wrapper);
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, wrapper, &other), 0);
    BaseJavaClass_castInto(nullptr, wrapper, &other);
    wrapper->setObjectFirstTime(nullptr);
    EXPECT_EQ(wrapper->getEnv(), nullptr);
    EXPECT_EQ(wrapper->findClass(nullptr), nullptr);
    BaseJavaClass_Destroy(wrapper);

    EnvWrapper layer(bridge);
    EXPECT_EQ(layer.attachJVM(), nullptr);
    layer.detachJVM();
    bvx::KeepAttached keep;
    EXPECT_EQ(keep.env(), nullptr);

    // A generated wrapper is made, answers its defaults and fills out-parameters with nothing.
    Vector* vector = Vector_Create();
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(Vector_size(vector), 0);
    Enumeration* elements = Enumeration_Create();
    Vector_elements(vector, elements);
    EXPECT_EQ(Enumeration_hasMoreElements(elements), 0);
    TableModelListenerArray* listeners = TableModelListenerArray_Create();
    DefaultTableModel* model = DefaultTableModel_Create_1(2, 2);
    AbstractTableModel_getTableModelListeners(model, listeners);
    EXPECT_EQ(TableModelListenerArray_getLength(listeners), 0);
    DefaultTableModel_Destroy(model);
    TableModelListenerArray_Destroy(listeners);
    Enumeration_Destroy(elements);
    Vector_Destroy(vector);
}

#if defined(_WIN32)
// The stdcall-only functions, called by their exported names as a stdcall caller finds them.
TEST(BridgeWithoutVm, StdcallOnlyFunctions) {
    HMODULE common = GetModuleHandleA(BVX_COMMON_DLL);
    ASSERT_NE(common, nullptr);
    using GetInstance = JNIBridge*(__stdcall*)();
    using WithPointer = void(__stdcall*)(void*);
    auto find = [&](const char* name, int argumentBytes) {
        return reinterpret_cast<void*>(GetProcAddress(common, bvx::wintest::stdcallExport(name, argumentBytes).c_str()));
    };
    auto getInstance = reinterpret_cast<GetInstance>(find("JNIBridge_getInstance_stdcall", 0));
    auto shutdown = reinterpret_cast<WithPointer>(find("JNIBridge_shutdown_stdcall", sizeof(void*)));
    auto unload = reinterpret_cast<WithPointer>(find("JNIBridge_unloadDLL_stdcall", sizeof(void*)));
    ASSERT_TRUE(getInstance && shutdown && unload);

    JNIBridge* bridge = getInstance();
    EXPECT_EQ(bridge, JNIBridge::getInstance());
    notices.clear();
    unload(nullptr);
    EXPECT_EQ(notices, "box:JNIBridge::unloadDLL was called.\nbox:This method has been disabled.\n");
    EXPECT_EQ(JNIBridge::pInstance, bridge);

    notices.clear();
    shutdown(nullptr);
    EXPECT_EQ(notices, "");
    shutdown(bridge);
    EXPECT_EQ(notices, "box:JNIBridge::shutdown was called.\n");
    EXPECT_EQ(JNIBridge::pInstance, nullptr);
    bridge->mutex_lock("after shutdown");  // the closed semaphore is not waited for
    bridge->mutex_unlock();
}
#endif

}  // namespace
