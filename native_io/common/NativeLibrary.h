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

    // Calls the native method with `env` and no receiver; the library never uses the receiver.
    // The entry point is found under the name that a JVM of this bitness looks for first: in a
    // 32-bit process the stdcall decoration with the bytes of exactly these arguments, so an entry
    // point that takes other arguments off the stack is not found.
    template <class R, class... A>
    R call(const char* method, JNIEnv* env, A... args) const {
        using Native = R(JNICALL*)(JNIEnv*, jobject, A...);
        const std::string name = exportedName(method, argumentBytes<JNIEnv*, jobject, A...>());
        FARPROC f = GetProcAddress(module_, name.c_str());
        if (!f) {
            std::fprintf(stderr, "%s is not exported\n", name.c_str());
            std::exit(2);
        }
        return reinterpret_cast<Native>(reinterpret_cast<void*>(f))(env, nullptr, args...);
    }

private:
    // What a 32-bit call of these arguments puts on the stack: each rounded up to 4 bytes.
    template <class... A>
    static constexpr int argumentBytes() {
        return (((static_cast<int>(sizeof(A)) + 3) / 4 * 4) + ... + 0);
    }

    std::string exportedName(const char* method, int bytes) const {
#if defined(_WIN64)
        (void)bytes;
        return prefix_ + method;
#else
        return "_" + prefix_ + method + "@" + std::to_string(bytes);
#endif
    }

    HMODULE module_;
    bool owned_;
    std::string prefix_;
};

}  // namespace bvx::nativeio::testing
