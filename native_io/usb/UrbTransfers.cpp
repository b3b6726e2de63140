/*
 * Each transfer submits a request block on its own stack and stays until that block's address
 * turns up in the finished set. One waiting thread at a time blocks in the reap call without the
 * lock and files whatever comes back; the others sleep on the condition variable. Discarding only
 * asks the kernel to end a request, which still returns through the same reaping path.
 */
#include "UrbTransfers.h"

#include <cerrno>
#include <climits>

namespace bvx::usb {

long UrbTransfers::transfer(std::uint8_t endpoint, void* data, std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) return -EINVAL;
    usbdevfs_urb urb{};
    urb.type = USBDEVFS_URB_TYPE_BULK;
    urb.endpoint = endpoint;
    urb.buffer = data;
    urb.buffer_length = static_cast<int>(size);

    std::unique_lock<std::mutex> hold(lock_);
    if (shutDown_) return -ENODEV;
    if (files_.ioctl(fd_, USBDEVFS_SUBMITURB, &urb) < 0) return -errno;
    // The lock has been held since before the submit, so no reaper can look for this address
    // before it is pending.
    pending_.insert(&urb);
    while (!finished_.count(&urb)) {
        if (reaping_) {
            // When woken without its own result, a thread may take over the reaping here.
            reaped_.wait(hold);
        } else {
            reapOne(hold);
        }
    }
    finished_.erase(&urb);
    if (urb.status != 0) return urb.status < 0 ? urb.status : -EIO;
    return urb.actual_length;
}

void UrbTransfers::reapOne(std::unique_lock<std::mutex>& hold) {
    reaping_ = true;
    // Holding the lock across this blocking call would keep out new submits and discards.
    hold.unlock();
    void* got = nullptr;
    int result = files_.ioctl(fd_, USBDEVFS_REAPURB, &got);
    // Saved at once, since locking again may change errno.
    int error = errno;
    hold.lock();
    reaping_ = false;
    if (result == 0) {
        auto* urb = static_cast<usbdevfs_urb*>(got);
        if (pending_.erase(urb)) finished_.insert(urb);
    } else if (error != EINTR && error != EAGAIN) {
        // The file gives nothing back any more (the device is gone): nothing pending will finish.
        for (usbdevfs_urb* urb : pending_) {
            urb->status = -error;
            finished_.insert(urb);
        }
        pending_.clear();
    }
    reaped_.notify_all();
}

void UrbTransfers::discard(std::uint8_t endpoint) {
    std::lock_guard<std::mutex> hold(lock_);
    discardPending(endpoint);
}

void UrbTransfers::shutDown() {
    std::lock_guard<std::mutex> hold(lock_);
    shutDown_ = true;
    discardPending(std::nullopt);
}

void UrbTransfers::discardPending(std::optional<std::uint8_t> endpoint) {
    // A transfer that finishes meanwhile cannot be discarded any more; it comes back as it is.
    for (usbdevfs_urb* urb : pending_) {
        if (!endpoint || urb->endpoint == *endpoint) files_.ioctl(fd_, USBDEVFS_DISCARDURB, urb);
    }
}

}  // namespace bvx::usb
