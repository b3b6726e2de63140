#pragma once
// The library's USB driver on Linux: each driver request carried out on a usbfs device file.
//
//   pipe information        the record built from the first interface of the first
//                           configuration in the file's descriptors; pipe i is its i-th endpoint
//   device descriptor       the file's first 18 bytes
//   configuration descr.    the 9 bytes of the first configuration descriptor
//   reset pipe              USBDEVFS_CLEAR_HALT on the pipe's endpoint
//   abort pipe              the pending transfers of the pipe's endpoint discarded
//   string descriptor       a GET_DESCRIPTOR control request for that string and language
//   bulk read / write       one bulk transfer on the pipe's endpoint, without a time-out
//
// The interface is claimed when a pipe is first used, so a device opened only to read its
// descriptors is never taken from another program.

#include <memory>
#include <mutex>
#include <optional>

#include "DriverRequests.h"
#include "UrbTransfers.h"
#include "UsbDescriptors.h"
#include "UsbDeviceFiles.h"

namespace bvx::usb {

class UsbfsDevice : public DriverDevice {
public:
    UsbfsDevice(UsbDeviceFiles& files, int fd) : files_(files), fd_(fd), transfers_(files, fd) {}
    ~UsbfsDevice() override;
    UsbfsDevice(const UsbfsDevice&) = delete;
    UsbfsDevice& operator=(const UsbfsDevice&) = delete;

    bool request(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                 std::size_t& returned) override;
    int systemHandle() const override { return fd_; }
    void shutDown() override { transfers_.shutDown(); }

private:
    long readDescriptors(std::uint8_t* buffer, std::size_t size);
    std::optional<InterfaceLayout> interface();
    // The endpoint of the pipe named by a request's input, with the interface claimed when `claim`.
    std::optional<EndpointLayout> pipeEndpoint(const void* in, std::size_t inSize, bool claim);

    bool copyDescriptor(std::size_t offset, std::size_t size, void* out, std::size_t outSize, std::size_t& returned);
    bool pipeInformation(void* out, std::size_t outSize, std::size_t& returned);
    bool resetPipe(const void* in, std::size_t inSize);
    bool abortPipe(const void* in, std::size_t inSize);
    bool stringDescriptor(const void* in, std::size_t inSize, void* out, std::size_t outSize, std::size_t& returned);
    bool bulk(bool reading, const void* in, std::size_t inSize, void* data, std::size_t size, std::size_t& returned);

    UsbDeviceFiles& files_;
    const int fd_;
    UrbTransfers transfers_;
    std::mutex lock_;  // over the two below
    std::optional<InterfaceLayout> interface_;
    bool claimed_ = false;
};

// Opens the `deviceNumber`-th (from 0) of the listed devices of that vendor, in bus and address
// order: its usbfs file under /dev/bus/usb, or else under /proc/bus/usb, where older systems
// mount usbfs. Paths are made only from the kernel's bus numbers and addresses.
std::unique_ptr<DriverDevice> openUsbfsDevice(UsbDeviceFiles& files, std::uint16_t vendor, int deviceNumber);

}  // namespace bvx::usb
