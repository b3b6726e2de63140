#pragma once
// The ports this library has opened, by the handles it gave out. A handle that it did not give
// out, or whose port is closed, finds nothing, so it can never reach another file.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "PortSession.h"

namespace bvx::serial {

class PortRegistry {
public:
    // A new handle, never -1, 1 or 15 (the Java layer's "not opened" marker and opening failure
    // codes) and never one given out before.
    std::int64_t add(std::shared_ptr<PortSession> session);
    std::shared_ptr<PortSession> find(std::int64_t handle) const;
    // Removes the port; callers still using it keep it alive until they are done.
    std::shared_ptr<PortSession> take(std::int64_t handle);

private:
    mutable std::mutex lock_;
    std::unordered_map<std::int64_t, std::shared_ptr<PortSession>> sessions_;
    std::uint64_t openings_ = 0;
};

// The registry of the process, alive until the process ends.
PortRegistry& openPorts();

}  // namespace bvx::serial
