#pragma once
// The one door through which every operation of the runtime reaches the process's VM.
//
// Any thread may call a wrapper at any time, also while another thread shuts the bridge down. A
// call that reaches the VM after it is destroyed never returns: HotSpot parks a thread that enters
// a dead VM for ever, and DestroyJavaVM stops daemon threads that are inside Java at its last
// safepoint. So each operation holds an entry for as long as it uses the VM, and shutdown first
// closes the gate (from then on an entry gets no VM, and the operation answers its default), then
// waits for the entries still inside, and destroys the VM only when none is left.

#include <jni.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace bvx::detail {

class VmGate {
public:
    // Lets operations use `vm`, the VM that the bridge created or joined.
    void open(JavaVM* vm);
    // Lets no other thread in any more; the calling thread (the one shutting down) keeps its way
    // in until seal(). Returns the VM that was open, or null.
    JavaVM* close();
    // After close(): waits until no other thread holds an entry, at most `patience`. Returns how
    // many other threads still hold one then (0 when the VM may go).
    int awaitEmpty(std::chrono::milliseconds patience);
    // After close(): nobody gets in any more, the closing thread included. The VM is retired: a
    // VM that a shutdown gave up waiting for is left running, but no bridge may join it again.
    void seal();
    bool isRetired(JavaVM* vm) const { return vm && retired_.load() == vm; }

    // One entry of the calling thread: the VM, or null when it may not use one (then there is
    // nothing to leave). Each non-null enter() is paired with one leave(); VmEntry does both.
    JavaVM* enter();
    void leave();

private:
    std::atomic<JavaVM*> vm_{nullptr};
    std::atomic<JavaVM*> retired_{nullptr};
    std::atomic<bool> closing_{false};
    std::atomic<int> inside_{0};  // threads that hold an entry
    std::mutex mutex_;
    std::condition_variable left_;
};

// The process's gate (never destroyed: threads may still pass it while the process ends).
VmGate& vmGate();

// One pass of the calling thread through the gate, held for as long as it lives.
class VmEntry {
public:
    VmEntry() : vm_(vmGate().enter()) {}
    ~VmEntry() {
        if (vm_) vmGate().leave();
    }
    VmEntry(const VmEntry&) = delete;
    VmEntry& operator=(const VmEntry&) = delete;

    // The VM, or null when there is none to use (none was made, or it is shutting down).
    JavaVM* vm() const { return vm_; }

private:
    JavaVM* vm_;
};

}  // namespace bvx::detail
