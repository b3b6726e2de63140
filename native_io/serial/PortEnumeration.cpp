#include "PortEnumeration.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <tuple>

namespace bvx::serial {
namespace fs = std::filesystem;
namespace {

// A tty with a device behind it is a port, but a legacy UART slot reports type 0 when no UART
// answers there.
bool isHardwarePort(const fs::path& entry) {
    std::error_code error;
    if (!fs::exists(entry / "device", error)) return false;
    std::ifstream type(entry / "type");
    int uartType = -1;
    if (type >> uartType) return uartType != 0;
    return true;
}

// "ttyS10" -> ("ttyS", 10): names compare by stem, then by number.
std::tuple<std::string, unsigned long, std::string> naturalKey(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    std::string number = name.substr(digits);
    unsigned long value = number.empty() || number.size() > 9 ? 0 : std::stoul(number);
    return {name.substr(0, digits), value, name};
}

}  // namespace

std::vector<std::string> listSerialPorts(const std::string& ttyClassFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(ttyClassFolder, error), end; !error && it != end; it.increment(error)) {
        if (isHardwarePort(it->path())) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return naturalKey(a) < naturalKey(b); });
    return names;
}

}  // namespace bvx::serial
