#pragma once
// The byte order of USB descriptors and of the driver's records and request inputs: 16- and
// 32-bit values stored low byte first.

#include <cstdint>

namespace bvx::usb {

inline std::uint16_t readLe16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

inline std::uint32_t readLe32(const std::uint8_t* at) {
    return readLe16(at) | (static_cast<std::uint32_t>(readLe16(at + 2)) << 16);
}

inline void writeLe16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void writeLe32(std::uint8_t* at, std::uint32_t value) {
    writeLe16(at, value);
    writeLe16(at + 2, value >> 16);
}

}  // namespace bvx::usb
