#pragma once
// Test support on Windows: a JNI library loaded as the JVM loads it, its entry points found by
// the names that JNI derives and called directly with a test environment.

#include <windows.h>
#include <jni.h>

#include <cstdlib>
#include <cstdio>
#include <string>

namespace bvx::nativeio::testing {

class NativeLibrary {
public:
    // `file` from the program's folder, or the program itself when null; `prefix` the class's JNI
    // prefix ("Java_com_brevant_wispane_Wispane_"). Ends the test program when the library does
    // not load.
    NativeLibrary(const char* file, const char* prefix)
        : module_(file ? LoadLibraryA(file) : GetModuleHandleA(nullptr)), owned_(file != nullptr), prefix_(prefix) {
        if (!module_) {
            std::fprintf(stderr, "%s does not load (error %lu)\n", file, GetLastError());
            std::exit(2);
        }
    }
    ~NativeLibrary() {
        if (owned_) FreeLibrary(module_);
    }
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // The entry point of a native method, or null when the library does not export it.
    FARPROC entry(const char* method) const { return GetProcAddress(module_, (prefix_ + method).c_str()); }

    // Calls the native method with `env` and no receiver; the library never uses the receiver.
    template <class R, class... A>
    R call(const char* method, JNIEnv* env, A... args) const {
        using Native = R(JNICALL*)(JNIEnv*, jobject, A...);
        FARPROC f = entry(method);
        if (!f) {
            std::fprintf(stderr, "%s%s is not exported\n", prefix_.c_str(), method);
            std::exit(2);
        }
        return reinterpret_cast<Native>(reinterpret_cast<void*>(f))(env, nullptr, args...);
    }

private:
    HMODULE module_;
    bool owned_;
    std::string prefix_;
};

}  // namespace bvx::nativeio::testing
