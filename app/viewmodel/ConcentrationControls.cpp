/*
 * Turns the interval edit's text into a bounded number of seconds and sets the handler to either
 * one computation or repeated ones.
 */
#include "ConcentrationControls.h"

#include <algorithm>

#include "BeerlawHandler.h"
#include "FieldText.h"
#include "ScanSettings.h"

namespace sorvanta {

std::string ContinuousIntervalText(const std::string& intervalText) { return intervalText.empty() ? "5" : intervalText; }

std::string UpdateIntervalText(const std::string& intervalText) {
    // A negative interval would never come round: it counts as 0 does.
    return FieldText(std::clamp(ReadEditInteger(intervalText), 1, kLongestUpdateInterval));
}

std::string ApplyConcentrationUpdate(CBeerlawHandler& handler, bool continuous, const std::string& intervalText) {
    if (!continuous) {
        handler.SetSingleShot(1);
        handler.SetUpdateInterval(0);
        handler.SetUpdateDue(1);
        return intervalText;
    }
    const std::string shown = UpdateIntervalText(intervalText);
    handler.SetSingleShot(0);
    // Read back from the corrected text, so the edit and the handler agree: "-4" shows and sets 1.
    handler.SetUpdateInterval(ReadEditInteger(shown));
    return shown;
}

}  // namespace sorvanta
