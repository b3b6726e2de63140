// The test build of the library works on simulated device files, which its tests set up.

#include "SimulatedUsbDevices.h"

namespace bvx::usb {

namespace testing {

SimulatedUsbDevices& simulatedUsbBus() {
    static auto* devices = new SimulatedUsbDevices;  // never destroyed: calls may come during exit
    return *devices;
}

}  // namespace testing

UsbDeviceFiles& deviceFiles() { return testing::simulatedUsbBus(); }

}  // namespace bvx::usb
