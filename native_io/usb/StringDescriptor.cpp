/*
 * Turns a string descriptor reply into text in one bounded pass over its low bytes.
 */
#include "StringDescriptor.h"

#include <algorithm>

namespace bvx::usb {

std::u16string narrowedStringText(const std::uint8_t* reply, std::size_t returned) {
    if (returned < 2) return {};
    // Signed, so that a length byte of 0 gives -1 and skips the loop.
    long count = std::min<long>({reply[0] / 2 - 1, 128, static_cast<long>((returned - 2) / 2)});
    std::u16string text;
    for (long i = 0; i < count; ++i) {
        std::uint8_t narrowed = reply[2 + 2 * i];
        if (narrowed == 0) break;
        text.push_back(narrowed);
    }
    return text;
}

}  // namespace bvx::usb
