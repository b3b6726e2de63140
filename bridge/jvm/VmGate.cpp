#include "VmGate.h"

namespace bvx::detail {
namespace {

// The entries that the calling thread holds (its outermost one counts it among the threads inside),
// and whether it is the thread that closed the gate. Trivially destructible: threads pass the gate
// while they end.
thread_local int entriesHere = 0;
thread_local bool closedHere = false;

}  // namespace

VmGate& vmGate() {
    static VmGate* gate = new VmGate;
    return *gate;
}

void VmGate::open(JavaVM* vm) {
    closing_.store(false);
    vm_.store(vm);
}

// The thread is counted before the gate is looked at, and close() marks the gate before it counts
// the threads (both sequentially consistent): either this thread sees the gate closing and backs
// out, or the closing thread sees it inside and waits for it.
JavaVM* VmGate::enter() {
    // Without a VM (none started, or shut down) nothing is counted: every call answers its default.
    if (!vm_.load()) return nullptr;
    if (entriesHere++ == 0) inside_.fetch_add(1);
    JavaVM* vm = vm_.load();
    if (vm && (!closing_.load() || closedHere)) return vm;
    leave();
    return nullptr;
}

void VmGate::leave() {
    if (--entriesHere > 0) return;
    inside_.fetch_sub(1);
    if (closing_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);  // the closing thread is waiting or about to
        left_.notify_all();
    }
}

JavaVM* VmGate::close() {
    closedHere = true;
    closing_.store(true);
    return vm_.load();
}

// Once the count has been seen empty, the VM may go: a thread counted after that saw the gate
// closing and is backing out without using the VM. So the answer is the count the wait last saw,
// never a second reading, which such a thread could make look occupied.
int VmGate::awaitEmpty(std::chrono::milliseconds patience) {
    // The closing thread itself (an operation that shuts the bridge down) is not waited for.
    int others = 0;
    auto noOtherInside = [&] {
        others = inside_.load() - (entriesHere > 0 ? 1 : 0);
        return others <= 0;
    };
    std::unique_lock<std::mutex> lock(mutex_);
    left_.wait_for(lock, patience, noOtherInside);
    return others > 0 ? others : 0;
}

void VmGate::seal() {
    if (JavaVM* vm = vm_.exchange(nullptr)) retired_.store(vm);
    closedHere = false;
}

}  // namespace bvx::detail
