/*
 * Splits the packed version words into 16-bit halves and prints three of them; the low half of the
 * second word is dropped.
 */
#include "AboutText.h"

#include <cstdio>

namespace sorvanta {

std::string AboutVersionText(const ProductVersion& version) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%u.%u.%u.", static_cast<unsigned>(version.mostSignificant >> 16),
                  static_cast<unsigned>(version.mostSignificant & 0xFFFF),
                  static_cast<unsigned>(version.leastSignificant >> 16));
    return std::string("Sorvanta Version ") + digits;
}

}  // namespace sorvanta
