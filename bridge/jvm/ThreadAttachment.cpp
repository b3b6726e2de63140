#include "ThreadAttachment.h"

#include <pthread.h>

#include "JNIBridge.h"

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
// again, so the thread is detached again.
void detachAtThreadExit(void*) {
    JNIBridge* bridge = JNIBridge::pInstance;
    if (state.ownedBy && bridge && bridge->getJVM() == state.ownedBy) state.ownedBy->DetachCurrentThread();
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

}  // namespace

namespace detail {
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

AttachScope::AttachScope(ThreadEnding ending) : ending_(ending) {
    ++state.depth;
    JNIBridge* bridge = JNIBridge::pInstance;
    if (!bridge) return;
    env_ = bridge->getJavaEnv();
    if (!env_) env_ = bridge->attachCurrentThread();
    framed_ = env_ && env_->PushLocalFrame(kLocalFrameCapacity) == JNI_OK;
}

AttachScope::~AttachScope() {
    if (framed_) env_->PopLocalFrame(nullptr);
    if (--state.depth == 0 && ending_ == ThreadEnding::Detach && state.ownedBy) {
        if (JNIBridge* bridge = JNIBridge::pInstance) bridge->detachCurrentThread();
    }
}

}  // namespace bvx
