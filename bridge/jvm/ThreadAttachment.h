#pragma once
// Which threads the runtime attached to the VM, and the scope that every wrapper operation runs in.
//
// Attaching a thread costs tens of microseconds; a call on an attached thread a fraction of one.
// Each thread keeps {depth, owned}: an operation attaches a detached thread (then the runtime owns
// that attachment) and pushes a local frame; only the outermost operation may detach, only when
// its kind detaches, and only an attachment the runtime owns. A thread attached by its host is
// never detached, and a thread that ends while the runtime owns its attachment is detached then.

#include <jni.h>

#include "CommonApi.h"

namespace bvx {

// How an operation leaves a thread that the runtime attached.
enum class ThreadEnding {
    Detach,        // members, copies, assignments, abstract-base constructors
    StayAttached,  // object-making constructors, destructors, adoption of a first object
};

// The scope of one wrapper operation. env() is null when there is no VM (every operation then
// returns its default without touching Java).
class BVX_COMMON_API AttachScope {
public:
    explicit AttachScope(ThreadEnding ending);
    ~AttachScope();
    AttachScope(const AttachScope&) = delete;
    AttachScope& operator=(const AttachScope&) = delete;

    JNIEnv* env() const { return env_; }

private:
    ThreadEnding ending_;
    JNIEnv* env_ = nullptr;
    bool framed_ = false;
};

// Keeps the calling thread attached across many wrapper operations, so that a hot loop pays for
// one attach instead of one per call. When it ends, a thread that the runtime attached is detached
// as after any member call.
class BVX_COMMON_API KeepAttached {
public:
    KeepAttached() : scope_(ThreadEnding::Detach) {}
    JNIEnv* env() const { return scope_.env(); }

private:
    AttachScope scope_;
};

namespace detail {
// Bookkeeping used by the bridge when it attaches or detaches a thread itself.
void markAttachedByRuntime(JavaVM* vm);
void markDetached();
bool attachedByRuntime();
}  // namespace detail

}  // namespace bvx
