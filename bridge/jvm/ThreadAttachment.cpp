#include "ThreadAttachment.h"

#include "JNIBridge.h"

namespace bvx {
namespace {

// Local references made during one operation die with its frame, not with a detach.
constexpr jint kLocalFrameCapacity = 32;

struct ThreadState {
    int depth = 0;
    JavaVM* ownedBy = nullptr;  // the VM that the runtime attached this thread to, if any

    ~ThreadState() {
        // A thread that ends while attached would block DestroyJavaVM for ever.
        JNIBridge* bridge = JNIBridge::pInstance;
        if (ownedBy && bridge && bridge->getJVM() == ownedBy) ownedBy->DetachCurrentThread();
    }
};

thread_local ThreadState state;

}  // namespace

namespace detail {
void markAttachedByRuntime(JavaVM* vm) { state.ownedBy = vm; }
void markDetached() { state.ownedBy = nullptr; }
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
