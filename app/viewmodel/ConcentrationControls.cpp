#include "ConcentrationControls.h"

#include "BeerlawHandler.h"
#include "ScanSettings.h"

namespace sorvanta {

std::string ContinuousIntervalText(const std::string& intervalText) { return intervalText.empty() ? "5" : intervalText; }

std::string ApplyConcentrationUpdate(CBeerlawHandler& handler, bool continuous, const std::string& intervalText) {
    if (!continuous) {
        handler.SetSingleShot(1);
        handler.SetUpdateInterval(0);
        handler.SetUpdateDue(1);
        return intervalText;
    }
    int interval = ReadEditInteger(intervalText);
    std::string shown = intervalText;
    // A negative interval would never come round: it counts as 0 does.
    if (interval < 1) {
        interval = 1;
        shown = "1";
    }
    handler.SetSingleShot(0);
    handler.SetUpdateInterval(interval);
    return shown;
}

}  // namespace sorvanta
