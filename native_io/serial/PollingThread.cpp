#include "PollingThread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

namespace bvx::serial::testing {

pid_t currentThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// The file holds the number of the system call the thread sleeps in and its arguments in hex
// ("7 0x7f01... 0x2 0x1388 ..."), or "running".
bool isPolling(pid_t tid, int descriptors) {
    std::ifstream call("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    std::string firstArgument, count;
    if (!(call >> number >> firstArgument >> count)) return false;
    bool polls = false;
#ifdef SYS_poll
    polls = number == SYS_poll;
#endif
#ifdef SYS_ppoll
    polls = polls || number == SYS_ppoll;
#endif
    return polls && std::stol(count, nullptr, 16) == descriptors;
}

bool waitUntilPolling(pid_t tid, int descriptors, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!isPolling(tid, descriptors)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace bvx::serial::testing
