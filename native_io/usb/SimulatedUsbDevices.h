#pragma once
// Simulated USB devices behind simulated usbfs device files, for tests without hardware. Each
// device answers as the kernel's usbfs would: its descriptor bytes, its strings over the control
// pipe, and bulk transfers submitted, reaped and discarded one by one. What goes out on a bulk
// OUT endpoint comes back on the IN endpoint of the same number; an IN transfer waits for such
// bytes until it is discarded. Endpoints can be made to stall or to time out; an IN transfer that
// times out still moves the bytes that had come into its buffer, as the kernel does.
//
// A transfer on an interface that the file has not claimed is refused (the kernel would claim it
// for the caller and complain), and so is a control transfer without a time-out (0, which usbfs
// lets wait for ever).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SimulatedSpectrometer.h"
#include "UsbDeviceFiles.h"

struct usbdevfs_urb;

namespace bvx::usb::testing {

struct SimulatedDevice {
    int bus = 1;
    int address = 1;
    // The device descriptor, then the configuration whole, as the device file reads.
    std::vector<std::uint8_t> descriptors;
    // Whole string descriptors by index; an index without one stalls the request.
    std::map<std::uint8_t, std::vector<std::uint8_t>> strings;
    // What the kernel lists as the vendor, when it is not the descriptor's.
    std::optional<std::uint16_t> listedVendor;
    bool opensUnderDev = true;    // its file under /dev/bus/usb opens
    bool opensUnderProc = false;  // its file under /proc/bus/usb opens
    bool descriptorsReadable = true;
    bool interfaceHeldElsewhere = false;  // a kernel driver or another program holds it
};

// A spectrometer with one interface (number 0, vendor class, string 4) and two bulk endpoints
// of 512 bytes, OUT 0x01 and IN 0x81; strings 1 to 4 are its maker, model, serial number and
// interface.
BVX_USB_TESTING_API SimulatedDevice simulatedSpectrometer(std::uint16_t vendor, std::uint16_t product, int bus,
                                                          int address);

enum class EndpointFault { None, Stall, TimeOut };

class BVX_USB_TESTING_API SimulatedUsbDevices : public UsbDeviceFiles {
public:
    SimulatedUsbDevices() = default;
    ~SimulatedUsbDevices() override;

    // Adds a device; a device at the same bus and address is replaced.
    void plugIn(const SimulatedDevice& device);
    // The device goes away: its pending transfers fail and its files answer nothing more.
    void unplug(int bus, int address);
    // Forgets every device, open file and log line.
    void reset();
    // Stall lasts until the endpoint's halt is cleared; TimeOut until the fault is changed.
    void setFault(int bus, int address, std::uint8_t endpoint, EndpointFault fault);

    // One line per call on a device file, e.g. "open /dev/bus/usb/001/004", "claim 0",
    // "submit 0x81 8", "discard 0x81", "clear-halt 0x81", "string 3 language 0x001b length 255".
    std::vector<std::string> log() const;
    void clearLog();
    int openFiles() const;
    // IN transfers waiting for bytes, on all files.
    int waitingTransfers() const;

    std::vector<BusDevice> busDevices() override;
    int open(const std::string& path) override;
    void close(int fd) override;
    long readDescriptors(int fd, void* buffer, std::size_t size) override;
    int ioctl(int fd, unsigned long request, void* argument) override;

private:
    struct Device {
        SimulatedDevice setup;
        std::map<std::uint8_t, EndpointFault> faults;
        std::map<std::uint8_t, std::deque<std::uint8_t>> queued;  // by IN endpoint
        bool present = true;
    };
    struct OpenFile {
        Device* device;
        bool claimed = false;
        std::deque<usbdevfs_urb*> waiting;   // IN transfers waiting for bytes
        std::deque<usbdevfs_urb*> finished;  // to be reaped
    };

    int fail(int error);
    Device* deviceAt(int bus, int address);
    OpenFile* file(int fd);
    int submit(OpenFile& file, usbdevfs_urb& urb);
    int reap(std::unique_lock<std::mutex>& hold, int fd, void** urb);
    int discard(OpenFile& file, usbdevfs_urb* urb);
    int control(OpenFile& file, void* argument);
    void serveWaiting(Device& device);
    // Moves queued bytes of the transfer's IN endpoint into its buffer: how many.
    std::size_t take(Device& device, usbdevfs_urb& urb);
    void finish(OpenFile& file, usbdevfs_urb& urb, int status);

    mutable std::mutex lock_;
    std::condition_variable finished_;
    std::map<std::pair<int, int>, Device> devices_;
    std::map<int, OpenFile> files_;
    int nextFd_ = 1000;
    std::vector<std::string> log_;
};

// The simulated devices that the test build of the library uses.
BVX_USB_TESTING_API SimulatedUsbDevices& simulatedUsbBus();

}  // namespace bvx::usb::testing
