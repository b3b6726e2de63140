#pragma once
// The USB devices that the kernel lists in sysfs, one folder per device (interfaces, whose
// folder names hold a colon, are not devices).

#include <string>
#include <vector>

#include "UsbDeviceFiles.h"

namespace bvx::usb {

constexpr char kSysfsUsbDevices[] = "/sys/bus/usb/devices";

// Devices whose bus number, address, vendor and product read well; others are left out.
std::vector<BusDevice> listSysfsUsbDevices(const std::string& folder = kSysfsUsbDevices);

}  // namespace bvx::usb
