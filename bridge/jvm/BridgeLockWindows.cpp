// The Windows bridge lock: the named semaphore "ReferenceManagerSemaphore" (count 1, maximum 1),
// shared by every process of the logon that loads the runtime. A wait gives up after 1000 ms with
// a notice, and the caller goes on without the lock, so a process that died holding it cannot stop
// the others.
//
// A semaphore is not tied to a thread, so a caller whose wait timed out would, on unlocking, give
// away a lock that someone else still holds. Each thread therefore remembers which semaphores it
// really took, and unlocking releases only one of those.

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "JNIBridge.h"
#include "JvmStartup.h"

namespace {

constexpr DWORD kLockWaitMs = 1000;

thread_local std::vector<void*> semaphoresHeld;

// lockOwner is shared by every thread that asks for the lock.
std::mutex ownerMutex;

}  // namespace

void JNIBridge::openLock() {
    semaphore = CreateSemaphoreA(nullptr, 1, 1, "ReferenceManagerSemaphore");
    // Without the shared semaphore (the name taken by another kind of object), the threads of this
    // process still exclude each other.
    if (!semaphore) semaphore = CreateSemaphoreA(nullptr, 1, 1, nullptr);
}

void JNIBridge::closeLock() {
    // Forgotten once closed: a closed handle's value may come back as some other object's handle.
    if (semaphore) CloseHandle(semaphore);
    semaphore = nullptr;
}

void JNIBridge::mutex_lock(const char* name) {
    const char* asking = name ? name : "";
    {
        std::lock_guard<std::mutex> lock(ownerMutex);
        std::strncpy(lockOwner, asking, sizeof lockOwner - 1);
        lockOwner[sizeof lockOwner - 1] = '\0';
    }
    if (!semaphore) return;
    DWORD waited = WaitForSingleObject(semaphore, kLockWaitMs);
    if (waited == WAIT_OBJECT_0) {
        semaphoresHeld.push_back(semaphore);
    } else if (waited == WAIT_TIMEOUT) {
        // The asker's own name, whole: lockOwner may already name a later asker.
        std::string text = std::string("************Timed out waiting for semaphore release in ") + asking + "\n";
        bvx::startup::print(text.c_str());
    }
}

void JNIBridge::mutex_unlock() {
    auto held = std::find(semaphoresHeld.begin(), semaphoresHeld.end(), semaphore);
    if (!semaphore || held == semaphoresHeld.end()) return;  // this thread does not hold it
    semaphoresHeld.erase(held);
    ReleaseSemaphore(semaphore, 1, nullptr);
}
