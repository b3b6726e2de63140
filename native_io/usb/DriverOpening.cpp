// The driver device of a vendor's device number: a usbfs file of the library's device files.

#include "DriverRequests.h"
#include "UsbDeviceFiles.h"
#include "UsbfsDevice.h"

namespace bvx::usb {

std::unique_ptr<DriverDevice> openDriverDevice(std::uint16_t vendor, int deviceNumber) {
    return openUsbfsDevice(deviceFiles(), vendor, deviceNumber);
}

}  // namespace bvx::usb
