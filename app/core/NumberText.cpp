#include "NumberText.h"

#include <charconv>
#include <limits>

#include "TextCodec.h"

namespace sorvanta {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The span of `text` (after white space) that forms a decimal number, split into its parts.
struct NumberSpan {
    bool negative = false;
    std::string_view mantissa;  // digits with at most one point, at least one digit
    std::string_view exponent;  // the digits after 'e', with their sign; may be empty
};

bool ScanNumber(std::string_view text, NumberSpan& span) {
    std::size_t at = 0;
    while (at < text.size() && IsAsciiSpace(text[at])) {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        span.negative = text[at] == '-';
        ++at;
    }
    const std::size_t begin = at;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) {
        ++at, ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at, ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    span.mantissa = text.substr(begin, at - begin);
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t end = at + 1;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
            ++end;
        }
        const std::size_t exponentDigits = end;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        if (end > exponentDigits) {
            span.exponent = text.substr(at + 1, end - at - 1);
        }
    }
    return true;
}

// Whether a mantissa and exponent that a double cannot hold are too large (else too small):
// the position of the first significant digit plus the exponent decides.
bool IsOverflow(const NumberSpan& span) {
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    for (const char c : span.mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (!seenSignificant && c == '0') {
            magnitude -= seenPoint ? 1 : 0;
        } else if (!seenPoint) {
            seenSignificant = true;
            ++magnitude;
        } else {
            seenSignificant = true;
            break;
        }
    }
    long long exponent = 0;
    bool negativeExponent = false;
    for (const char c : span.exponent) {
        if (c == '-') {
            negativeExponent = true;
        } else if (IsDigit(c) && exponent < 1000000) {
            exponent = exponent * 10 + (c - '0');
        }
    }
    return magnitude + (negativeExponent ? -exponent : exponent) > 0;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    NumberSpan span;
    if (!ScanNumber(text, span)) {
        return 0.0;
    }
    // from_chars reads no sign of '+', so the number is read without its sign.
    std::string number(span.mantissa);
    if (!span.exponent.empty()) {
        number += 'e';
        number += span.exponent;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = IsOverflow(span) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return span.negative ? -value : value;
}

double ParseLeadingNumber(std::u16string_view text) {
    // Only ASCII characters can belong to a number; the first other one ends it.
    std::size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin])) {
        ++begin;
    }
    std::string ascii;
    for (const char16_t unit : text.substr(begin)) {
        if (unit >= 0x80) {
            break;
        }
        ascii.push_back(static_cast<char>(unit));
    }
    return ParseLeadingNumber(std::string_view(ascii));
}

void AppendFixed(std::string& out, double value, int width, int precision) {
    // Large enough for the widest fixed-point double (309 integer digits) with its precision.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    const std::size_t length = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - buffer) : 0;
    if (static_cast<std::size_t>(width) > length) {
        out.append(static_cast<std::size_t>(width) - length, ' ');
    }
    out.append(buffer, length);
}

}  // namespace sorvanta
