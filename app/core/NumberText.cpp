#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "TextCodec.h"

namespace sorvanta {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` holds `word` (in lower case) at `at`, in any case.
bool HasWordAt(std::string_view text, std::size_t at, std::string_view word) {
    if (at > text.size() || text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (LowerAscii(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// Where a number may begin: after leading white space and an optional sign (`negative` for '-').
std::size_t SkipSpaceAndSign(std::string_view text, bool& negative) {
    std::size_t at = 0;
    while (at < text.size() && IsAsciiSpace(text[at])) {
        ++at;
    }
    negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    return at;
}

// The span of `text` that forms a decimal or hexadecimal number, split into its parts.
struct NumberSpan {
    bool negative = false;
    bool hexadecimal = false;   // hexadecimal digits, and an exponent of 2 instead of 10
    std::string_view mantissa;  // digits with at most one point, at least one digit
    std::string_view exponent;  // the digits after 'e' ('p' when hexadecimal), with their sign; may be empty
};

// Scans the digits and exponent of a number that starts at `at`; false when there is no digit.
template <bool hexadecimal>
bool ScanDigits(std::string_view text, std::size_t at, NumberSpan& span) {
    const auto isDigit = [](char c) { return hexadecimal ? IsHexDigit(c) : IsDigit(c); };
    const std::size_t begin = at;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at, ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at, ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    span.hexadecimal = hexadecimal;
    span.mantissa = text.substr(begin, at - begin);
    if (at < text.size() && LowerAscii(text[at]) == (hexadecimal ? 'p' : 'e')) {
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

// A decimal number at the start of `text` (after white space).
bool ScanDecimalNumber(std::string_view text, NumberSpan& span) {
    return ScanDigits<false>(text, SkipSpaceAndSign(text, span.negative), span);
}

// A hexadecimal number ("0x" and at least one hexadecimal digit) or else a decimal one, as the C
// conversion reads them: "0x" without a digit after it is the number 0.
bool ScanCNumber(std::string_view text, NumberSpan& span) {
    const std::size_t at = SkipSpaceAndSign(text, span.negative);
    return (HasWordAt(text, at, "0x") && ScanDigits<true>(text, at + 2, span)) || ScanDigits<false>(text, at, span);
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
    // A hexadecimal digit is four binary places; its exponent counts binary places.
    const long long digitPlaces = span.hexadecimal ? 4 : 1;
    return magnitude * digitPlaces + (negativeExponent ? -exponent : exponent) > 0;
}

// The value of a scanned number.
double ValueOf(const NumberSpan& span) {
    // The mantissa and the exponent (after its 'e' or 'p') lie one after the other in the text,
    // which from_chars reads as they are; it reads no sign of '+', so the number is read without
    // its sign.
    const char* const end = span.exponent.empty() ? span.mantissa.data() + span.mantissa.size()
                                                   : span.exponent.data() + span.exponent.size();
    double value = 0.0;
    const auto result = std::from_chars(span.mantissa.data(), end, value,
                                        span.hexadecimal ? std::chars_format::hex : std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = IsOverflow(span) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return span.negative ? -value : value;
}

// Reads a word that the C conversion takes for an infinity ("inf", "infinity") or for
// not-a-number ("nan", "nan(...)") at the start of `text`, in any case and after white space and
// a sign; false when the text starts with no such word.
bool ReadNonFiniteWord(std::string_view text, double& value) {
    bool negative = false;
    const std::size_t at = SkipSpaceAndSign(text, negative);
    const double sign = negative ? -1.0 : 1.0;
    if (HasWordAt(text, at, "inf")) {
        value = sign * std::numeric_limits<double>::infinity();
        return true;
    }
    if (HasWordAt(text, at, "nan")) {
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;
    }
    return false;
}

// The ASCII characters at the start of `text`, after white space: only they can belong to a
// number, so the first other one ends it.
std::string AsciiStart(std::u16string_view text) {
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
    return ascii;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
    NumberSpan span;
    return ScanDecimalNumber(text, span) ? ValueOf(span) : 0.0;
}

double ParseLeadingNumber(std::u16string_view text) {
    return ParseLeadingNumber(std::string_view(AsciiStart(text)));
}

double ParseLeadingCNumber(std::string_view text) {
    double value = 0.0;
    if (ReadNonFiniteWord(text, value)) {
        return value;
    }
    NumberSpan span;
    return ScanCNumber(text, span) ? ValueOf(span) : 0.0;
}

double ParseLeadingCNumber(std::u16string_view text) {
    return ParseLeadingCNumber(std::string_view(AsciiStart(text)));
}

bool StartsWithNonFiniteWord(std::string_view text) {
    double ignored = 0.0;
    return ReadNonFiniteWord(text, ignored);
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
