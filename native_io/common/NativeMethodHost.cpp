/*
 * Starts a JVM inside the test process and runs a library's native methods in it, through Java or
 * by C symbol. The constructor fills the handles, the object and the symbol prefix that the other
 * methods read. Calls through Java look the method up, run it on the host's object and end in
 * takeException, which leaves the environment free for the next JNI call. A missing method or
 * symbol is recorded as a test failure and the process goes on.
 */
#include "NativeMethodHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace bvx::nativeio::testing {

std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // Cleared before the text is fetched, because JNI forbids FindClass and method calls while an
    // exception is pending. The local reference `thrown` still holds the object.
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    auto text = static_cast<jstring>(
        env->CallObjectMethod(thrown, env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")));
    // toString can itself throw; that second exception is cleared too, so nothing stays pending
    // for the caller.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception whose text cannot be read";
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    return result;
}

NativeMethodHost::NativeMethodHost(const char* className, const std::string& libraryFolder, const char* libraryFile) {
    const char* home = std::getenv("BVX_HOME");
    if (!home) std::abort();
    std::string classPath = std::string("-Djava.class.path=") + home + "/Kalvador.jar";
    std::string libraryPath = "-Djava.library.path=" + libraryFolder;
    // The options point into the two strings, which therefore have to live until JNI_CreateJavaVM
    // returns.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {libraryPath.data(), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &args) != JNI_OK) std::abort();
    // Loading the class runs its static initialiser, which loads the library.
    jclass local = env_->FindClass(className);
    if (!local) {
        env_->ExceptionDescribe();
        std::abort();
    }
    // Global references, because invoke passes object_ on with whatever environment it is given,
    // and a local reference is valid only on the thread that made it.
    class_ = static_cast<jclass>(env_->NewGlobalRef(local));
    jobject object = env_->NewObject(class_, env_->GetMethodID(class_, "<init>", "()V"));
    object_ = env_->NewGlobalRef(object);
    env_->DeleteLocalRef(object);
    env_->DeleteLocalRef(local);
    // RTLD_NOLOAD loads nothing: it gives a handle only when the class initialiser has already
    // brought this file in, so the functions found later belong to the copy that Java calls.
    library_ = ::dlopen((libraryFolder + "/" + libraryFile).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library_) std::abort();
    // For "com/brevant/wispane/Wispane" this gives "Java_com_brevant_wispane_Wispane_".
    symbolPrefix_ = std::string("Java_") + className + "_";
    std::replace(symbolPrefix_.begin(), symbolPrefix_.end(), '/', '_');
}

jlong NativeMethodHost::call(const char* method, const char* signature, std::initializer_list<jvalue> arguments) {
    jmethodID id = env_->GetMethodID(class_, method, signature);
    if (!id) {
        env_->ExceptionClear();
        ADD_FAILURE() << "no native method " << method << signature;
        return 0;
    }
    const jvalue* args = arguments.begin();
    jlong result = 0;
    // The last character of a signature is its return type: "(I)J" takes the long call, while
    // "([B)V" falls to the default and leaves the result 0. Methods that return an object belong
    // in callObject.
    switch (std::string(signature).back()) {
    case 'J': result = env_->CallLongMethodA(object_, id, args); break;
    case 'I': result = env_->CallIntMethodA(object_, id, args); break;
    case 'B': result = env_->CallByteMethodA(object_, id, args); break;
    case 'Z': result = env_->CallBooleanMethodA(object_, id, args); break;
    default: env_->CallVoidMethodA(object_, id, args); break;
    }
    thrown_ = takeException(env_);
    return result;
}

jobject NativeMethodHost::callObject(const char* method, const char* signature,
                                     std::initializer_list<jvalue> arguments) {
    jmethodID id = env_->GetMethodID(class_, method, signature);
    if (!id) {
        env_->ExceptionClear();
        ADD_FAILURE() << "no native method " << method << signature;
        return nullptr;
    }
    jobject result = env_->CallObjectMethodA(object_, id, arguments.begin());
    thrown_ = takeException(env_);
    return result;
}

void* NativeMethodHost::function(const char* method) {
    std::string symbol = symbolPrefix_ + method;
    void* found = ::dlsym(library_, symbol.c_str());
    if (!found) ADD_FAILURE() << "the library has no " << symbol;
    return found;
}

jbyteArray NativeMethodHost::array(const std::vector<std::uint8_t>& bytes) {
    jbyteArray a = env_->NewByteArray(static_cast<jsize>(bytes.size()));
    env_->SetByteArrayRegion(a, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return a;
}

std::vector<std::uint8_t> NativeMethodHost::contents(jbyteArray a) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(env_->GetArrayLength(a)));
    env_->GetByteArrayRegion(a, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

}  // namespace bvx::nativeio::testing
