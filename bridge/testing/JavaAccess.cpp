/*
 * Gives test code plain JNI access to the process's VM and reads the Java reference counter
 * through it. The counter queries go through onCounter, which looks the counter up inside withJava
 * and answers with a fallback when there is none; withJava brackets that work with detail::enter
 * and detail::leave. Java failures become std::runtime_error in checkJava, which has to run after
 * a Java call and before its result is used.
 */
#include "JavaAccess.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace bvx::testing {

// The exception is cleared before the throw because most JNI calls are not allowed while one is
// pending, and whoever catches the C++ exception may go on using JNI.
void checkJava(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error(std::string("Java exception in ") + what);
    }
}

std::string javaText(JNIEnv* env, ::jstring s) {
    if (!s) return {};
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string text(c);
    env->ReleaseStringUTFChars(s, c);
    return text;
}

namespace {

// The counter object that the native side made, as a local reference, or null.
jobject currentCounter(JNIEnv* env) {
    jclass cls = env->FindClass("com/brevant/utilities/ReferenceManager");
    if (!cls) {
        // A missing class leaves an exception pending. Here it only means that there is no
        // counter, so it is dropped and the callers get their fallback.
        env->ExceptionClear();
        return nullptr;
    }
    jmethodID current = env->GetStaticMethodID(cls, "current", "()Lcom/brevant/utilities/ReferenceManager;");
    jobject counter = env->CallStaticObjectMethod(cls, current);
    checkJava(env, "ReferenceManager.current");
    return counter;
}

template <class R, class Call>
R onCounter(R fallback, Call&& call) {
    return withJava([&](JNIEnv* env) -> R {
        jobject counter = currentCounter(env);
        if (!counter) return fallback;
        jclass cls = env->GetObjectClass(counter);
        return call(env, cls, counter);
    });
}

}  // namespace

JavaVM* processVm() {
    JavaVM* vm = nullptr;
    jsize count = 0;
    JNI_GetCreatedJavaVMs(&vm, 1, &count);
    return count ? vm : nullptr;
}

namespace detail {
JNIEnv* enter(bool& attachedHere) {
    JavaVM* vm = processVm();
    if (!vm) throw std::runtime_error("no JVM in this process");
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        // Set only on this path, so that leave() detaches a thread that was attached here and
        // never one that came in attached.
        attachedHere = true;
    }
    return env;
}

void leave(bool attachedHere) {
    if (attachedHere) processVm()->DetachCurrentThread();
}
}  // namespace detail

int liveReferences() {
    return onCounter(0, [](JNIEnv* env, jclass cls, jobject counter) {
        jmethodID liveCount = env->GetMethodID(cls, "liveCount", "()I");
        jint n = env->CallIntMethod(counter, liveCount);
        checkJava(env, "liveCount");
        return static_cast<int>(n);
    });
}

int registrationsOf(jobject reference) {
    return onCounter(0, [&](JNIEnv* env, jclass cls, jobject counter) {
        jmethodID countOf = env->GetMethodID(cls, "countOf", "(J)I");
        // The counter is asked about the numeric value of the handle, not about the object behind
        // it, so two global references to one object are two different questions.
        jint n = env->CallIntMethod(counter, countOf, static_cast<jlong>(reinterpret_cast<intptr_t>(reference)));
        checkJava(env, "countOf");
        return static_cast<int>(n);
    });
}

std::string labelOf(jobject reference) {
    return onCounter(std::string(), [&](JNIEnv* env, jclass cls, jobject counter) {
        jmethodID labelOf = env->GetMethodID(cls, "labelOf", "(J)Ljava/lang/String;");
        jobject label = env->CallObjectMethod(counter, labelOf, static_cast<jlong>(reinterpret_cast<intptr_t>(reference)));
        checkJava(env, "labelOf");
        return javaText(env, static_cast<jstring>(label));
    });
}

bool counterIsVerbose() {
    return onCounter(false, [](JNIEnv* env, jclass cls, jobject counter) {
        jmethodID isVerbose = env->GetMethodID(cls, "isVerbose", "()Z");
        jboolean v = env->CallBooleanMethod(counter, isVerbose);
        checkJava(env, "isVerbose");
        return v == JNI_TRUE;
    });
}

}  // namespace bvx::testing
