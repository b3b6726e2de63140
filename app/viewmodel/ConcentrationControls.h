#pragma once
// The concentration window's update controls without their windows.

#include <string>

namespace sorvanta {

class CBeerlawHandler;

// The longest update interval in seconds: the handler counts it on a millisecond clock of 32 bits.
constexpr int kLongestUpdateInterval = 4294967;

// The interval edit's text when "Continuous Update" is chosen: "5" for an empty edit.
std::string ContinuousIntervalText(const std::string& intervalText);

// What the interval edit shows once left, which is what "Update" takes from it: the whole number
// of seconds at the start of its text, at least 1 (an empty edit or 0 gives 1, "12x" 12) and at
// most the longest interval.
std::string UpdateIntervalText(const std::string& intervalText);

// What "Update" does: with continuous updates the handler computes every interval that the edit
// gives (UpdateIntervalText); otherwise it computes once, at the next spectrum. Answers the text
// the interval edit shows afterwards.
std::string ApplyConcentrationUpdate(CBeerlawHandler& handler, bool continuous, const std::string& intervalText);

}  // namespace sorvanta
