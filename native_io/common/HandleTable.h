#pragma once
// The devices or ports a native I/O library has opened, by the 64-bit handles it gave the Java
// layer. A handle that the library did not give out, or whose device is closed, finds nothing, so
// no value from Java can reach another file of the process.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace bvx::nativeio {

template <class Session>
class HandleTable {
public:
    // A new handle: the count of openings in the high half keeps handles unique when the system
    // reuses descriptors, and `systemHandle` (the file descriptor) in the low half helps whoever
    // reads a handle in a log. Handles are therefore at least 2^32: never a small failure code,
    // never negative, never one given out before.
    std::int64_t add(std::shared_ptr<Session> session, int systemHandle) {
        std::lock_guard<std::mutex> hold(lock_);
        std::uint64_t opening = (++openings_) & 0x7fffffffu;
        auto low = static_cast<std::uint32_t>(systemHandle);
        auto handle = static_cast<std::int64_t>((opening << 32) | low);
        sessions_[handle] = std::move(session);
        return handle;
    }

    std::shared_ptr<Session> find(std::int64_t handle) const {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = sessions_.find(handle);
        return found == sessions_.end() ? nullptr : found->second;
    }

    // Removes the session; callers still using it keep it alive until they are done.
    std::shared_ptr<Session> take(std::int64_t handle) {
        std::lock_guard<std::mutex> hold(lock_);
        auto found = sessions_.find(handle);
        if (found == sessions_.end()) return nullptr;
        auto session = std::move(found->second);
        sessions_.erase(found);
        return session;
    }

private:
    mutable std::mutex lock_;
    std::unordered_map<std::int64_t, std::shared_ptr<Session>> sessions_;
    std::uint64_t openings_ = 0;
};

}  // namespace bvx::nativeio
