#pragma once
// Numbers in the fields of dialogs, read and shown the way the dialogs exchange them with their
// data: the whole field must be one number (blanks around it allowed), always with '.' as the
// decimal point. A field that is not a number keeps its dialog open with a message.

#include <string>
#include <string_view>
#include <type_traits>

namespace sorvanta {

// A signed decimal integer filling the field; false for anything else or a value beyond int.
bool ParseFieldInteger(std::string_view text, int& value);
// A decimal number (sign, digits, point, exponent) filling the field; false for anything else,
// also for a number beyond the type's range ("1e999" as a double, "1e39" as a float).
bool ParseFieldNumber(std::string_view text, double& value);
bool ParseFieldNumber(std::string_view text, float& value);

std::string FieldText(int value);
// Doubles with 15 significant digits, floats with 6, as "%.15g" and "%.6g" show them.
std::string FieldText(double value);
std::string FieldText(float value);

// What an int, double or float field of a dialog shows once it is left: the number that the dialog
// takes from it, as the dialog shows numbers ("05" gives "5", "0.1234567" in a float field
// "0.123457"); the text as typed when it holds no such number, which the dialog refuses with its
// message when it is to close.
template <class Number>
std::string CommittedFieldText(std::string_view text) {
    Number value{};
    bool number = false;
    if constexpr (std::is_same_v<Number, int>) {
        number = ParseFieldInteger(text, value);
    } else {
        number = ParseFieldNumber(text, value);
    }
    return number ? FieldText(value) : std::string(text);
}

// The messages of a field that does not hold what it must.
constexpr const char* kTextEnterInteger = "Please enter an integer.";
constexpr const char* kTextEnterNumber = "Please enter a number.";
// "Please enter a number between <minimum> and <maximum>."
std::string RangeMessage(double minimum, double maximum);
// The same for a single-precision field, its bounds shown as floats.
std::string RangeMessage(float minimum, float maximum);

}  // namespace sorvanta
