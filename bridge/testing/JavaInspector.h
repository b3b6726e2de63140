#pragma once
// Looks at the Java side from tests, through raw JNI that leaves the calling thread's attachment
// and the runtime's bookkeeping exactly as it found them (the part without gtest: JavaAccess.h).

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaAccess.h"

namespace bvx::testing {

enum class Attachment { Detached, Attached };

// How a thread starts out before an operation under test.
enum class Before { Detached, AttachedByRuntime, AttachedByHost };
const char* describe(Before before);

// Runs `operation` on a new thread that starts in state `before`; the thread's state after it.
Attachment runOnThread(Before before, const std::function<void()>& operation);

// Runs `operation(i)` for i from 0 to operations - 1 on each of `threads` new threads at once. Most
// iterations run inside a keep-attached scope; every `unattachedEvery`-th pays for its own attach
// and detach (1: every iteration, as a thread that the host leaves detached).
void runOnThreads(int threads, int operations, const std::function<void(int)>& operation,
                  int unattachedEvery = 100);

// Whether the calling thread is attached to the process's VM.
Attachment attachment();
// The threads that the VM knows as alive: its own and every attached one.
int liveJavaThreads();

// One row of a thread-ending table: an operation, and how it leaves a thread that started
// detached, attached by the runtime, or attached by its host.
struct ThreadEndingCase {
    const char* operation;
    std::function<void()> run;
    Attachment afterDetached, afterRuntime, afterHost;
};
// Runs each case on new threads in each starting state, after `setUp` when one is given, and
// reports a test failure naming the case and the state for every other ending.
void expectThreadEndings(const std::vector<ThreadEndingCase>& cases, const std::function<void()>& setUp = {});

// Every JNI global reference that the VM holds, registered or not (the call helper's temporaries
// too), counted among the VM's roots through JVMTI.
int jniGlobalReferences();
// Whether the VM holds no more JNI global references than `before`, after operations that each
// make temporaries. The VM's own compilers may keep a handle or two while hot code compiles; a
// temporary leaked per operation leaves hundreds behind.
::testing::AssertionResult noGlobalReferencesLeftSince(int before);
// The arguments that ReferenceManager.main last received.
std::vector<std::string> lastCounterMainArguments();

// The recorder behind generated Java stand-ins (standin.Standin).
void standinAnswerNull(const char* method, bool on);
void standinAnswerThrowing(const char* method, bool on);
std::string standinLastCall();
// The exception of the recorder's latest refusal of a member it does not compute ("class: message"),
// empty when there was none since the last reset.
std::string standinLastRefusal();
int standinCallCount();
void standinReset();
// Every call the recorder holds, oldest first, as text.
std::vector<std::string> standinCalls();
// Makes every stand-in method of this name answer `value` (a Java object or array, which the
// recorder keeps) until standinReset.
void standinAnswer(const char* method, jobject value);
// A new global reference to argument `index` of the last recorded call; null when there is none.
jobject standinLastArgument(int index);

std::string systemProperty(const char* name);
std::vector<std::string> vmInputArguments();
int createdVmCount();

// A new, unregistered global reference to a Java object made by `className`'s "()V"
// constructor, or to a java.lang.String when `text` is given.
jobject newGlobalObject(const char* className);
jobject newGlobalString(const char* text);
void deleteGlobal(jobject reference);
// The Java string value of toString() of `object`.
std::string javaToString(jobject object);

}  // namespace bvx::testing
