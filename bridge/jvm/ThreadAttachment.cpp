#include "ThreadAttachment.h"

#include <pthread.h>

#include "VmGate.h"

namespace bvx {
namespace {

// Local references made during one operation die with its frame, not with a detach.
constexpr jint kLocalFrameCapacity = 32;

// Trivially destructible, so that it stays usable while a thread ends: a host's own thread_local
// objects may destroy wrappers then, in any order relative to the runtime's.
struct ThreadState {
    int depth = 0;
    JavaVM* ownedBy = nullptr;  // the VM that the runtime attached this thread to, if any
};

thread_local ThreadState state;

// A thread that ends while the runtime has it attached is detached by the destructor of this key
// (otherwise DestroyJavaVM would wait for it). Key destructors run after every thread_local
// destructor of the thread, and again while one of them sets its key anew: a wrapper that a
// host's thread_local object destroys at thread exit attaches the thread again, which sets the key
// again, so the thread is detached again. A VM that is gone, or going, is left alone.
void detachAtThreadExit(void*) {
    if (state.ownedBy) {
        detail::VmEntry entry;
        if (entry.vm() == state.ownedBy) state.ownedBy->DetachCurrentThread();
    }
    state.ownedBy = nullptr;
}

pthread_key_t threadExitKey() {
    static const pthread_key_t key = [] {
        pthread_key_t made;
        pthread_key_create(&made, detachAtThreadExit);
        return made;
    }();
    return key;
}

// The start of a scope in `vm` (null: no VM to use): the thread's environment, attached if need
// be, and whether a local frame was pushed for the scope (`framed`).
JNIEnv* beginScope(JavaVM* vm, bool& framed) {
    ++state.depth;
    JNIEnv* env = vm ? detail::attachedEnv(vm) : nullptr;
    framed = env && env->PushLocalFrame(kLocalFrameCapacity) == JNI_OK;
    return env;
}

// The end of a scope. `vm` is the VM that the scope may still use (null when it may not touch
// one); only the outermost scope detaches, and only an attachment that the runtime made in `vm`.
void endScope(JavaVM* vm, JNIEnv* env, bool framed, ThreadEnding ending) {
    if (vm && framed) env->PopLocalFrame(nullptr);
    if (--state.depth == 0 && ending == ThreadEnding::Detach && vm && state.ownedBy == vm) {
        vm->DetachCurrentThread();
        detail::markDetached();
    }
}

}  // namespace

namespace detail {
JNIEnv* attachedEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    // As a daemon thread: DestroyJavaVM waits for every live non-daemon thread, and a thread that
    // the runtime attached for a constructor or destructor stays attached until it ends.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    markAttachedByRuntime(vm);
    return env;
}
void markAttachedByRuntime(JavaVM* vm) {
    state.ownedBy = vm;
    pthread_setspecific(threadExitKey(), vm);
}
void markDetached() {
    state.ownedBy = nullptr;
    pthread_setspecific(threadExitKey(), nullptr);
}
bool attachedByRuntime() { return state.ownedBy != nullptr; }
}  // namespace detail

// An operation keeps its entry until it ends: shutdown waits for it.
AttachScope::AttachScope(ThreadEnding ending) : ending_(ending), vm_(detail::vmGate().enter()) {
    env_ = beginScope(vm_, framed_);
}

AttachScope::~AttachScope() {
    endScope(vm_, env_, framed_, ending_);
    if (vm_) detail::vmGate().leave();
}

// A keep-attached scope passes the gate only to begin and to end.
KeepAttached::KeepAttached() {
    detail::VmEntry entry;
    vm_ = entry.vm();
    env_ = beginScope(vm_, framed_);
}

KeepAttached::~KeepAttached() {
    detail::VmEntry entry;
    endScope(vm_ && entry.vm() == vm_ ? vm_ : nullptr, env_, framed_, ThreadEnding::Detach);
}

}  // namespace bvx
