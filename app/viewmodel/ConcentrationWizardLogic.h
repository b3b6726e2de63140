#pragma once
// The concentration wizard without its windows: what it collects (the Beer-Lambert parameters,
// or a wavelength range and a calibration from solutions of known concentration), the order of
// its pages and the checks of the Beer-Lambert page.

#include <string>
#include <vector>

#include "ConcentrationModel.h"
#include "WizardCodes.h"

namespace sorvanta {

// The Beer-Lambert page's fields; the page holds the numbers in single precision.
struct BeerLambertFields {
    float extinctionCoefficient = 0.0f;
    float pathLength = 0.0f;
    float wavelength = 0.0f;
    std::string compoundName;
    std::string concentrationUnits;
};

// The range page's fields: mode 0 one wavelength, mode 1 the average over from .. to.
struct RangeFields {
    int mode = 0;
    double wavelength = 0.0;
    double from = 0.0;
    double to = 0.0;
};

// What the calibration page hands over at Finish.
struct CalibrationResult {
    std::vector<double> concentrationCurve;
    std::vector<_sample_point_> samples;
};

// The ranges that Finish checks, inclusive and in single precision, in the order it checks them.
struct FieldRange {
    float minimum;
    float maximum;
};
constexpr FieldRange kExtinctionCoefficientRange{1e-05f, 10000.0f};
constexpr FieldRange kPathLengthRange{0.1f, 1000.0f};
constexpr FieldRange kBeerWavelengthRange{200.0f, 1100.0f};

// A field of the Beer-Lambert page outside its range: which one (0 coefficient, 1 path length,
// 2 wavelength) and the range it must lie in. `field` -1 when every field is in range.
struct RangeViolation {
    int field = -1;
    double minimum = 0.0;
    double maximum = 0.0;
};
RangeViolation CheckBeerLambertFields(const BeerLambertFields& fields);

class CConcentWizard {
public:
    std::vector<_sample_point_> samples;  // appended at a calibration's Finish
    int method = 0;                      // 0 Beer-Lambert law, 1 calibration
    double extinctionCoefficient = 0.0;
    double pathLength = 0.0;
    double beerWavelength = 380.0;
    std::string compoundName;
    std::string concentrationUnits;
    int rangeMode = 0;
    double rangeWavelength = 380.0;
    double rangeStart = 380.0;
    double rangeEnd = 780.0;
    ConcentrationModel result;

    ConcentrationModel GetConcentrationModel() const { return result; }
    // The concentration mode's analysis wavelength and band end: the range's for a calibration,
    // else the Beer-Lambert wavelength and 0.
    double AnalysisWavelength() const { return method == 1 ? rangeStart : beerWavelength; }
    double AnalysisBandEnd() const { return method == 1 ? rangeEnd : 0.0; }
};

// The pages as the wizard runs them. Each Show runs a fresh page modally with the fields given,
// lets it change them and answers the code it closed with (kWizardCancel when cancelled).
class ConcentrationWizardPages {
public:
    virtual ~ConcentrationWizardPages() = default;
    virtual int ShowMethodPage(int& method) = 0;
    virtual int ShowBeerLambertPage(BeerLambertFields& fields) = 0;
    virtual int ShowRangePage(RangeFields& fields) = 0;
    // The calibration page reads the absorbance between rangeFrom and rangeTo (rangeTo 0: at
    // rangeFrom alone).
    virtual int ShowCalibrationPage(double rangeFrom, double rangeTo, CalibrationResult& result) = 0;
};

// kWizardFinish when the wizard finished (its result filled), else kWizardCancel. A page's values
// are stored only when it goes forward; Back on the Beer-Lambert and range pages starts again at
// the method page, Back on the calibration page returns to the range page.
int RunConcentrationWizard(CConcentWizard& wizard, ConcentrationWizardPages& pages);

}  // namespace sorvanta
