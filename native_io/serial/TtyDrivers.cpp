/*
 * Scans the driver list line by line for an entry with the device's major number and a minor range
 * that holds its minor; the first such entry answers true.
 */
#include "TtyDrivers.h"

#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

namespace bvx::serial {

std::optional<bool> isTtyDevice(dev_t device, const std::string& driversList) {
    std::ifstream list(driversList);
    if (!list) return std::nullopt;
    const unsigned wantedMajor = major(device);
    const unsigned wantedMinor = minor(device);
    // Each line: driver name, device node, major number, minor number or range, type.
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string name, node, minors;
        unsigned majorNumber = 0;
        if (!(fields >> name >> node >> majorNumber >> minors) || majorNumber != wantedMajor) continue;
        unsigned first = 0, last = 0;
        char dash = 0;
        std::istringstream range(minors);
        if (!(range >> first)) continue;
        // A lone minor such as 0 has no dash and becomes a range of one; 64-111 gives first 64 and
        // last 111, both included.
        last = (range >> dash >> last && dash == '-') ? last : first;
        if (wantedMinor >= first && wantedMinor <= last) return true;
    }
    return false;
}

}  // namespace bvx::serial
