#pragma once
// Test support for the native I/O libraries: one JVM for the test process, holding one object of
// the Java layer class whose class initialiser loads the library under test. Tests call the
// library's native methods through Java, by name and signature, or directly as the library's C
// functions: what a native method returns along with an exception never reaches a Java caller.

#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <string>
#include <vector>

namespace bvx::nativeio::testing {

inline jvalue J(jlong v) { jvalue x{}; x.j = v; return x; }
inline jvalue I(jint v) { jvalue x{}; x.i = v; return x; }
inline jvalue B(jbyte v) { jvalue x{}; x.b = v; return x; }
inline jvalue L(jobject v) { jvalue x{}; x.l = v; return x; }

// The pending exception of `env` as "class: message", cleared; "" when there is none.
std::string takeException(JNIEnv* env);

class NativeMethodHost {
public:
    // Starts the JVM with BVX_HOME's Kalvador.jar as class path and `libraryFolder` as library
    // path, and makes one object of `className` (e.g. "com/brevant/wispane/Wispane"); aborts the
    // process when any of it fails. `libraryFile` is the library's file in that folder.
    NativeMethodHost(const char* className, const std::string& libraryFolder, const char* libraryFile);

    JNIEnv* env() const { return env_; }
    JavaVM* vm() const { return vm_; }

    // Calls a native method through Java on this thread; the result whatever its Java type,
    // widened. The exception it raised, if any, is kept in thrown().
    jlong call(const char* method, const char* signature, std::initializer_list<jvalue> arguments);
    jobject callObject(const char* method, const char* signature, std::initializer_list<jvalue> arguments = {});

    // The library's C function for a native method of the class, or null (and a test failure).
    void* function(const char* method);
    // Calls that function on `env`'s thread with the host's object, then takes its exception
    // into `thrown`.
    template <class R, class... A>
    R invoke(void* function, JNIEnv* env, std::string& thrown, A... args) {
        using Native = R (*)(JNIEnv*, jobject, A...);
        if constexpr (std::is_void_v<R>) {
            reinterpret_cast<Native>(function)(env, object_, args...);
            thrown = takeException(env);
        } else {
            R result = reinterpret_cast<Native>(function)(env, object_, args...);
            thrown = takeException(env);
            return result;
        }
    }

    // The last call's exception as "class: message", or "" when it raised none.
    const std::string& thrown() const { return thrown_; }

    jbyteArray array(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> contents(jbyteArray array);

protected:
    std::string thrown_;

private:
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jobject object_ = nullptr;
    void* library_ = nullptr;
    std::string symbolPrefix_;
};

}  // namespace bvx::nativeio::testing
