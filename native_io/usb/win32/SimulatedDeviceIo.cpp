// The test build of the library reaches the simulated driver, which its tests set up.

#include "SimulatedUsbDriver.h"

namespace bvx::usb {

DeviceIo& deviceIo() { return testing::simulatedUsbDriver(); }

}  // namespace bvx::usb
