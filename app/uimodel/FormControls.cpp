/*
 * A constant table with the starting text, size and enabled state of each form control. Row order
 * carries meaning: a spin belongs to the edit in the row before it, and RadioFirst opens the group
 * that the following Radio joins. Positions are not held here, because the layout classes set them
 * at run time.
 */
#include "FormControls.h"

namespace sorvanta {

using K = FormControlKind;

// The count is also in the header's declaration, so adding a control changes both. Too few rows
// would still compile, the rest being filled with id 0 and a null text. The interval's label, edit
// and unit are the only rows that start disabled.
const std::array<FormControlInfo, 24> kGraphFormControls = {{
    // The graph's host fills the form above the bottom panel until a layout places it.
    {kIdcGraphHost, K::GraphHost, "", kFormWidthDlu, kFormHeightDlu - 40, true},
    {kIdcBottomGroup, K::GroupBox, "", 233, 24, true},
    {kIdcIntegrationLabel, K::TransparentLabel, "Integration Time", 95, 8, true},
    {kIdcIntegrationEdit, K::NumberEdit, "", 48, 14, true},
    {kIdcIntegrationSpin, K::Spin, "", 11, 14, true},
    {kIdcIntegrationUnit, K::TransparentLabel, "ms", 20, 8, true},
    {kIdcAverageLabel, K::TransparentLabel, "Average", 91, 8, true},
    {kIdcAverageEdit, K::NumberEdit, "", 34, 14, true},
    {kIdcAverageSpin, K::Spin, "", 10, 14, true},
    {kIdcAverageUnit, K::TransparentLabel, "Scans", 20, 8, true},
    {kIdcBoxcarLabel, K::TransparentLabel, "Smooth", 79, 11, true},
    {kIdcBoxcarEdit, K::NumberEdit, "", 35, 14, true},
    {kIdcBoxcarSpin, K::Spin, "", 10, 14, true},
    {kIdcBoxcarUnit, K::TransparentLabel, "Pixels", 20, 8, true},
    {kIdcCoordinates, K::Readout, "Scanning...", 98, 11, true},
    {kIdcConcentrationLabel, K::Label, "Concentration", 75, 10, true},
    {kIdcConcentrationResult, K::ReadOnlyEdit, "", 54, 14, true},
    {kIdcConcentrationUnit, K::Label, "mol/l", 21, 8, true},
    {kIdcSingleUpdate, K::RadioFirst, "Single Update", 98, 10, true},
    {kIdcContinuousUpdate, K::Radio, "Continuous Update", 118, 10, true},
    {kIdcIntervalLabel, K::Label, "Update Interval", 67, 8, false},
    {kIdcIntervalEdit, K::Edit, "", 27, 14, false},
    {kIdcIntervalUnit, K::Label, "second", 25, 8, false},
    {kIdcUpdateButton, K::Button, "Update", 61, 14, true},
}};

}  // namespace sorvanta
