#pragma once
// Decimal numbers in files, independent of the process locale: the decimal point is always '.'.

#include <string>
#include <string_view>

namespace sorvanta {

// The number at the start of `text`, as the C library's string-to-double conversion reads a
// decimal number: leading white space skipped, an optional sign, digits with an optional point,
// an optional exponent. Reading stops at the first character that does not belong to the
// number; text that does not start with a number gives 0. A number too large for a double
// gives an infinity of its sign, one too small a zero of its sign.
double ParseLeadingNumber(std::string_view text);
double ParseLeadingNumber(std::u16string_view text);

// Appends `value` as printf's "%<width>.<precision>f" writes it in the C locale: fixed point,
// right-aligned in at least `width` characters.
void AppendFixed(std::string& out, double value, int width, int precision);

}  // namespace sorvanta
