/*
 * Leads the user through the concentration wizard as a loop over steps, each showing one page and
 * choosing the next step from its return code. Method 0 goes to the Beer-Lambert page, method 1 to
 * the range page and then the calibration page. Pages edit local copies, which reach the wizard
 * only when the user goes forward. The result is written only on the two ways to finish, so a
 * cancel leaves it as it was, though a method or range already confirmed stays stored.
 */
#include "ConcentrationWizardLogic.h"

namespace sorvanta {

namespace {

enum class Step { Method, BeerLambert, Range, Calibration };

bool Within(float value, float minimum, float maximum) { return value >= minimum && value <= maximum; }

}  // namespace

// Reports the first field out of range, by its index in the order of the array, with the limits to
// show. The limits themselves are allowed; a NaN fails both comparisons and so counts as out of
// range.
RangeViolation CheckBeerLambertFields(const BeerLambertFields& fields) {
    const float values[] = {fields.extinctionCoefficient, fields.pathLength, fields.wavelength};
    const FieldRange ranges[] = {kExtinctionCoefficientRange, kPathLengthRange, kBeerWavelengthRange};
    for (int i = 0; i < 3; ++i) {
        if (!Within(values[i], ranges[i].minimum, ranges[i].maximum)) {
            return {i, ranges[i].minimum, ranges[i].maximum};
        }
    }
    return {};
}

int RunConcentrationWizard(CConcentWizard& wizard, ConcentrationWizardPages& pages) {
    Step step = Step::Method;
    for (;;) {
        switch (step) {
            case Step::Method: {
                int method = wizard.method;
                if (pages.ShowMethodPage(method) != kWizardNext) return kWizardCancel;
                wizard.method = method;
                if (method == 0) {
                    step = Step::BeerLambert;
                } else if (method == 1) {
                    step = Step::Range;
                } else {
                    // Another method has no page to follow, so the run ends as a cancel, with the
                    // method already stored.
                    return kWizardCancel;
                }
                break;
            }
            case Step::BeerLambert: {
                BeerLambertFields fields{static_cast<float>(wizard.extinctionCoefficient),
                                         static_cast<float>(wizard.pathLength),
                                         static_cast<float>(wizard.beerWavelength), wizard.compoundName,
                                         wizard.concentrationUnits};
                const int code = pages.ShowBeerLambertPage(fields);
                // The edits are dropped with the local fields; coming forward again shows the
                // wizard's earlier values.
                if (code == kWizardBack) {
                    step = Step::Method;
                    break;
                }
                if (code != kWizardFinish) return kWizardCancel;
                wizard.extinctionCoefficient = fields.extinctionCoefficient;
                wizard.pathLength = fields.pathLength;
                wizard.beerWavelength = fields.wavelength;
                wizard.compoundName = fields.compoundName;
                wizard.concentrationUnits = fields.concentrationUnits;
                wizard.result.extinctionCoefficient = wizard.extinctionCoefficient;
                wizard.result.pathLength = wizard.pathLength;
                wizard.result.useBeerLambert = 1;
                return kWizardFinish;
            }
            case Step::Range: {
                RangeFields fields{wizard.rangeMode, wizard.rangeWavelength, wizard.rangeStart, wizard.rangeEnd};
                const int code = pages.ShowRangePage(fields);
                if (code == kWizardBack) {
                    step = Step::Method;
                    break;
                }
                if (code != kWizardNext) return kWizardCancel;
                wizard.rangeMode = fields.mode;
                wizard.rangeWavelength = fields.wavelength;
                // A single wavelength is passed on as a start with an end of 0: 520 becomes 520
                // and 0.0.
                if (fields.mode == 0) {
                    wizard.rangeStart = fields.wavelength;
                    wizard.rangeEnd = 0.0;
                } else {
                    wizard.rangeStart = fields.from;
                    wizard.rangeEnd = fields.to;
                }
                step = Step::Calibration;
                break;
            }
            case Step::Calibration: {
                // Made anew at each visit, so going back discards the samples taken on the page.
                CalibrationResult calibration;
                const int code = pages.ShowCalibrationPage(wizard.rangeStart, wizard.rangeEnd, calibration);
                if (code == kWizardBack) {
                    step = Step::Range;
                    break;
                }
                if (code != kWizardFinish) return kWizardCancel;
                wizard.result.useBeerLambert = 0;
                wizard.result.coefficients = calibration.concentrationCurve;
                // Appended, so samples the wizard held before this run are kept in front of the
                // new ones.
                wizard.samples.insert(wizard.samples.end(), calibration.samples.begin(), calibration.samples.end());
                return kWizardFinish;
            }
        }
    }
}

}  // namespace sorvanta
