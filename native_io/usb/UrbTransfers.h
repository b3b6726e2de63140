#pragma once
// Bulk transfers on one usbfs device file, each submitted on its own and waited for without a
// time-out, so that any number of threads can transfer at once and another thread can end the
// transfers of an endpoint (a pipe abort) or of the whole device (closing).
//
// The kernel hands back finished transfers one at a time to whoever asks the file, so one of the
// waiting threads at a time asks for all of them and wakes the others as theirs come back.

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "UsbDeviceFiles.h"

namespace bvx::usb {

class UrbTransfers {
public:
    UrbTransfers(UsbDeviceFiles& files, int fd) : files_(files), fd_(fd) {}

    // Moves `size` bytes to or from the endpoint (its direction bit says which) and blocks until
    // they have gone or the transfer failed: the bytes moved, or a negative errno. A transfer
    // ended by `discard` or `shutDown` fails.
    long transfer(std::uint8_t endpoint, void* data, std::size_t size);

    // Ends the transfers pending on the endpoint.
    void discard(std::uint8_t endpoint);

    // Ends every pending transfer and refuses later ones.
    void shutDown();

private:
    // Discards the pending transfers of the endpoint, or all of them when none is named; with the
    // lock held.
    void discardPending(std::optional<std::uint8_t> endpoint);
    // Asks the file for one finished transfer, with the lock released meanwhile.
    void reapOne(std::unique_lock<std::mutex>& hold);

    UsbDeviceFiles& files_;
    const int fd_;
    std::mutex lock_;
    std::condition_variable reaped_;
    std::unordered_set<usbdevfs_urb*> pending_;
    std::unordered_set<usbdevfs_urb*> finished_;
    bool reaping_ = false;
    bool shutDown_ = false;
};

}  // namespace bvx::usb
