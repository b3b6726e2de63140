#pragma once
// The text of a string descriptor as the Java layer receives it: each 16-bit character narrowed
// to its low byte, up to the first byte 0.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bvx::usb {

// What a failed string request gives instead of a text.
constexpr char kNoStringText[] = "Driver Did Not Return A String";

// `reply` holds the `returned` bytes of the driver's reply: the descriptor's length in bytes, its
// type, then its characters, 16-bit little-endian. Characters are counted by the length byte, at
// most 128, and never past the bytes returned. The narrowed bytes are ISO-8859-1 characters, so
// each keeps its value in the Java string (U+0141 gives 'A', U+00E9 gives 'é').
std::u16string narrowedStringText(const std::uint8_t* reply, std::size_t returned);

}  // namespace bvx::usb
