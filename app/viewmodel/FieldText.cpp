/*
 * Turns the text of dialog fields into numbers and numbers back into text. Input is trimmed of
 * blanks, checked as a whole and converted last, and the caller's variable is written only after
 * the checks have passed, so a refused field leaves it as it was. Floating-point output goes
 * through one helper that puts '.' in place of the locale's decimal point.
 */
#include "FieldText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "NumberText.h"

namespace sorvanta {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is exactly one decimal number.
bool IsDecimalNumber(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Digits before and after the point share one count, so "5." and ".5" pass while "." and "+"
    // fail.
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    // Anything left over refuses the text: "12 3" stops at the blank, with i at 2 of 4.
    return i == t.size();
}

std::string Printed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string text(buffer);
    const char point = *std::localeconv()->decimal_point;
    // snprintf writes the decimal point of the C locale, so 1.5 can arrive here as "1,5".
    if (point != '.') std::replace(text.begin(), text.end(), point, '.');
    return text;
}

}  // namespace

bool ParseFieldInteger(std::string_view text, int& value) {
    const std::string_view t = Trimmed(text);
    std::size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    if (i == t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!IsDigit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
        // The bound is one above the largest int so that "-2147483648" gets through; "2147483648"
        // without the sign is refused after the loop. Testing after each digit also keeps v from
        // overflowing, however long the text is.
        if (v > 2147483648LL) return false;
    }
    if (t[0] == '-') v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseFieldNumber(std::string_view text, double& value) {
    const std::string_view t = Trimmed(text);
    if (!IsDecimalNumber(t)) return false;
    // "1e999" is written like a number but reads as infinity, which no field can use.
    const double number = ParseLeadingNumber(t);
    if (!std::isfinite(number)) return false;
    value = number;
    return true;
}

bool ParseFieldNumber(std::string_view text, float& value) {
    double number = 0.0;
    if (!ParseFieldNumber(text, number)) return false;
    const float single = static_cast<float>(number);
    // Narrowing can overflow although the double was finite, as 1e39 does, hence the second test.
    if (!std::isfinite(single)) return false;
    value = single;
    return true;
}

std::string FieldText(int value) { return std::to_string(value); }
std::string FieldText(double value) { return Printed("%.15g", value); }
std::string FieldText(float value) { return Printed("%.6g", value); }

std::string RangeMessage(double minimum, double maximum) {
    return "Please enter a number between " + FieldText(minimum) + " and " + FieldText(maximum) + ".";
}

std::string RangeMessage(float minimum, float maximum) {
    return "Please enter a number between " + FieldText(minimum) + " and " + FieldText(maximum) + ".";
}

}  // namespace sorvanta
