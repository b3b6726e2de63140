#pragma once
// A simulated USB driver behind the library's device I/O, for tests without hardware or Windows
// drivers. It answers the driver's requests as the library expects them and checks how they are
// built: a pipe number of 4 bytes, the string request's index and language, the buffers' sizes.
// Its devices are described by their descriptor bytes, as a device file reads them; pipe i is the
// first interface's i-th endpoint. What goes out on an OUT pipe comes back on the IN pipe of the
// same endpoint number; a read waits for such bytes until it is aborted, cancelled or the device
// goes away.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DeviceIo.h"
#include "SimulatedSpectrometer.h"

namespace bvx::usb::testing {

struct SimulatedUsbDevice {
    int number = 0;  // the number of its device paths
    bool opensAsBvxUsb = true;   // "\\.\BVXUSB-<number>" opens
    bool opensAsEzusb = false;   // "\\.\Ezusb-<number>" opens
    bool descriptorsReadable = true;
    // The device descriptor, then the configuration whole.
    std::vector<std::uint8_t> descriptors;
    // Whole string descriptors by index; an index without one fails the request.
    std::map<std::uint8_t, std::vector<std::uint8_t>> strings;
};

// A spectrometer with one interface (number 0, vendor class, string 4) and two bulk endpoints of
// 512 bytes, OUT 0x01 (pipe 0) and IN 0x81 (pipe 1); strings 1 to 4 are its maker, model, serial
// number and interface.
SimulatedUsbDevice simulatedSpectrometer(std::uint16_t vendor, std::uint16_t product, int number);

class SimulatedUsbDriver : public DeviceIo {
public:
    // Adds a device; a device of the same number is replaced, its handles stay on the new one.
    void plugIn(const SimulatedUsbDevice& device);
    // The device goes away: pending reads fail, and its handles answer nothing more.
    void unplug(int number);
    // Forgets every device, handle and log line.
    void reset();
    // Transfers on the pipe fail until the pipe is reset.
    void stallPipe(int number, std::uint32_t pipe);

    // One line per call, e.g. "open \\.\BVXUSB-0", "bulk-read pipe 1 length 8",
    // "string 2 language 0x001b length 400", "reset pipe 1".
    std::vector<std::string> log() const;
    void clearLog();
    int openHandles() const;
    int waitingReads() const;

    Handle open(const std::string& path) override;
    bool control(Handle handle, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                 std::size_t outSize, std::size_t& returned) override;
    void cancel(Handle handle) override;
    void close(Handle handle) override;

private:
    struct Device {
        SimulatedUsbDevice setup;
        bool present = true;
        std::map<std::uint32_t, bool> stalled;               // by pipe
        std::map<std::uint8_t, std::vector<std::uint8_t>> queued;  // by endpoint number
    };
    struct OpenHandle {
        int number = 0;
        int waiting = 0;          // reads waiting for bytes
        std::uint64_t ended = 0;  // grows when its waiting reads are to end
    };

    bool request(std::unique_lock<std::mutex>& hold, Handle handle, std::uint32_t code, const void* in,
                 std::size_t inSize, void* out, std::size_t outSize, std::size_t& returned);
    bool bulk(std::unique_lock<std::mutex>& hold, Handle handle, bool reading, std::uint32_t pipe, void* data,
              std::size_t size, std::size_t& returned);
    Device* deviceOf(Handle handle);
    void note(const std::string& line) { log_.push_back(line); }

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::map<int, Device> devices_;
    std::map<Handle, OpenHandle> handles_;
    std::uintptr_t nextHandle_ = 0x100;
    std::vector<std::string> log_;
};

// The simulated driver that the test build of the library uses.
SimulatedUsbDriver& simulatedUsbDriver();

}  // namespace bvx::usb::testing
