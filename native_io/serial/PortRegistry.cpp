#include "PortRegistry.h"

namespace bvx::serial {

std::int64_t PortRegistry::add(std::shared_ptr<PortSession> session) {
    std::lock_guard<std::mutex> hold(lock_);
    // The count of openings in the high half keeps handles unique when descriptors are reused;
    // the descriptor in the low half helps whoever reads a handle in a log.
    std::uint64_t opening = (++openings_) & 0x7fffffffu;
    auto fd = static_cast<std::uint32_t>(session->port().descriptor());
    auto handle = static_cast<std::int64_t>((opening << 32) | fd);
    sessions_[handle] = std::move(session);
    return handle;
}

std::shared_ptr<PortSession> PortRegistry::find(std::int64_t handle) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = sessions_.find(handle);
    return found == sessions_.end() ? nullptr : found->second;
}

std::shared_ptr<PortSession> PortRegistry::take(std::int64_t handle) {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = sessions_.find(handle);
    if (found == sessions_.end()) return nullptr;
    auto session = std::move(found->second);
    sessions_.erase(found);
    return session;
}

PortRegistry& openPorts() {
    static auto* registry = new PortRegistry;  // never destroyed: calls may come during exit
    return *registry;
}

}  // namespace bvx::serial
