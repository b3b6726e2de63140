#pragma once
// Whether a character device belongs to a tty driver, from the kernel's list of tty drivers
// (/proc/tty/drivers): asked before a device is opened, since opening some devices (a
// watchdog, for one) acts on the hardware.

#include <sys/types.h>

#include <optional>
#include <string>

namespace bvx::serial {

constexpr char kTtyDriversList[] = "/proc/tty/drivers";

// Nothing when the list cannot be read.
std::optional<bool> isTtyDevice(dev_t device, const std::string& driversList = kTtyDriversList);

}  // namespace bvx::serial
