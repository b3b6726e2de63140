#pragma once
// The serial ports present, from the kernel's tty class folder (/sys/class/tty).

#include <string>
#include <vector>

namespace bvx::serial {

constexpr char kTtyClassFolder[] = "/sys/class/tty";

// The names of the ttys in `ttyClassFolder` that stand for hardware ports, in natural order
// ("ttyS2" before "ttyS10"), as port names for opening ("ttyS0", "ttyUSB0").
std::vector<std::string> listSerialPorts(const std::string& ttyClassFolder);

}  // namespace bvx::serial
