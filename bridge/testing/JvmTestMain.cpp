// The main of a test program that shares one JVM, made by the bridge, among all its tests. The
// VM lives until the process ends: HotSpot cannot be created twice in one process.

#include <gtest/gtest.h>

#include <cstdio>

#include "JNIBridge.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    JNIBridge* bridge = JNIBridge::getInstance();
    if (!bridge || !bridge->getJVM()) {
        std::fprintf(stderr, "the bridge made no JVM: are JAVA_HOME and BVX_HOME set?\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
