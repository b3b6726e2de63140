// Linux start-up: JAVA_HOME and BVX_HOME from the environment, no option files, and the
// invocation functions of whichever VM library the process has already loaded.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "JvmStartup.h"

namespace bvx::startup {
namespace {

const char* const kNoJavaHome = "JAVA_HOME environment variable not set!";
const char* const kNoBvxHome = "BVX_HOME is not set";

const char* variable(const char* name) { return std::getenv(name); }

// The VM library of a Java runtime folder.
std::string vmLibraryOf(const char* javaHome) { return std::string(javaHome) + "/lib/server/libjvm.so"; }

bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

const char* const kLinkWithVmLibrary = " (Bvx::jvm with CMake, bvx-jvm with pkg-config)";

}  // namespace

void showMessage(const char* text) {
    std::fprintf(stderr, "%s\n\r", text);
    std::fflush(stderr);
}

std::string creationFailure(jint) { return "Can't create JVM"; }

// The library names no VM library among the ones it needs, so a program that hosts the JVM is
// linked with it; one that is not finds no VM to create. The advice names the library of
// JAVA_HOME when it is there, and otherwise the path that was looked at and what to set.
std::string noVmLibrary() {
    const std::string none = "No JVM library is loaded in this process";
    const char* javaHome = variable("JAVA_HOME");
    if (javaHome && exists(vmLibraryOf(javaHome))) {
        return none + ": link the program with " + vmLibraryOf(javaHome) + kLinkWithVmLibrary;
    }
    const std::string why = javaHome ? ", and " + vmLibraryOf(javaHome) + " does not exist" : ", and JAVA_HOME is not set";
    return none + why + ": set JAVA_HOME to the folder of a Java runtime and link the program with its " +
           "lib/server/libjvm.so" + kLinkWithVmLibrary;
}

void prepareEnvironment() {
    const char* javaHome = variable("JAVA_HOME");
    if (!javaHome) {
        notice(kNoJavaHome);
        return;
    }
    // A program linked with a VM library starts it whatever JAVA_HOME says, so a JAVA_HOME that
    // holds no Java runtime would go unnoticed while the runtime's programs stay out of reach.
    if (const std::string library = vmLibraryOf(javaHome); !exists(library)) {
        notice(("JAVA_HOME \"" + std::string(javaHome) + "\" holds no Java runtime: " + library + " does not exist")
                   .c_str());
    }
    // The Java runtime's programs come first; the host's own PATH stays after them, so programs
    // that the host starts later are still found.
    std::string path = std::string(javaHome) + "/bin";
    if (const char* old = variable("PATH"); old && *old) path += std::string(":") + old;
    setenv("PATH", path.c_str(), 1);
    // Likewise the host's library path stays after the runtime's directories.
    std::string libraries = std::string(javaHome) + "/lib/i386:" + javaHome + "/lib/i386/client";
    if (const char* old = variable("LD_LIBRARY_PATH"); old && *old) libraries += std::string(":") + old;
    setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
}

// A BVX_HOME that is no folder, or one without the archives, would start a VM without the driver's
// classes, and the program would only find no spectrometer: the notice names what is missing.
void checkArchives(const std::string& home) {
    struct stat folder {};
    if (stat(home.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        notice(("BVX_HOME \"" + home + "\" is no folder: the driver archive Kalvador.jar and the processing "
                "archive Varq.jar are looked for there").c_str());
        return;
    }
    std::string missing;
    for (auto [archive, role] : {std::pair{"Kalvador.jar", "the driver archive"}, {"Varq.jar", "the processing archive"}}) {
        if (access((home + "/" + archive).c_str(), R_OK) == 0) continue;
        missing += std::string(missing.empty() ? "" : " and no ") + archive + " (" + role + ")";
    }
    if (!missing.empty()) notice(("BVX_HOME \"" + home + "\" holds no " + missing).c_str());
}

std::vector<std::string> vmOptions() {
    const char* bvxHome = variable("BVX_HOME");
    std::string classPath;
    if (bvxHome) {
        classPath = std::string(bvxHome) + "/Kalvador.jar:" + bvxHome + "/Varq.jar";
        checkArchives(bvxHome);
    } else {
        notice(kNoBvxHome);
    }

    std::string libraryPath;
    if (const char* javaHome = variable("JAVA_HOME"); !javaHome) {
        notice(kNoJavaHome);
    } else if (!bvxHome) {
        notice(kNoBvxHome);
    } else {
        libraryPath = std::string(bvxHome) + ":" + javaHome + "/lib/i386:" + javaHome + "/lib/i386/client";
    }
    // Always three options: a missing part leaves its option empty, and the VM still starts.
    return {"-Djava.class.path=" + classPath, "-Djava.library.path=" + libraryPath, "-Xmx250m"};
}

GetCreatedJavaVMs findGetCreatedJavaVMs() {
    return reinterpret_cast<GetCreatedJavaVMs>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
}

CreateJavaVM findCreateJavaVM() {
    return reinterpret_cast<CreateJavaVM>(dlsym(RTLD_DEFAULT, "JNI_CreateJavaVM"));
}

}  // namespace bvx::startup
