#pragma once
// The concentration window's update controls without their windows.

#include <string>

namespace sorvanta {

class CBeerlawHandler;

// The interval edit's text when "Continuous Update" is chosen: "5" for an empty edit.
std::string ContinuousIntervalText(const std::string& intervalText);

// What "Update" does: with continuous updates the handler computes every `interval` seconds (an
// interval below 1 becomes 1); otherwise it computes once, at the next spectrum. Answers the text
// the interval edit shows afterwards.
std::string ApplyConcentrationUpdate(CBeerlawHandler& handler, bool continuous, const std::string& intervalText);

}  // namespace sorvanta
