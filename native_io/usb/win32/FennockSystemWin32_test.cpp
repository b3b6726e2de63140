// Fennock32.dll over the system's device I/O: with no USB driver installed neither device path
// opens, and no handle from Java reaches the system.

#include <gtest/gtest.h>

#include "NativeLibrary.h"
#include "TestJniEnvironment.h"

namespace {

using bvx::nativeio::testing::NativeLibrary;
using bvx::nativeio::testing::TestJniEnvironment;

TEST(FennockSystem, WithoutTheDriverNoDeviceIsFoundAndNoHandleIsGood) {
    NativeLibrary fennock(BVX_FENNOCK_DLL, "Java_com_brevant_harrowel_Harrowel_");
    TestJniEnvironment jni;
    for (jint number : {0, 1, -1}) {
        EXPECT_EQ(fennock.call<jlong>("FennockOpenDevice", jni.env(), jint(0x2F1A), jint(0x8001), number), -1);
        EXPECT_EQ(jni.takeException(), "java.io.IOException: No Device Found.") << number;
    }
    jbyteArray buffer = jni.byteArray(std::vector<std::uint8_t>(8, 0x55));
    // A handle of the process itself and the pseudo-handle of the current process are no devices.
    for (jlong bad : {jlong(-1), jlong(4), jlong(0xFFFFFFFF), jlong(-2)}) {
        EXPECT_EQ(fennock.call<jint>("FennockBulkOut", jni.env(), bad, jint(0), jint(0), buffer, jint(8)), -1);
        EXPECT_EQ(jni.takeException(), "java.io.IOException: Bad device.") << bad;
        fennock.call<void>("FennockCloseDevice", jni.env(), bad);
        EXPECT_EQ(jni.takeException(), "java.io.IOException: Bad device.") << bad;
    }
}

}  // namespace
