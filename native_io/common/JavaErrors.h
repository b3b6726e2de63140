#pragma once
// How the native I/O libraries raise Java exceptions from their native methods.

#include <jni.h>

#include <cstdio>

namespace bvx::nativeio {

// Raised only when the class is found; the failed lookup's own error is cleared.
inline void raise(JNIEnv* env, const char* className, const char* message) {
    jclass type = env->FindClass(className);
    if (!type) {
        env->ExceptionClear();
        return;
    }
    env->ThrowNew(type, message);
    env->DeleteLocalRef(type);
}

// Whether `count` bytes from the start of the array lie inside it. Otherwise raises a
// NullPointerException for no array or an ArrayIndexOutOfBoundsException (`what` names the count
// in its message), so that the device is never touched with them.
inline bool fitsArray(JNIEnv* env, jbyteArray array, jint count, const char* what) {
    if (!array) {
        raise(env, "java/lang/NullPointerException", "no byte array given");
        return false;
    }
    jsize length = env->GetArrayLength(array);
    if (count < 0 || count > length) {
        char message[96];
        std::snprintf(message, sizeof message, "%s %d is outside an array of %d bytes", what, static_cast<int>(count),
                      static_cast<int>(length));
        raise(env, "java/lang/ArrayIndexOutOfBoundsException", message);
        return false;
    }
    return true;
}

}  // namespace bvx::nativeio
