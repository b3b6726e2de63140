#pragma once
// Knowing that a thread has reached a port's wait, for tests that act on the port meanwhile: a
// read or a wait of the library sleeps in poll() over the port and its wake-up pipe. The thread's
// system call is read from /proc (Linux).

#include <sys/types.h>

#include <chrono>

namespace bvx::serial::testing {

// The calling thread's id, for other threads to watch it by.
pid_t currentThreadId();

// Whether thread `tid` of this process sleeps in poll() over `descriptors` descriptors.
bool isPolling(pid_t tid, int descriptors);

// Waits until it does, up to `deadline`; whether it did.
bool waitUntilPolling(pid_t tid, int descriptors, std::chrono::milliseconds deadline);

// A port's read or wait polls its port and its wake-up pipe.
constexpr int kPortWaitDescriptors = 2;

}  // namespace bvx::serial::testing
