/*
 * Plays USB device files in memory, with one mutex over the devices, the open files and the log. A
 * file is opened by path, claimed, and then given transfers; a transfer that ends goes with its
 * status to the file's finished list, where a reap collects it, sleeping while the list is empty.
 * Bytes sent to an OUT endpoint are queued for the IN endpoint of the same number, so a read gets
 * back what was sent. Calls on the library's side fail as system calls do, with -1 and errno.
 */
#include "SimulatedUsbDevices.h"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "LittleEndian.h"
#include "UsbDescriptors.h"

namespace bvx::usb::testing {
namespace {

constexpr std::uint8_t kDirectionIn = 0x80;


std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", value & 0xFF);
    return text;
}

// The bus and address of a usbfs path under one of the two folders, or nothing.
std::optional<std::pair<int, int>> busAndAddress(const std::string& path) {
    for (const char* format : {"/dev/bus/usb/%3d/%3d%n", "/proc/bus/usb/%3d/%3d%n"}) {
        int bus = 0, address = 0, used = 0;
        // `%n` is not counted in sscanf's result, so two numbers give 2; comparing `used` with the
        // path's size then refuses trailing text. "/dev/bus/usb/001/004" gives bus 1, address 4,
        // while "/dev/bus/usb/001/004x" gives nothing.
        if (std::sscanf(path.c_str(), format, &bus, &address, &used) == 2 &&
            static_cast<std::size_t>(used) == path.size())
            return std::make_pair(bus, address);
    }
    return std::nullopt;
}

bool hasEndpoint(const std::vector<std::uint8_t>& descriptors, std::uint8_t address) {
    auto interface = firstInterface(descriptors.data(), descriptors.size());
    if (!interface) return false;
    return std::any_of(interface->endpoints.begin(), interface->endpoints.end(),
                       [address](const EndpointLayout& e) { return e.address == address; });
}

}  // namespace

SimulatedDevice simulatedSpectrometer(std::uint16_t vendor, std::uint16_t product, int bus, int address) {
    SimulatedDevice device;
    device.bus = bus;
    device.address = address;
    device.descriptors = spectrometerDescriptors(vendor, product);
    device.strings = spectrometerStrings();
    return device;
}

SimulatedUsbDevices::~SimulatedUsbDevices() = default;

// ---- the tests' side ----

void SimulatedUsbDevices::plugIn(const SimulatedDevice& device) {
    std::lock_guard<std::mutex> hold(lock_);
    // Overwriting the entry in place drops the faults and queued bytes of a device that was at
    // this bus and address before.
    Device& placed = devices_[{device.bus, device.address}];
    placed = Device{};
    placed.setup = device;
}

void SimulatedUsbDevices::unplug(int bus, int address) {
    std::lock_guard<std::mutex> hold(lock_);
    Device* device = deviceAt(bus, address);
    if (!device) return;
    // The entry is marked absent and not erased, because open files still point to it. Their
    // waiting reads end with -ENODEV and can still be reaped.
    device->present = false;
    for (auto& [fd, file] : files_) {
        if (file.device != device) continue;
        while (!file.waiting.empty()) {
            finish(file, *file.waiting.front(), -ENODEV);
            file.waiting.pop_front();
        }
    }
    finished_.notify_all();
}

void SimulatedUsbDevices::reset() {
    std::lock_guard<std::mutex> hold(lock_);
    // The files go first, since they point into `devices_`. A thread blocked in a reap wakes, no
    // longer finds its file and returns EBADF.
    files_.clear();
    devices_.clear();
    log_.clear();
    finished_.notify_all();
}

void SimulatedUsbDevices::setFault(int bus, int address, std::uint8_t endpoint, EndpointFault fault) {
    std::lock_guard<std::mutex> hold(lock_);
    if (Device* device = deviceAt(bus, address)) device->faults[endpoint] = fault;
}

std::vector<std::string> SimulatedUsbDevices::log() const {
    std::lock_guard<std::mutex> hold(lock_);
    return log_;
}

void SimulatedUsbDevices::clearLog() {
    std::lock_guard<std::mutex> hold(lock_);
    log_.clear();
}

int SimulatedUsbDevices::openFiles() const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(files_.size());
}

int SimulatedUsbDevices::waitingTransfers() const {
    std::lock_guard<std::mutex> hold(lock_);
    std::size_t waiting = 0;
    // Counts reads still without bytes; transfers that have ended but are not yet reaped are not
    // included.
    for (const auto& [fd, file] : files_) waiting += file.waiting.size();
    return static_cast<int>(waiting);
}

// ---- the library's side ----

std::vector<BusDevice> SimulatedUsbDevices::busDevices() {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<BusDevice> listed;
    for (const auto& [place, device] : devices_) {
        const auto& d = device.setup.descriptors;
        // The size check covers the reads at offsets 8 and 10 below. `listedVendor`, when set,
        // makes the listing differ from the descriptor's own vendor.
        if (!device.present || d.size() < kDeviceDescriptorSize) continue;
        std::uint16_t vendor = readLe16(d.data() + 8);
        listed.push_back({place.first, place.second, device.setup.listedVendor.value_or(vendor), readLe16(d.data() + 10)});
    }
    return listed;
}

int SimulatedUsbDevices::open(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock_);
    auto place = busAndAddress(path);
    Device* device = place ? deviceAt(place->first, place->second) : nullptr;
    bool underDev = path.rfind("/dev/", 0) == 0;
    if (!device || !device->present || !(underDev ? device->setup.opensUnderDev : device->setup.opensUnderProc)) {
        log_.push_back("open " + path + " refused");
        // A place where nothing was plugged in gives ENOENT; a device that is unplugged, or closed
        // to this folder, gives EACCES.
        return fail(device ? EACCES : ENOENT);
    }
    log_.push_back("open " + path);
    // Numbers count up and are not handed out again after a close, so a stale one finds no file.
    int fd = nextFd_++;
    files_[fd].device = device;
    return fd;
}

void SimulatedUsbDevices::close(int fd) {
    std::lock_guard<std::mutex> hold(lock_);
    // The kernel ends what is still pending on a file that closes; nobody reaps it any more.
    if (files_.erase(fd)) log_.push_back("close");
    // Wakes a reap blocked on this file, which then returns EBADF instead of sleeping on.
    finished_.notify_all();
}

long SimulatedUsbDevices::readDescriptors(int fd, void* buffer, std::size_t size) {
    std::lock_guard<std::mutex> hold(lock_);
    OpenFile* open = file(fd);
    if (!open) return fail(EBADF);
    if (!open->device->present) return fail(ENODEV);
    if (!open->device->setup.descriptorsReadable) return fail(EIO);
    const auto& bytes = open->device->setup.descriptors;
    // Each call starts at the first byte, as no position is kept; a small buffer gets the front
    // part and its count.
    std::size_t count = std::min(size, bytes.size());
    std::memcpy(buffer, bytes.data(), count);
    return static_cast<long>(count);
}

int SimulatedUsbDevices::ioctl(int fd, unsigned long request, void* argument) {
    std::unique_lock<std::mutex> hold(lock_);
    OpenFile* open = file(fd);
    if (!open) return fail(EBADF);
    // Reaping comes before the presence check so that transfers ended by an unplug can still be
    // collected; `reap` tests for presence itself once none are left. It also takes the lock
    // object, to release it while it sleeps.
    if (request == USBDEVFS_REAPURB) return reap(hold, fd, static_cast<void**>(argument));
    if (!open->device->present) return fail(ENODEV);
    switch (request) {
    case USBDEVFS_CLAIMINTERFACE: {
        log_.push_back("claim " + std::to_string(*static_cast<unsigned int*>(argument)));
        bool claimedElsewhere = open->device->setup.interfaceHeldElsewhere;
        // The loop meets this file as well, so the test below looks at `open->claimed` to let a
        // repeated claim by the same file succeed.
        for (const auto& [otherFd, other] : files_) claimedElsewhere |= other.device == open->device && other.claimed;
        if (claimedElsewhere && !open->claimed) return fail(EBUSY);
        open->claimed = true;
        return 0;
    }
    case USBDEVFS_SUBMITURB:
        return submit(*open, *static_cast<usbdevfs_urb*>(argument));
    case USBDEVFS_DISCARDURB:
        return discard(*open, static_cast<usbdevfs_urb*>(argument));
    case USBDEVFS_CLEAR_HALT: {
        auto endpoint = static_cast<std::uint8_t>(*static_cast<unsigned int*>(argument));
        log_.push_back("clear-halt " + hexByte(endpoint));
        if (!open->claimed) return fail(EBUSY);
        if (!hasEndpoint(open->device->setup.descriptors, endpoint)) return fail(ENOENT);
        EndpointFault& fault = open->device->faults[endpoint];
        // Only a stall is cleared; an endpoint set to time out goes on doing so.
        if (fault == EndpointFault::Stall) fault = EndpointFault::None;
        return 0;
    }
    case USBDEVFS_CONTROL:
        return control(*open, argument);
    default:
        return fail(ENOTTY);
    }
}

// ---- helpers, called with the lock held ----

int SimulatedUsbDevices::fail(int error) {
    errno = error;
    return -1;
}

SimulatedUsbDevices::Device* SimulatedUsbDevices::deviceAt(int bus, int address) {
    auto found = devices_.find({bus, address});
    return found == devices_.end() ? nullptr : &found->second;
}

SimulatedUsbDevices::OpenFile* SimulatedUsbDevices::file(int fd) {
    auto found = files_.find(fd);
    return found == files_.end() ? nullptr : &found->second;
}

int SimulatedUsbDevices::submit(OpenFile& open, usbdevfs_urb& urb) {
    // Logged before the checks, so refused submissions appear in the log too.
    log_.push_back("submit " + hexByte(urb.endpoint) + " " + std::to_string(urb.buffer_length));
    if (urb.type != USBDEVFS_URB_TYPE_BULK || urb.buffer_length < 0) return fail(EINVAL);
    if (!open.claimed) return fail(EBUSY);
    Device& device = *open.device;
    if (!hasEndpoint(device.setup.descriptors, urb.endpoint)) return fail(ENOENT);
    urb.actual_length = 0;
    // A fault does not fail the submission: the call returns 0 and the error reaches the caller in
    // the transfer's status when it is reaped.
    switch (device.faults[urb.endpoint]) {
    case EndpointFault::Stall:
        finish(open, urb, -EPIPE);
        return 0;
    case EndpointFault::TimeOut:
        // What came before the time-out is in the buffer, but the transfer failed.
        if (urb.endpoint & kDirectionIn) urb.actual_length = static_cast<int>(take(device, urb));
        finish(open, urb, -ETIMEDOUT);
        return 0;
    case EndpointFault::None:
        break;
    }
    if (urb.endpoint & kDirectionIn) {
        // A read joins the waiting list even when bytes are already queued, so it stays behind
        // earlier reads; `serveWaiting` below ends it at once if bytes are left for it.
        open.waiting.push_back(&urb);
    } else {
        auto* bytes = static_cast<const std::uint8_t*>(urb.buffer);
        // Loops the data back: what is sent to 0x01 is queued under 0x81.
        auto& queue = device.queued[static_cast<std::uint8_t>(urb.endpoint | kDirectionIn)];
        queue.insert(queue.end(), bytes, bytes + urb.buffer_length);
        urb.actual_length = urb.buffer_length;
        finish(open, urb, 0);
    }
    serveWaiting(device);
    return 0;
}

void SimulatedUsbDevices::serveWaiting(Device& device) {
    for (auto& [fd, open] : files_) {
        if (open.device != &device) continue;
        for (auto it = open.waiting.begin(); it != open.waiting.end();) {
            usbdevfs_urb& urb = **it;
            // An empty queue skips this transfer and not the whole file, since a later one may be
            // for another endpoint. With "abcde" queued, two reads of 3 get 3 and then 2 bytes.
            if (device.queued[urb.endpoint].empty()) {
                ++it;
                continue;
            }
            urb.actual_length = static_cast<int>(take(device, urb));
            finish(open, urb, 0);
            it = open.waiting.erase(it);
        }
    }
}

std::size_t SimulatedUsbDevices::take(Device& device, usbdevfs_urb& urb) {
    auto& queue = device.queued[urb.endpoint];
    // Bytes beyond the read's length stay queued for the next one: after "xyz", a read of 2 leaves
    // "z".
    std::size_t count = std::min(queue.size(), static_cast<std::size_t>(urb.buffer_length));
    std::copy_n(queue.begin(), count, static_cast<std::uint8_t*>(urb.buffer));
    queue.erase(queue.begin(), queue.begin() + static_cast<long>(count));
    return count;
}

void SimulatedUsbDevices::finish(OpenFile& open, usbdevfs_urb& urb, int status) {
    urb.status = status;
    // The list holds the caller's own transfer block, not a copy, so the block must stay in place
    // until it is reaped.
    open.finished.push_back(&urb);
    finished_.notify_all();
}

int SimulatedUsbDevices::reap(std::unique_lock<std::mutex>& hold, int fd, void** urb) {
    for (;;) {
        // Looked up again on each pass, because the wait releases the lock and another thread may
        // close the file meanwhile, leaving an earlier pointer dangling.
        OpenFile* open = file(fd);
        if (!open) return fail(EBADF);
        if (!open->finished.empty()) {
            *urb = open->finished.front();
            open->finished.pop_front();
            return 0;
        }
        // Reached only with the finished list empty, so an unplugged device first hands back its
        // ended transfers and then gives ENODEV.
        if (!open->device->present) return fail(ENODEV);
        finished_.wait(hold);
    }
}

int SimulatedUsbDevices::discard(OpenFile& open, usbdevfs_urb* urb) {
    // Only a waiting read can be discarded. One that has already ended gives EINVAL and stays in
    // the finished list.
    auto found = std::find(open.waiting.begin(), open.waiting.end(), urb);
    if (found == open.waiting.end()) return fail(EINVAL);
    log_.push_back("discard " + hexByte(urb->endpoint));
    open.waiting.erase(found);
    // A discarded transfer still has to be reaped, and carries -ENOENT as its status.
    finish(open, *urb, -ENOENT);
    return 0;
}

int SimulatedUsbDevices::control(OpenFile& open, void* argument) {
    auto& request = *static_cast<usbdevfs_ctrltransfer*>(argument);
    // Time-out 0 lets usbfs wait for ever on a device that does not answer: never the library's to send.
    if (request.timeout == 0) return fail(EINVAL);
    // Accepts just the standard device-to-host request for a string descriptor: type 3 in the high
    // byte of wValue, the index in the low one, so 0x0302 asks for string 2. Others get EPIPE, as
    // from a device that stalls.
    bool getString = request.bRequestType == 0x80 && request.bRequest == 6 && (request.wValue >> 8) == 3;
    if (!getString) return fail(EPIPE);
    char line[64];
    std::snprintf(line, sizeof line, "string %d language 0x%04x length %d", request.wValue & 0xFF, request.wIndex,
                  request.wLength);
    log_.push_back(line);
    const auto& strings = open.device->setup.strings;
    auto found = strings.find(static_cast<std::uint8_t>(request.wValue & 0xFF));
    if (found == strings.end()) return fail(EPIPE);
    // A short request gets the front of the descriptor: with a length of 2, only its size and type
    // bytes. The count returned tells the caller how much was copied.
    std::size_t count = std::min<std::size_t>(request.wLength, found->second.size());
    std::memcpy(request.data, found->second.data(), count);
    return static_cast<int>(count);
}

}  // namespace bvx::usb::testing
