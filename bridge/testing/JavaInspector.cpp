#include "JavaInspector.h"

#include <gtest/gtest.h>
#include <jvmti.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <thread>

#include "JNIBridge.h"
#include "ThreadAttachment.h"

namespace bvx::testing {

int createdVmCount() {
    JavaVM* vms[4];
    jsize count = 0;
    JNI_GetCreatedJavaVMs(vms, 4, &count);
    return count;
}

// Asks with GetEnv, which reports the state without changing it. Going through withJava would
// attach a detached thread first, and the answer would then be Attached whatever the state had
// been. Without a VM the answer is Detached.
Attachment attachment() {
    JavaVM* vm = processVm();
    JNIEnv* env = nullptr;
    return vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK ? Attachment::Attached
                                                                                     : Attachment::Detached;
}

const char* describe(Before before) {
    switch (before) {
        case Before::Detached: return "detached";
        case Before::AttachedByRuntime: return "attached by the runtime";
        case Before::AttachedByHost: return "attached by the host";
    }
    return "";
}

// The threads take `operation` and the counts by reference, which holds because they are all
// joined before the return. An exception must not leave `operation`: it would escape a std::thread
// and end the process.
void runOnThreads(int threads, int operations, const std::function<void(int)>& operation, int unattachedEvery) {
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&] {
            for (int i = 0; i < operations; ++i) {
                std::optional<KeepAttached> keep;
                // Iteration 0 always runs without the scope. With 250 operations and the default
                // of 100, iterations 0, 100 and 200 do; with 1 the remainder is 0 every time and
                // no scope is made. The divisor must not be 0.
                if (i % unattachedEvery != 0) keep.emplace();
                operation(i);
            }
        });
    }
    for (auto& t : running) t.join();
}

// A new thread is used for each run because attachment belongs to the thread, so nothing carries
// over from the caller or an earlier run. Joining before the return makes the write to `after`
// visible here.
Attachment runOnThread(Before before, const std::function<void()>& operation) {
    Attachment after = Attachment::Detached;
    std::thread([&] {
        JavaVM* vm = processVm();
        JNIEnv* env = nullptr;
        // The scope is a temporary that ends with this statement, so `operation` runs after it and
        // not inside it.
        if (before == Before::AttachedByRuntime) AttachScope(ThreadEnding::StayAttached);
        if (before == Before::AttachedByHost) vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        operation();
        // Read before the host's own detach below, which would otherwise hide how the operation
        // left the thread.
        after = attachment();
        if (before == Before::AttachedByHost) vm->DetachCurrentThread();
    }).join();
    return after;
}

void expectThreadEndings(const std::vector<ThreadEndingCase>& cases, const std::function<void()>& setUp) {
    for (const ThreadEndingCase& c : cases) {
        // Each case gives three runs, one after the other, so two cases start six threads. `setUp`
        // runs on the calling thread before every single run, and EXPECT_EQ lets the remaining
        // runs go on after a mismatch.
        for (auto [before, expected] : {std::pair{Before::Detached, c.afterDetached},
                                        std::pair{Before::AttachedByRuntime, c.afterRuntime},
                                        std::pair{Before::AttachedByHost, c.afterHost}}) {
            if (setUp) setUp();
            EXPECT_EQ(runOnThread(before, c.run), expected) << c.operation << ", " << describe(before);
        }
    }
}

std::vector<std::string> lastCounterMainArguments() {
    return withJava([](JNIEnv* env) {
        std::vector<std::string> result;
        jclass cls = env->FindClass("com/brevant/utilities/ReferenceManager");
        checkJava(env, "FindClass");
        jmethodID last = env->GetStaticMethodID(cls, "lastMainArguments", "()[Ljava/lang/String;");
        auto args = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, last));
        checkJava(env, "lastMainArguments");
        // A null array is read as no arguments, so the result is empty both then and for an empty
        // array.
        jsize count = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < count; ++i)
            result.push_back(javaText(env, static_cast<jstring>(env->GetObjectArrayElement(args, i))));
        return result;
    });
}

namespace {

// R cannot be deduced and has to be named by the caller. The class reference handed to `body` is
// local and ends with the call, so neither it nor other local references may be returned.
template <class R, class F>
R onStandin(F&& body) {
    return withJava([&](JNIEnv* env) -> R {
        jclass standin = env->FindClass("standin/Standin");
        checkJava(env, "FindClass Standin");
        return body(env, standin);
    });
}

void setStandinSwitch(const char* which, const char* method, bool on) {
    onStandin<int>([&](JNIEnv* env, jclass standin) {
        jmethodID toggle = env->GetStaticMethodID(standin, which, "(Ljava/lang/String;Z)V");
        jstring name = env->NewStringUTF(method);
        env->CallStaticVoidMethod(standin, toggle, name, static_cast<jboolean>(on));
        checkJava(env, which);
        return 0;
    });
}

// The text that a static "()Ljava/lang/String;" method of the recorder answers.
std::string standinText(const char* method) {
    return onStandin<std::string>([method](JNIEnv* env, jclass standin) {
        jmethodID m = env->GetStaticMethodID(standin, method, "()Ljava/lang/String;");
        jobject text = env->CallStaticObjectMethod(standin, m);
        checkJava(env, method);
        return javaText(env, static_cast<jstring>(text));
    });
}

}  // namespace

void standinAnswerNull(const char* method, bool on) { setStandinSwitch("answerNull", method, on); }

void standinAnswerThrowing(const char* method, bool on) { setStandinSwitch("answerThrowing", method, on); }

std::string standinLastCall() { return standinText("lastCall"); }

std::string standinLastRefusal() { return standinText("lastRefusal"); }

int standinCallCount() {
    return onStandin<int>([](JNIEnv* env, jclass standin) {
        jmethodID callCount = env->GetStaticMethodID(standin, "callCount", "()I");
        jint n = env->CallStaticIntMethod(standin, callCount);
        checkJava(env, "callCount");
        return static_cast<int>(n);
    });
}

void standinReset() {
    onStandin<int>([](JNIEnv* env, jclass standin) {
        env->CallStaticVoidMethod(standin, env->GetStaticMethodID(standin, "reset", "()V"));
        checkJava(env, "reset");
        return 0;
    });
}

std::vector<std::string> standinCalls() {
    return onStandin<std::vector<std::string>>([](JNIEnv* env, jclass standin) {
        jmethodID calls = env->GetStaticMethodID(standin, "calls", "()[Lstandin/Standin$Call;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(standin, calls));
        checkJava(env, "calls");
        // Looked up once on Object and used for every element: the call is virtual, so the
        // element's own toString still runs.
        jmethodID toString = env->GetMethodID(env->FindClass("java/lang/Object"), "toString", "()Ljava/lang/String;");
        std::vector<std::string> result;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            jobject call = env->GetObjectArrayElement(array, i);
            auto text = static_cast<jstring>(env->CallObjectMethod(call, toString));
            checkJava(env, "Call.toString");
            result.push_back(javaText(env, text));
            // Local references otherwise pile up until the frame is popped at the end. A recording
            // of 100 calls would hold 200 of them, while withJava asks for room for 64.
            env->DeleteLocalRef(text);
            env->DeleteLocalRef(call);
        }
        return result;
    });
}

// `value` is only borrowed: the caller's reference is not deleted here and stays the caller's to
// release.
void standinAnswer(const char* method, jobject value) {
    onStandin<int>([&](JNIEnv* env, jclass standin) {
        jmethodID answer = env->GetStaticMethodID(standin, "answer", "(Ljava/lang/String;Ljava/lang/Object;)V");
        env->CallStaticVoidMethod(standin, answer, env->NewStringUTF(method), value);
        checkJava(env, "answer");
        return 0;
    });
}

// Null has three meanings here: no call was recorded, the index is out of range, or the argument
// itself was null. With three recorded calls the last is element 2 of the array, and index 0 is
// its first argument. A result that is not null is a global reference that the caller must delete.
jobject standinLastArgument(int index) {
    return onStandin<jobject>([&](JNIEnv* env, jclass standin) -> jobject {
        jmethodID calls = env->GetStaticMethodID(standin, "calls", "()[Lstandin/Standin$Call;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(standin, calls));
        checkJava(env, "calls");
        jsize count = env->GetArrayLength(array);
        if (count == 0) return nullptr;
        jobject last = env->GetObjectArrayElement(array, count - 1);
        jfieldID field = env->GetFieldID(env->GetObjectClass(last), "arguments", "[Ljava/lang/Object;");
        checkJava(env, "Call.arguments");
        auto arguments = static_cast<jobjectArray>(env->GetObjectField(last, field));
        if (index < 0 || index >= env->GetArrayLength(arguments)) return nullptr;
        jobject argument = env->GetObjectArrayElement(arguments, index);
        return argument ? env->NewGlobalRef(argument) : nullptr;
    });
}

// Walks the heap roots and counts those of the JNI global kind, so the number covers the whole VM
// and not just references made by the tests. Only a difference between two counts says anything
// about an operation.
int jniGlobalReferences() {
    return withJava([](JNIEnv*) {
        // JVMTI wants an attached thread, even to hand out its environment.
        static jvmtiEnv* jvmti = [] {
            jvmtiEnv* made = nullptr;
            if (processVm()->GetEnv(reinterpret_cast<void**>(&made), JVMTI_VERSION_1_2) != JNI_OK) return made;
            jvmtiCapabilities wanted{};
            wanted.can_tag_objects = 1;  // FollowReferences needs it
            made->AddCapabilities(&wanted);
            return made;
        }();
        if (!jvmti) throw std::runtime_error("no JVMTI environment");
        jvmtiHeapCallbacks callbacks{};
        // JVMTI takes a plain function pointer, so the lambda cannot capture anything; the counter
        // reaches it through the user data pointer given to FollowReferences.
        callbacks.heap_reference_callback = [](jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong,
                                               jlong, jlong, jlong*, jlong*, jint, void* counted) -> jint {
            if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++*static_cast<int*>(counted);
            return 0;  // the roots only: nothing they refer to is followed
        };
        int counted = 0;
        if (jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &counted) != JVMTI_ERROR_NONE)
            throw std::runtime_error("JVMTI FollowReferences failed");
        return counted;
    });
}

::testing::AssertionResult noGlobalReferencesLeftSince(int before) {
    // Slack for handles of the VM itself. With 40 before, 48 now passes and 49 fails, reported as
    // 9 more. A leak of one reference per operation therefore shows only after more than eight
    // operations.
    constexpr int kCompilerHandles = 8;
    int now = jniGlobalReferences();
    if (now <= before + kCompilerHandles) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << now - before << " JNI global references more than before";
}

// Counts the entries of the map of all stack traces, which has one per live thread. The calling
// thread is attached while it asks, so it is in the count even if it was detached before.
int liveJavaThreads() {
    return withJava([](JNIEnv* env) {
        jclass thread = env->FindClass("java/lang/Thread");
        jmethodID all = env->GetStaticMethodID(thread, "getAllStackTraces", "()Ljava/util/Map;");
        jobject traces = env->CallStaticObjectMethod(thread, all);
        checkJava(env, "Thread.getAllStackTraces");
        jclass map = env->FindClass("java/util/Map");
        jint count = env->CallIntMethod(traces, env->GetMethodID(map, "size", "()I"));
        checkJava(env, "Map.size");
        return static_cast<int>(count);
    });
}

// An unset property and one set to an empty text both give "". An empty name makes getProperty
// throw, which arrives here as std::runtime_error.
std::string systemProperty(const char* name) {
    return withJava([&](JNIEnv* env) {
        jclass system = env->FindClass("java/lang/System");
        jmethodID get = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
        jstring key = env->NewStringUTF(name);
        auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
        checkJava(env, "System.getProperty");
        return javaText(env, value);
    });
}

std::vector<std::string> vmInputArguments() {
    return withJava([](JNIEnv* env) {
        jclass factory = env->FindClass("java/lang/management/ManagementFactory");
        jmethodID getBean = env->GetStaticMethodID(factory, "getRuntimeMXBean", "()Ljava/lang/management/RuntimeMXBean;");
        // The methods are looked up on the interfaces, not on the classes of the objects, so the
        // IDs fit whatever implementation the VM returns.
        jclass beanClass = env->FindClass("java/lang/management/RuntimeMXBean");
        jmethodID getArguments = env->GetMethodID(beanClass, "getInputArguments", "()Ljava/util/List;");
        jclass listClass = env->FindClass("java/util/List");
        jmethodID size = env->GetMethodID(listClass, "size", "()I");
        jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");

        jobject bean = env->CallStaticObjectMethod(factory, getBean);
        checkJava(env, "getRuntimeMXBean");
        jobject list = env->CallObjectMethod(bean, getArguments);
        checkJava(env, "getInputArguments");
        jint count = env->CallIntMethod(list, size);
        checkJava(env, "List.size");
        std::vector<std::string> result;
        for (jint i = 0; i < count; ++i) {
            jobject item = env->CallObjectMethod(list, get, i);
            checkJava(env, "List.get");
            result.push_back(javaText(env, static_cast<jstring>(item)));
        }
        return result;
    });
}

jobject newGlobalObject(const char* className) {
    return withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass(className);
        checkJava(env, className);
        jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
        jobject local = env->NewObject(cls, constructor);
        checkJava(env, "NewObject");
        // The local reference dies with withJava's frame, so only a global one can leave this
        // function.
        return env->NewGlobalRef(local);
    });
}

jobject newGlobalString(const char* text) {
    return withJava([&](JNIEnv* env) { return env->NewGlobalRef(env->NewStringUTF(text)); });
}

// Works from any thread, since a global reference is not tied to the thread that made it. It must
// be given a global reference, not a local one.
void deleteGlobal(jobject reference) {
    withJava([&](JNIEnv* env) {
        env->DeleteGlobalRef(reference);
        return 0;
    });
}

// Runs the object's own toString, as the call is virtual. `object` must not be null; a toString
// that returns null gives "".
std::string javaToString(jobject object) {
    return withJava([&](JNIEnv* env) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(object, toString));
        checkJava(env, "toString");
        return javaText(env, text);
    });
}

}  // namespace bvx::testing
