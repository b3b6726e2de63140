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

// The number at the start of `text` as the C library's string-to-double conversion reads it in
// the C locale: the decimal numbers above, and also hexadecimal ones ("0x10" is 16, "0x1.8p1" is
// 3, with a binary exponent after 'p'), "inf" and "infinity" for an infinity and "nan" (with an
// optional "(...)") for not-a-number, in any case.
double ParseLeadingCNumber(std::string_view text);
double ParseLeadingCNumber(std::u16string_view text);

// Whether `text` starts, after white space and an optional sign, with "inf" or "nan" in any case:
// a word that the C conversion reads as an infinity or as not-a-number.
bool StartsWithNonFiniteWord(std::string_view text);

// Appends `value` as printf's "%<width>.<precision>f" writes it in the C locale: fixed point,
// right-aligned in at least `width` characters.
void AppendFixed(std::string& out, double value, int width, int precision);

}  // namespace sorvanta
