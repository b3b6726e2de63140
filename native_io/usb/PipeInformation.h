#pragma once
// The driver's pipe-information record for an interface: pipe i is the interface's i-th endpoint.

#include <cstdint>

#include "DriverRequests.h"
#include "UsbDescriptors.h"

namespace bvx::usb {

// Writes the record into `record` (pipe_record::kSize bytes, cleared first); endpoints past the
// record's last entry are left out. Returns the record's length.
std::size_t writePipeInformation(const InterfaceLayout& interface, std::uint8_t* record);

}  // namespace bvx::usb
