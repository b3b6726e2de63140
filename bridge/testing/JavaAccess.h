#pragma once
// Raw JNI access to the process's VM for test code, with no test framework: it leaves the calling
// thread's attachment and the runtime's bookkeeping exactly as it found them. The registrations of
// the Java reference counter are read here, so that tests outside gtest (the .NET tests) can count
// what the native wrappers hold too.

#include <jni.h>

#include <string>

namespace bvx::testing {

// Describes, clears and throws (std::runtime_error) a Java exception that `what` left pending.
void checkJava(JNIEnv* env, const char* what);

// The text of a Java string ("" for null).
std::string javaText(JNIEnv* env, ::jstring s);

// The process's VM; null when there is none.
JavaVM* processVm();

// Runs `body` with an environment; a detached thread is attached for the call and detached after.
template <class F>
auto withJava(F&& body);

// All registrations that the Java reference counter holds (0 before it exists).
int liveReferences();
// The registrations of one global reference.
int registrationsOf(jobject reference);
// The label under which a reference is registered; empty when it is not.
std::string labelOf(jobject reference);
// The counter's verbosity switch.
bool counterIsVerbose();

// --- implementation ---
namespace detail {
JNIEnv* enter(bool& attachedHere);
void leave(bool attachedHere);
}  // namespace detail

template <class F>
auto withJava(F&& body) {
    bool attachedHere = false;
    JNIEnv* env = detail::enter(attachedHere);
    struct Leave {
        bool attachedHere;
        JNIEnv* env;
        ~Leave() {
            env->PopLocalFrame(nullptr);
            detail::leave(attachedHere);
        }
    } leave{attachedHere, env};
    env->PushLocalFrame(64);
    return body(env);
}

}  // namespace bvx::testing
