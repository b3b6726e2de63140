#pragma once
// What the serial library's tests expect on every platform: the exceptions its Java layer is told
// of, and the time a call took.

#include <chrono>

namespace bvx::serial::testing {

constexpr char kNotOpened[] = "java.io.IOException: Requested port is not opened";
constexpr char kNotATty[] = "java.io.IOException: Requested device is not a tty device";

using Clock = std::chrono::steady_clock;

inline long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

}  // namespace bvx::serial::testing
