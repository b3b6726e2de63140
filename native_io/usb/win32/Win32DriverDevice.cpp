// The driver device on Windows: the driver's device file opened by its path, each request one
// device I/O control request on it.

#include <atomic>
#include <cstdio>

#include "DeviceIo.h"
#include "DriverRequests.h"

namespace bvx::usb {
namespace {

// The driver's device paths for a device number, in the order they are tried.
constexpr const char* kDevicePaths[] = {"\\\\.\\BVXUSB-%d", "\\\\.\\Ezusb-%d"};

class Win32DriverDevice : public DriverDevice {
public:
    explicit Win32DriverDevice(DeviceIo::Handle handle) : handle_(handle) {}
    ~Win32DriverDevice() override { deviceIo().close(handle_); }
    Win32DriverDevice(const Win32DriverDevice&) = delete;
    Win32DriverDevice& operator=(const Win32DriverDevice&) = delete;

    bool request(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                 std::size_t& returned) override {
        returned = 0;
        if (shutDown_) return false;
        bool done = deviceIo().control(handle_, code, in, inSize, out, outSize, returned);
        if (returned > outSize) returned = outSize;
        return done;
    }

    // Only for a log line: the handle is a kernel object number, which fits 32 bits.
    int systemHandle() const override { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle_)); }

    void shutDown() override {
        shutDown_ = true;
        deviceIo().cancel(handle_);
    }

private:
    DeviceIo::Handle handle_;
    std::atomic<bool> shutDown_{false};
};

}  // namespace

// The vendor plays no part: the driver numbers its devices itself.
std::unique_ptr<DriverDevice> openDriverDevice(std::uint16_t, int deviceNumber) {
    for (const char* form : kDevicePaths) {
        char path[256];
        std::snprintf(path, sizeof path, form, deviceNumber);
        if (DeviceIo::Handle handle = deviceIo().open(path)) return std::make_unique<Win32DriverDevice>(handle);
    }
    return nullptr;
}

}  // namespace bvx::usb
