/*
 * Plays a USB driver in memory: tests plug in devices described by descriptor bytes, and the
 * library opens, queries and transfers through the DeviceIo calls. A control call takes the lock
 * and goes to request, which checks the input, answers descriptor and pipe requests itself and
 * hands transfers to bulk. Written bytes go into a queue per endpoint number, from which reads
 * take them. One mutex guards the devices, handles and log, and a condition variable wakes waiting
 * reads to look at that state again.
 */
#include "SimulatedUsbDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "DriverRequests.h"
#include "LittleEndian.h"
#include "PipeInformation.h"
#include "UsbDescriptors.h"

namespace bvx::usb::testing {
namespace {

constexpr char kBvxUsbPath[] = "\\\\.\\BVXUSB-";
constexpr char kEzusbPath[] = "\\\\.\\Ezusb-";

// The number after `prefix` in `path`, when the path is that prefix and a number.
std::optional<int> numberAfter(const std::string& path, const std::string& prefix) {
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) return std::nullopt;
    try {
        // stoi stops at the first character that is no digit, so the count of characters used must
        // cover the whole rest: "12" gives 12, "12x" gives nothing. It throws when there is no
        // number or it doesn't fit an int, and the catch turns that into no match.
        std::size_t used = 0;
        int number = std::stoi(path.substr(prefix.size()), &used);
        if (used != path.size() - prefix.size()) return std::nullopt;
        return number;
    } catch (...) {
        return std::nullopt;
    }
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", value);
    return text;
}

}  // namespace

SimulatedUsbDevice simulatedSpectrometer(std::uint16_t vendor, std::uint16_t product, int number) {
    SimulatedUsbDevice device;
    device.number = number;
    device.descriptors = spectrometerDescriptors(vendor, product);
    device.strings = spectrometerStrings();
    return device;
}

// ---- the tests' side ----

void SimulatedUsbDriver::plugIn(const SimulatedUsbDevice& device) {
    std::lock_guard<std::mutex> hold(lock_);
    Device& placed = devices_[device.number];
    // A fresh Device drops the stalls and queued bytes of a device that had this number. Handles
    // store the number, not a pointer, so they reach the new device.
    placed = Device{};
    placed.setup = device;
}

void SimulatedUsbDriver::unplug(int number) {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = devices_.find(number);
    // The entry stays in the map, marked absent. deviceOf then treats it as missing, and the
    // wake-up lets waiting reads notice and fail.
    if (found != devices_.end()) found->second.present = false;
    changed_.notify_all();
}

void SimulatedUsbDriver::reset() {
    std::lock_guard<std::mutex> hold(lock_);
    devices_.clear();
    // nextHandle_ is not set back, so a handle kept from before the reset doesn't match one opened
    // later.
    handles_.clear();
    log_.clear();
    changed_.notify_all();
}

void SimulatedUsbDriver::stallPipe(int number, std::uint32_t pipe) {
    std::lock_guard<std::mutex> hold(lock_);
    devices_[number].stalled[pipe] = true;
}

std::vector<std::string> SimulatedUsbDriver::log() const {
    std::lock_guard<std::mutex> hold(lock_);
    return log_;
}

void SimulatedUsbDriver::clearLog() {
    std::lock_guard<std::mutex> hold(lock_);
    log_.clear();
}

int SimulatedUsbDriver::openHandles() const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(handles_.size());
}

// Lets a test see that a read on another thread has begun to wait before it aborts, cancels or
// unplugs.
int SimulatedUsbDriver::waitingReads() const {
    std::lock_guard<std::mutex> hold(lock_);
    int waiting = 0;
    for (const auto& entry : handles_) waiting += entry.second.waiting;
    return waiting;
}

// ---- the library's side ----

DeviceIo::Handle SimulatedUsbDriver::open(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock_);
    note("open " + path);
    auto bvxUsb = numberAfter(path, kBvxUsbPath);
    auto ezusb = numberAfter(path, kEzusbPath);
    // A path can match only one of the two prefixes; -1 marks a path that matches neither.
    int number = bvxUsb ? *bvxUsb : ezusb ? *ezusb : -1;
    auto found = devices_.find(number);
    if (found == devices_.end() || !found->second.present) return nullptr;
    const SimulatedUsbDevice& device = found->second.setup;
    if (bvxUsb ? !device.opensAsBvxUsb : !device.opensAsEzusb) return nullptr;
    // Handle values count up from 0x100, so they differ from the null that reports a failed open.
    auto handle = reinterpret_cast<Handle>(nextHandle_++);
    handles_[handle].number = number;
    return handle;
}

void SimulatedUsbDriver::cancel(Handle handle) {
    std::lock_guard<std::mutex> hold(lock_);
    auto found = handles_.find(handle);
    // Raising the count ends the reads now waiting, as each compares it with the value it saw at
    // its start. A later read starts from the new value and waits as usual.
    if (found != handles_.end()) ++found->second.ended;
    changed_.notify_all();
}

void SimulatedUsbDriver::close(Handle handle) {
    std::lock_guard<std::mutex> hold(lock_);
    note("close");
    handles_.erase(handle);
    changed_.notify_all();
}

// The caller must hold the lock. The pointer is good only until the lock is released, so bulk
// looks the device up again after its wait.
SimulatedUsbDriver::Device* SimulatedUsbDriver::deviceOf(Handle handle) {
    auto open = handles_.find(handle);
    if (open == handles_.end()) return nullptr;
    auto device = devices_.find(open->second.number);
    return device == devices_.end() || !device->second.present ? nullptr : &device->second;
}

bool SimulatedUsbDriver::control(Handle handle, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                                 std::size_t outSize, std::size_t& returned) {
    // A unique_lock, not a lock_guard, because a bulk read must release the mutex while it waits;
    // otherwise no write or cancel could get in to end it.
    std::unique_lock<std::mutex> hold(lock_);
    returned = 0;
    return request(hold, handle, code, in, inSize, out, outSize, returned);
}

bool SimulatedUsbDriver::request(std::unique_lock<std::mutex>& hold, Handle handle, std::uint32_t code,
                                 const void* in, std::size_t inSize, void* out, std::size_t outSize,
                                 std::size_t& returned) {
    Device* device = deviceOf(handle);
    if (!device) {
        note("request " + hex(code) + " on no device");
        return false;
    }
    const auto* input = static_cast<const std::uint8_t*>(in);
    auto* output = static_cast<std::uint8_t*>(out);
    const auto& bytes = device->setup.descriptors;
    const bool pipeRequest = code == kResetPipe || code == kAbortPipe || code == kBulkRead || code == kBulkWrite;
    if (pipeRequest && (inSize != kPipeNumberSize || !input)) {
        note("request " + hex(code) + " with an input of " + std::to_string(inSize) + " bytes");
        return false;
    }
    const std::uint32_t pipe = pipeRequest ? readLe32(input) : 0;
    auto interface = firstInterface(bytes.data(), bytes.size());
    // The pipe number is unsigned, so a -1 sent as 0xffffffff fails this bound too, while the log
    // lines show it as -1.
    const bool pipeExists = interface && pipe < interface->endpoints.size();

    switch (code) {
    case kDeviceDescriptorRequest:
    case kConfigurationDescriptorRequest: {
        const bool deviceDescriptor = code == kDeviceDescriptorRequest;
        const std::size_t size = deviceDescriptor ? kDeviceDescriptorSize : kConfigurationDescriptorSize;
        const std::size_t offset = deviceDescriptor ? 0 : kDeviceDescriptorSize;
        note(deviceDescriptor ? "device descriptor" : "configuration descriptor");
        if (!device->setup.descriptorsReadable || outSize != size || bytes.size() < offset + size) return false;
        std::memcpy(output, bytes.data() + offset, size);
        returned = size;
        return true;
    }
    case kPipeInformation:
        note("pipe information");
        if (!device->setup.descriptorsReadable || !interface || outSize != pipe_record::kSize) return false;
        returned = writePipeInformation(*interface, output);
        return true;
    case kStringDescriptorRequest: {
        if (inSize != kStringRequestSize || !input) return false;
        const std::uint8_t index = input[0];
        // The index is byte 0 and the language is little-endian in bytes 2 and 3: 02 00 1b 00 asks
        // for string 2 in language 0x001b.
        const std::uint16_t language = readLe16(input + 2);
        char line[80];
        std::snprintf(line, sizeof line, "string %u language 0x%04x length %u", index, language,
                      static_cast<unsigned>(outSize));
        note(line);
        auto found = device->setup.strings.find(index);
        if (found == device->setup.strings.end() || language != kStringLanguage) return false;
        // A buffer shorter than the string gets only its beginning, and the call still succeeds.
        returned = std::min(found->second.size(), outSize);
        std::memcpy(output, found->second.data(), returned);
        return true;
    }
    case kResetPipe:
        note("reset pipe " + std::to_string(static_cast<std::int32_t>(pipe)));
        if (!pipeExists) return false;
        device->stalled[pipe] = false;
        return true;
    case kAbortPipe:
        note("abort pipe " + std::to_string(static_cast<std::int32_t>(pipe)));
        if (!pipeExists) return false;
        // The count belongs to the handle, so an abort on one pipe ends the handle's waiting reads
        // on its other pipes as well.
        ++handles_[handle].ended;
        changed_.notify_all();
        return true;
    case kBulkRead:
    case kBulkWrite:
        // The input buffer holds the pipe number, so the output buffer carries the data in both
        // directions, even for a write.
        return bulk(hold, handle, code == kBulkRead, pipe, out, outSize, returned);
    default:
        note("unknown request " + hex(code));
        return false;
    }
}

bool SimulatedUsbDriver::bulk(std::unique_lock<std::mutex>& hold, Handle handle, bool reading, std::uint32_t pipe,
                              void* data, std::size_t size, std::size_t& returned) {
    note(std::string(reading ? "bulk-read" : "bulk-write") + " pipe " +
         std::to_string(static_cast<std::int32_t>(pipe)) + " length " + std::to_string(size));
    // Not null here: request found the device under the same lock, which has not been released
    // since.
    Device* device = deviceOf(handle);
    const auto& bytes = device->setup.descriptors;
    auto interface = firstInterface(bytes.data(), bytes.size());
    if (!interface || pipe >= interface->endpoints.size() || device->stalled[pipe]) return false;
    const EndpointLayout& endpoint = interface->endpoints[pipe];
    const bool in = (endpoint.address & 0x80) != 0;
    // Bit 0x80 of the address marks an IN endpoint, and 2 in the low attribute bits means bulk. A
    // read on an OUT pipe or a write on an IN pipe fails.
    if (in != reading || (endpoint.attributes & 3) != 2) return false;
    // The direction bit is masked off, so 0x01 and 0x81 share queue 1 and written bytes can be
    // read back.
    auto& queue = device->queued[endpoint.address & 0x0F];
    if (!reading) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        queue.insert(queue.end(), from, from + size);
        returned = size;
        changed_.notify_all();
        return true;
    }
    // A read waits for bytes; an abort or cancel on its handle, closing or unplugging ends it.
    OpenHandle& open = handles_[handle];
    const std::uint64_t ended = open.ended;
    ++open.waiting;
    changed_.wait(hold, [&] {
        auto still = handles_.find(handle);
        Device* now = deviceOf(handle);
        return still == handles_.end() || still->second.ended != ended || !now ||
               !now->queued[endpoint.address & 0x0F].empty();
    });
    // The wait released the lock, so a close or reset may have erased the handle and left the
    // reference `open` dangling. The entry is looked up again and its count lowered only if it
    // still exists.
    auto still = handles_.find(handle);
    if (still != handles_.end()) --still->second.waiting;
    Device* now = deviceOf(handle);
    // Checked before the queue, so a read that was ended fails even if bytes have arrived; they
    // stay for the next read.
    if (still == handles_.end() || still->second.ended != ended || !now) return false;
    auto& waiting = now->queued[endpoint.address & 0x0F];
    // A read takes what is there, without waiting to fill its buffer: asking for 8 with 3 queued
    // returns 3, and asking for 4 with 10 queued leaves 6.
    returned = std::min(size, waiting.size());
    std::copy(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(returned),
              static_cast<std::uint8_t*>(data));
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(returned));
    return true;
}

SimulatedUsbDriver& simulatedUsbDriver() {
    static auto* driver = new SimulatedUsbDriver;  // never destroyed: calls may come during exit
    return *driver;
}

}  // namespace bvx::usb::testing
