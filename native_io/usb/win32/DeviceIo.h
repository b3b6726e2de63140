#pragma once
// What the library needs of Windows to reach its USB driver: a device path opened, device I/O
// control requests on it, and closing. The system's functions do it in the library; a simulated
// driver does it in the tests, under the same request building.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bvx::usb {

class DeviceIo {
public:
    using Handle = void*;  // a Windows handle; null when nothing opened

    virtual ~DeviceIo() = default;

    // Opens the device path for writing only, sharing it for writing only, synchronous I/O.
    virtual Handle open(const std::string& path) = 0;
    // One request; blocks until the driver completed it. `returned` gets the bytes the driver
    // reported.
    virtual bool control(Handle handle, std::uint32_t code, const void* in, std::size_t inSize, void* out,
                         std::size_t outSize, std::size_t& returned) = 0;
    // Ends the requests pending on the handle; they fail.
    virtual void cancel(Handle handle) = 0;
    virtual void close(Handle handle) = 0;
};

// The device I/O the library uses: the system's, or the simulated driver in the test build.
DeviceIo& deviceIo();

}  // namespace bvx::usb
