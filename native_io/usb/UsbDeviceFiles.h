#pragma once
// What the library needs of the system's USB device files: the kernel's list of USB devices and
// their usbfs device files with the calls made on them. One implementation uses the system
// (sysfs and /dev/bus/usb); a simulated one lets tests run without hardware.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bvx::usb {

// One device on a USB bus, as the kernel lists it.
struct BusDevice {
    int bus = 0;
    int address = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
};

class UsbDeviceFiles {
public:
    virtual ~UsbDeviceFiles() = default;

    // The USB devices present, in no particular order.
    virtual std::vector<BusDevice> busDevices() = 0;

    // The calls below behave as the system calls of the same names on a usbfs device file: -1
    // and errno on failure.
    // Opens for reading and writing, closed on exec.
    virtual int open(const std::string& path) = 0;
    virtual void close(int fd) = 0;
    // Reads from the start of the file: the device descriptor, then each configuration whole.
    virtual long readDescriptors(int fd, void* buffer, std::size_t size) = 0;
    // A usbfs request (USBDEVFS_...) with its argument.
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
};

// The device files the library uses: the system's, or the simulated ones in the test build.
UsbDeviceFiles& deviceFiles();

}  // namespace bvx::usb
