// Start-up of a VM that the bridge creates, with and without JAVA_HOME and BVX_HOME (and with a
// JAVA_HOME that holds no Java runtime, a BVX_HOME that lacks the archives). Each variant runs in
// a process of its own (the first argument names it): HotSpot starts once per process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "CapturedOutput.h"
#include "JNIBridge.h"
#include "JavaInspector.h"

namespace {

std::string mode;
std::string notices;
std::string pathBefore;
std::string libraryPathBefore;
const char* javaHome = std::getenv("JAVA_HOME");
const char* bvxHome = std::getenv("BVX_HOME");

std::string orEmpty(const char* s) { return s ? s : ""; }

TEST(BridgeStartup, NoticesAreExact) {
    const std::string noJava = "JAVA_HOME environment variable not set!\n\r";
    const std::string noBvx = "BVX_HOME is not set\n\r";
    const std::string home = "BVX_HOME \"" + orEmpty(bvxHome) + "\"";
    struct {
        const char* mode;
        std::string expected;
    } table[] = {
        {"created", ""},
        {"no_java_home", noJava + noJava},     // environment step, then library path
        // A JAVA_HOME without a Java runtime: the VM starts from the program's own VM library.
        {"java_home_missing", "JAVA_HOME \"" + orEmpty(javaHome) + "\" holds no Java runtime: " + orEmpty(javaHome) +
                                  "/lib/server/libjvm.so does not exist\n\r"},
        {"no_bvx_home", noBvx + noBvx},        // class path, then library path
        {"no_homes", noJava + noBvx + noJava},  // the library path stops at the first missing one
        // A BVX_HOME without the archives: the VM starts, without the driver's classes.
        {"bvx_home_missing", home + " is no folder: the driver archive Kalvador.jar and the processing archive "
                                    "Varq.jar are looked for there\n\r"},
        {"bvx_home_empty", home + " holds no Kalvador.jar (the driver archive) and no Varq.jar (the processing "
                                  "archive)\n\r"},
    };
    for (auto& row : table) {
        if (mode == row.mode) {
            EXPECT_EQ(notices, row.expected);
        }
    }
}

TEST(BridgeStartup, OptionsAreAlwaysTheThreeTexts) {
    std::string classPath = bvxHome ? orEmpty(bvxHome) + "/Kalvador.jar:" + bvxHome + "/Varq.jar" : "";
    std::string libraryPath =
        javaHome && bvxHome
            ? orEmpty(bvxHome) + ":" + javaHome + "/lib/i386:" + javaHome + "/lib/i386/client"
            : "";
    EXPECT_EQ(bvx::testing::systemProperty("java.class.path"), classPath);

    // The options that the test run adds through JAVA_TOOL_OPTIONS (the JNI checker, and under
    // emulation the choice of compiler) are the run's, not the bridge's.
    std::set<std::string> runOptions;
    std::istringstream toolOptions(orEmpty(std::getenv("JAVA_TOOL_OPTIONS")));
    for (std::string option; toolOptions >> option;) runOptions.insert(option);
    std::vector<std::string> args;
    for (auto& a : bvx::testing::vmInputArguments())
        if (runOptions.count(a) == 0) args.push_back(a);
    EXPECT_EQ(args, (std::vector<std::string>{"-Djava.library.path=" + libraryPath, "-Xmx250m"}));
}

TEST(BridgeStartup, EnvironmentPointsAtTheJavaRuntime) {
    std::string path = orEmpty(std::getenv("PATH"));
    if (javaHome) {
        EXPECT_EQ(path, orEmpty(javaHome) + "/bin:" + pathBefore);  // the host's PATH is kept after it
        EXPECT_EQ(orEmpty(std::getenv("LD_LIBRARY_PATH")),
                  orEmpty(javaHome) + "/lib/i386:" + javaHome + "/lib/i386/client:" + libraryPathBefore);
    } else {
        EXPECT_EQ(path, pathBefore);
        EXPECT_EQ(orEmpty(std::getenv("LD_LIBRARY_PATH")), libraryPathBefore);
    }
}

TEST(BridgeStartup, OneBridgeAndOneVm) {
    JNIBridge* bridge = JNIBridge::getInstance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(JNIBridge::getInstance(), bridge);
    EXPECT_EQ(bvx::testing::createdVmCount(), 1);
    EXPECT_NE(bridge->getJavaEnv(), nullptr);  // creation attached this thread
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mode = argc > 1 ? argv[1] : "created";
    pathBefore = orEmpty(std::getenv("PATH"));
    setenv("LD_LIBRARY_PATH", "/opt/host/lib", 1);  // the host's own, kept after the runtime's
    libraryPathBefore = "/opt/host/lib";
    {
        bvx::testing::CapturedOutput standardError(2);
        JNIBridge::getInstance();
        notices = bvx::testing::withoutToolOptionsNotice(standardError.finish());
    }
    return RUN_ALL_TESTS();
}
