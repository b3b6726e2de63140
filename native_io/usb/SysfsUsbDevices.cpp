/*
 * Walks a folder of device entries and reads four small attribute files from each, keeping an
 * entry only when all four parse and fit. A failure within one entry skips that entry, while a
 * failure of the folder itself ends the walk with what was found so far.
 */
#include "SysfsUsbDevices.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace bvx::usb {
namespace fs = std::filesystem;
namespace {

// A number in a sysfs attribute file, decimal or hexadecimal; nothing unless the file holds
// only the number.
std::optional<long> readNumber(const fs::path& file, int base) {
    std::ifstream in(file);
    std::string text;
    // At most 8 characters, so a decimal value also fits the int it is later cast to.
    if (!(in >> text) || text.size() > 8) return std::nullopt;
    std::size_t used = 0;
    long value = 0;
    // stol throws when the text starts with no digit or the value overflows long.
    try {
        value = std::stol(text, &used, base);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // "4x" converts to 4 but uses one of two characters, so it is refused.
    if (used != text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::vector<BusDevice> listSysfsUsbDevices(const std::string& folder) {
    std::vector<BusDevice> devices;
    std::error_code error;
    // With the error code passed in, a missing folder sets it instead of throwing, and the loop
    // never starts.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (entry.filename().string().find(':') != std::string::npos) continue;
        auto bus = readNumber(entry / "busnum", 10);
        auto address = readNumber(entry / "devnum", 10);
        auto vendor = readNumber(entry / "idVendor", 16);
        auto product = readNumber(entry / "idProduct", 16);
        if (!bus || !address || !vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) continue;
        devices.push_back({static_cast<int>(*bus), static_cast<int>(*address), static_cast<std::uint16_t>(*vendor),
                           static_cast<std::uint16_t>(*product)});
    }
    return devices;
}

}  // namespace bvx::usb
