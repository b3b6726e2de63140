// Windows start-up, least form: the invocation functions of a VM library that the process has
// already loaded, no options of its own, notices on standard error. A process without a VM gets a
// bridge without one, and nothing waits for a person.

#include <windows.h>

#include <cstdio>

#include "JvmStartup.h"

namespace bvx::startup {
namespace {

// GetProcAddress gives a generic function pointer; the caller names the real type.
void* invocationFunction(const char* name) {
    HMODULE vm = GetModuleHandleA("jvm.dll");
    return vm ? reinterpret_cast<void*>(GetProcAddress(vm, name)) : nullptr;
}

}  // namespace

void notice(const char* text) {
    std::fprintf(stderr, "%s\n\r", text);
    std::fflush(stderr);
}

void prepareEnvironment() {}

std::vector<std::string> vmOptions() { return {}; }

GetCreatedJavaVMs findGetCreatedJavaVMs() {
    return reinterpret_cast<GetCreatedJavaVMs>(invocationFunction("JNI_GetCreatedJavaVMs"));
}

CreateJavaVM findCreateJavaVM() {
    return reinterpret_cast<CreateJavaVM>(invocationFunction("JNI_CreateJavaVM"));
}

}  // namespace bvx::startup
