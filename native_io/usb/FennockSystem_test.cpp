// The library as it ships, loaded by the Java USB layer from BVX_HOME over the system's USB
// device files: its native methods link, and it answers without any particular hardware.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "NativeMethodHost.h"

namespace {

using bvx::nativeio::testing::I;
using bvx::nativeio::testing::J;
using bvx::nativeio::testing::NativeMethodHost;

TEST(FennockOnThisSystem, NativeMethodsLinkAndAnswer) {
    NativeMethodHost h("com/brevant/harrowel/Harrowel", std::getenv("BVX_HOME"), "libFennock.so");
    // No device has a negative number, whatever is plugged in.
    void* open = h.function("FennockOpenDevice");
    ASSERT_NE(open, nullptr);
    std::string thrown;
    EXPECT_EQ(h.invoke<jlong>(open, h.env(), thrown, jint{0x2F1A}, jint{0x8001}, jint{-1}), -1);
    EXPECT_EQ(thrown, "java.io.IOException: No Device Found.");
    h.call("FennockOpenDevice", "(III)J", {I(0x2F1A), I(0x8001), I(-1)});
    EXPECT_EQ(h.thrown(), "java.io.IOException: No Device Found.");
    h.call("FennockCloseDevice", "(J)V", {J(0)});
    EXPECT_EQ(h.thrown(), "java.io.IOException: Bad device.");
}

}  // namespace
