#pragma once
// Which threads the runtime attached to the VM, and the scope that every wrapper operation runs in.
//
// Attaching a thread costs tens of microseconds; a call on an attached thread a fraction of one.
// Each thread keeps {depth, owned}: an operation attaches a detached thread (then the runtime owns
// that attachment) and pushes a local frame; only the outermost operation may detach, only when
// its kind detaches, and only an attachment the runtime owns. A thread attached by its host is
// never detached, and a thread that ends while the runtime owns its attachment is detached then.
//
// An operation holds its way into the VM for as long as it runs, so that shutting the bridge down
// waits for it; one that starts once shutdown has begun gets no environment and answers its
// default. A scope that began before the shutdown ends without touching the VM that is gone.

#include "CxxApi.h"

#include <jni.h>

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
    JavaVM* vm_ = nullptr;  // the VM entered for the whole scope; null when there was none
    JNIEnv* env_ = nullptr;
    bool framed_ = false;
};

// Keeps the calling thread attached across many wrapper operations, so that a hot loop pays for
// one attach instead of one per call. When it ends, a thread that the runtime attached is detached
// as after any member call. Holding one is not being inside a call: shutting the bridge down does
// not wait for it, and the operations inside it answer their defaults from then on.
class BVX_COMMON_API KeepAttached {
public:
    KeepAttached();
    ~KeepAttached();
    KeepAttached(const KeepAttached&) = delete;
    KeepAttached& operator=(const KeepAttached&) = delete;

    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_ = nullptr;  // the VM that the thread was attached to; only that one is left again
    JNIEnv* env_ = nullptr;
    bool framed_ = false;
};

namespace detail {
// The calling thread's environment in `vm`, attaching it (as a daemon, owned by the runtime) when
// it is not attached; null when it cannot be attached. The caller holds an entry of the VM gate.
JNIEnv* attachedEnv(JavaVM* vm);
// Bookkeeping used by the bridge when it attaches or detaches a thread itself.
void markAttachedByRuntime(JavaVM* vm);
void markDetached();
bool attachedByRuntime();
}  // namespace detail

}  // namespace bvx
