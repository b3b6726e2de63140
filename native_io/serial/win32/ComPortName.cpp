/*
 * Checks length, prefix and digits in turn, then builds the path from the parsed number, so a
 * lower-case name still gives an upper-case path.
 */
#include "ComPortName.h"

#include <cctype>

namespace bvx::serial {

std::optional<std::string> comDevicePath(const std::string& name) {
    // Leaves one to three digits, so number stays at most 999 and cannot overflow.
    if (name.size() < 4 || name.size() > 6) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::nullopt;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    if (name[3] == '0' || number < 1 || number > 255) return std::nullopt;
    return "\\\\.\\COM" + std::to_string(number);
}

}  // namespace bvx::serial
