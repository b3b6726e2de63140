// The system's USB device files: sysfs for the list of devices, usbfs for the files.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "SysfsUsbDevices.h"
#include "UsbDeviceFiles.h"

namespace bvx::usb {
namespace {

class SystemDeviceFiles : public UsbDeviceFiles {
public:
    std::vector<BusDevice> busDevices() override { return listSysfsUsbDevices(); }

    int open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_CLOEXEC); }

    void close(int fd) override { ::close(fd); }

    long readDescriptors(int fd, void* buffer, std::size_t size) override {
        return static_cast<long>(::pread(fd, buffer, size, 0));
    }

    int ioctl(int fd, unsigned long request, void* argument) override {
        int result;
        do {
            result = ::ioctl(fd, request, argument);
        } while (result < 0 && errno == EINTR);
        return result;
    }
};

}  // namespace

UsbDeviceFiles& deviceFiles() {
    static auto* files = new SystemDeviceFiles;  // never destroyed: calls may come during exit
    return *files;
}

}  // namespace bvx::usb
