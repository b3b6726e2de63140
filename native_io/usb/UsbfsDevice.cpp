/*
 * Carries out the numbered driver requests on one open usbfs file, and finds and opens that file
 * for a vendor's device number. Descriptor requests read the file afresh, while pipe requests go
 * through pipeEndpoint, which turns a pipe number into an endpoint of the cached interface layout
 * and, when asked, claims the interface first. Bulk and abort requests then go to transfers_,
 * resets and strings straight to an ioctl. lock_ covers the cached layout and the claim flag but
 * is not held during a transfer, so an abort can get through while a read waits.
 */
#include "UsbfsDevice.h"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "LittleEndian.h"
#include "PipeInformation.h"

namespace bvx::usb {
namespace {

// How long the device may take over a descriptor request (USB requires far less).
constexpr unsigned kControlTimeoutMs = 5000;
constexpr std::uint8_t kGetDescriptor = 6;
constexpr std::uint8_t kStringType = 3;
constexpr std::uint8_t kDeviceToHost = 0x80;
constexpr std::size_t kLongestStringDescriptor = 255;
constexpr std::uint8_t kDirectionIn = 0x80;

const char* const kUsbfsFolders[] = {"/dev/bus/usb", "/proc/bus/usb"};

// Keeps both numbers within the three digits that %03d prints, so that a path has the fixed form
// 001/009 and fits its buffer.
bool listable(const BusDevice& device) {
    return device.bus >= 1 && device.bus <= 999 && device.address >= 1 && device.address <= 127;
}

}  // namespace

UsbfsDevice::~UsbfsDevice() { files_.close(fd_); }

bool UsbfsDevice::request(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                          std::size_t& returned) {
    // Set first, so that a refused or failed request reports no bytes.
    returned = 0;
    switch (code) {
    case kPipeInformation:
        return pipeInformation(out, outSize, returned);
    case kDeviceDescriptorRequest:
        return copyDescriptor(0, kDeviceDescriptorSize, out, outSize, returned);
    case kConfigurationDescriptorRequest:
        return copyDescriptor(kDeviceDescriptorSize, kConfigurationDescriptorSize, out, outSize, returned);
    case kResetPipe:
        return resetPipe(in, inSize);
    case kAbortPipe:
        return abortPipe(in, inSize);
    case kStringDescriptorRequest:
        return stringDescriptor(in, inSize, out, outSize, returned);
    case kBulkRead:
        return bulk(true, in, inSize, out, outSize, returned);
    case kBulkWrite:
        return bulk(false, in, inSize, out, outSize, returned);
    default:
        return false;
    }
}

long UsbfsDevice::readDescriptors(std::uint8_t* buffer, std::size_t size) {
    return files_.readDescriptors(fd_, buffer, size);
}

// The file is read from its start each time, so a descriptor further in is reached by reading what
// comes before it: the configuration, 9 bytes at offset 18, takes a read of 27 bytes whose last 9
// are copied.
bool UsbfsDevice::copyDescriptor(std::size_t offset, std::size_t size, void* out, std::size_t outSize,
                                 std::size_t& returned) {
    std::uint8_t bytes[kDeviceDescriptorSize + kConfigurationDescriptorSize];
    std::size_t wanted = offset + size;
    long got = readDescriptors(bytes, wanted);
    // The cast keeps the comparison signed; the -1 of a failed read would otherwise become a huge
    // size and pass.
    if (got < static_cast<long>(wanted) || outSize < size) return false;
    bool held = offset == 0 ? holdsDeviceDescriptor(bytes, wanted) : holdsConfigurationDescriptor(bytes, wanted);
    if (!held) return false;
    std::memcpy(out, bytes + offset, size);
    returned = size;
    return true;
}

// The layout is read in two steps and then kept. The first 27 bytes give the configuration's total
// length, from which the second read is sized: a total of 32 asks for 18 + 32 = 50 bytes. A failed
// read stores nothing, so the next call tries again.
std::optional<InterfaceLayout> UsbfsDevice::interface() {
    std::lock_guard<std::mutex> hold(lock_);
    if (interface_) return interface_;
    std::uint8_t head[kDeviceDescriptorSize + kConfigurationDescriptorSize];
    long got = readDescriptors(head, sizeof head);
    if (got < static_cast<long>(sizeof head) || !holdsConfigurationDescriptor(head, sizeof head)) return std::nullopt;
    std::size_t totalLength = readLe16(head + kDeviceDescriptorSize + 2);
    std::vector<std::uint8_t> bytes(kDeviceDescriptorSize + totalLength);
    got = readDescriptors(bytes.data(), bytes.size());
    if (got < 0) return std::nullopt;
    interface_ = firstInterface(bytes.data(), static_cast<std::size_t>(got));
    return interface_;
}

std::optional<EndpointLayout> UsbfsDevice::pipeEndpoint(const void* in, std::size_t inSize, bool claim) {
    if (!in || inSize < kPipeNumberSize) return std::nullopt;
    auto pipe = static_cast<std::int32_t>(readLe32(static_cast<const std::uint8_t*>(in)));
    // interface() takes lock_ itself, so the lock is taken below only after it has returned; a
    // std::mutex must not be locked twice by one thread.
    auto layout = interface();
    if (!layout || pipe < 0 || pipe >= pipe_record::kMostEntries ||
        static_cast<std::size_t>(pipe) >= layout->endpoints.size())
        return std::nullopt;
    if (claim) {
        std::lock_guard<std::mutex> hold(lock_);
        // Tested and set under the lock, so two first transfers at once make one claim. A refused
        // claim leaves the flag unset, and the next request tries again.
        if (!claimed_) {
            unsigned int number = layout->number;
            if (files_.ioctl(fd_, USBDEVFS_CLAIMINTERFACE, &number) < 0) return std::nullopt;
            claimed_ = true;
        }
    }
    return layout->endpoints[static_cast<std::size_t>(pipe)];
}

bool UsbfsDevice::pipeInformation(void* out, std::size_t outSize, std::size_t& returned) {
    auto layout = interface();
    if (!layout || outSize < pipe_record::kSize) return false;
    returned = writePipeInformation(*layout, static_cast<std::uint8_t*>(out));
    return true;
}

bool UsbfsDevice::resetPipe(const void* in, std::size_t inSize) {
    auto endpoint = pipeEndpoint(in, inSize, true);
    if (!endpoint) return false;
    unsigned int address = endpoint->address;
    return files_.ioctl(fd_, USBDEVFS_CLEAR_HALT, &address) == 0;
}

bool UsbfsDevice::abortPipe(const void* in, std::size_t inSize) {
    // No claim here: transfers pending on this file came from bulk, which has claimed the
    // interface already.
    auto endpoint = pipeEndpoint(in, inSize, false);
    if (!endpoint) return false;
    transfers_.discard(endpoint->address);
    return true;
}

bool UsbfsDevice::stringDescriptor(const void* in, std::size_t inSize, void* out, std::size_t outSize,
                                   std::size_t& returned) {
    if (!in || inSize < kStringRequestSize) return false;
    auto request = static_cast<const std::uint8_t*>(in);
    usbdevfs_ctrltransfer control{};
    control.bRequestType = kDeviceToHost;
    control.bRequest = kGetDescriptor;
    // The type goes in the high byte and the index in the low one: string 2 gives 0x0302.
    control.wValue = static_cast<std::uint16_t>((kStringType << 8) | request[0]);
    control.wIndex = readLe16(request + 2);
    control.wLength = static_cast<std::uint16_t>(std::min(outSize, kLongestStringDescriptor));
    control.timeout = kControlTimeoutMs;
    control.data = out;
    int got = files_.ioctl(fd_, USBDEVFS_CONTROL, &control);
    if (got < 0) return false;
    returned = std::min(static_cast<std::size_t>(got), outSize);
    return true;
}

bool UsbfsDevice::bulk(bool reading, const void* in, std::size_t inSize, void* data, std::size_t size,
                       std::size_t& returned) {
    auto endpoint = pipeEndpoint(in, inSize, true);
    // The top bit of the address is the direction: 0x81 comes in, 0x01 goes out. A request against
    // it ends here, before anything is submitted.
    if (!endpoint || ((endpoint->address & kDirectionIn) != 0) != reading) return false;
    long moved = transfers_.transfer(endpoint->address, data, size);
    if (moved < 0) return false;
    returned = std::min(static_cast<std::size_t>(moved), size);
    return true;
}

std::unique_ptr<DriverDevice> openUsbfsDevice(UsbDeviceFiles& files, std::uint16_t vendor, int deviceNumber) {
    if (deviceNumber < 0) return nullptr;
    std::vector<BusDevice> devices;
    for (const BusDevice& device : files.busDevices()) {
        if (device.vendor == vendor && listable(device)) devices.push_back(device);
    }
    if (static_cast<std::size_t>(deviceNumber) >= devices.size()) return nullptr;
    // The list comes in no particular order. Sorting ties a number to the same device while the
    // same ones are present: 1/9, 1/12 and 2/3 become 0, 1 and 2.
    std::sort(devices.begin(), devices.end(), [](const BusDevice& a, const BusDevice& b) {
        return std::tie(a.bus, a.address) < std::tie(b.bus, b.address);
    });
    const BusDevice& chosen = devices[static_cast<std::size_t>(deviceNumber)];
    for (const char* folder : kUsbfsFolders) {
        char path[64];
        std::snprintf(path, sizeof path, "%s/%03d/%03d", folder, chosen.bus, chosen.address);
        int fd = files.open(path);
        if (fd < 0) continue;
        try {
            return std::make_unique<UsbfsDevice>(files, fd);
        } catch (...) {
            // When construction throws, no destructor runs to close the file.
            files.close(fd);
            throw;
        }
    }
    return nullptr;
}

}  // namespace bvx::usb
