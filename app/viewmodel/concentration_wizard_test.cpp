// The concentration wizard's page order, what each page stores and the Beer-Lambert checks.

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "ConcentrationWizardLogic.h"

namespace sorvanta {
namespace {

// Pages that close with scripted codes; each may change its fields first.
class ScriptedPages : public ConcentrationWizardPages {
public:
    // Logs the page, keeps the method the runner passed in, then overwrites it with nextMethod
    // before closing. The overwrite happens whatever the closing code is, so a test can tell what
    // the runner stores from what the page merely changed.
    int ShowMethodPage(int& method) override {
        shown += 'M';
        methodsSeen.push_back(method);
        method = nextMethod;
        return Next();
    }
    int ShowBeerLambertPage(BeerLambertFields& fields) override {
        shown += 'B';
        // Copied before the overwrite, since the same reference carries the runner's values in and
        // the typed values out.
        beerSeen = fields;
        fields = beerTyped;
        return Next();
    }
    int ShowRangePage(RangeFields& fields) override {
        shown += 'R';
        rangeSeen = fields;
        fields = rangeTyped;
        return Next();
    }
    int ShowCalibrationPage(double from, double to, CalibrationResult& result) override {
        shown += 'C';
        calibrationFrom = from;
        calibrationTo = to;
        result = calibration;
        return Next();
    }

    std::deque<int> codes;
    std::string shown;
    int nextMethod = 0;
    std::vector<int> methodsSeen;
    BeerLambertFields beerTyped, beerSeen;
    RangeFields rangeTyped, rangeSeen;
    CalibrationResult calibration;
    double calibrationFrom = -1, calibrationTo = -1;

private:
    // Hands out the scripted codes front to back. An exhausted script answers Cancel, so a runner
    // that shows more pages than a test planned still ends, and front() is not called on an empty
    // deque.
    int Next() {
        if (codes.empty()) return kWizardCancel;
        const int code = codes.front();
        codes.pop_front();
        return code;
    }
};

TEST(ConcentrationWizardTest, TheBeerLambertLawFinishesWithItsFactors) {
    CConcentWizard wizard;
    ScriptedPages pages;
    pages.codes = {kWizardNext, kWizardFinish};
    // 0.25 and 2.0 are exact in binary, so the float fields widen to double without error and the
    // model's factors can be compared with EXPECT_EQ.
    pages.beerTyped = {0.25f, 2.0f, 500.0f, "dye", "mmol/l"};
    EXPECT_EQ(RunConcentrationWizard(wizard, pages), kWizardFinish);
    EXPECT_EQ(pages.shown, "MB");
    EXPECT_EQ(pages.beerSeen.wavelength, 380.0f) << "the page starts from the wizard's values";
    const ConcentrationModel model = wizard.GetConcentrationModel();
    EXPECT_EQ(model.useBeerLambert, 1);
    EXPECT_EQ(model.extinctionCoefficient, 0.25);
    EXPECT_EQ(model.pathLength, 2.0);
    EXPECT_EQ(wizard.concentrationUnits, "mmol/l");
    EXPECT_EQ(wizard.AnalysisWavelength(), 500.0);
    EXPECT_EQ(wizard.AnalysisBandEnd(), 0.0);
}

TEST(ConcentrationWizardTest, BackRestartsAtTheMethodPageWithoutStoringThePage) {
    CConcentWizard wizard;
    ScriptedPages pages;
    pages.codes = {kWizardNext, kWizardBack, kWizardCancel};
    // The page writes this name into its fields before it closes with Back, so the empty name in
    // the wizard afterwards shows that the edits were dropped.
    pages.beerTyped.compoundName = "typed";
    EXPECT_EQ(RunConcentrationWizard(wizard, pages), kWizardCancel);
    EXPECT_EQ(pages.shown, "MBM");
    EXPECT_EQ(wizard.compoundName, "");

    // The pages are new but the wizard is the one from above, so the first method seen is its
    // stored 0. The codes run: M Next stores 1, R Back, M Next, R Next stores the range, C Back, R
    // Cancel.
    pages = ScriptedPages();
    pages.nextMethod = 1;
    pages.codes = {kWizardNext, kWizardBack, kWizardNext, kWizardNext, kWizardBack, kWizardCancel};
    // The leading 0 selects one wavelength: 500 is stored with an end of 0, and the 1.0 and 2.0
    // typed for a range are not used.
    pages.rangeTyped = {0, 500.0, 1.0, 2.0};
    EXPECT_EQ(RunConcentrationWizard(wizard, pages), kWizardCancel);
    EXPECT_EQ(pages.shown, "MRMRCR") << "Back on the calibration page returns to the range page";
    EXPECT_EQ(pages.methodsSeen, (std::vector<int>{0, 1})) << "the method page shows the stored method";
    EXPECT_EQ(pages.rangeSeen.wavelength, 500.0);
    EXPECT_EQ(pages.rangeSeen.to, 0.0) << "one wavelength stored an end of 0";
}

TEST(ConcentrationWizardTest, ACalibrationFinishesWithItsCurveSamplesAndRange) {
    CConcentWizard wizard;
    ScriptedPages pages;
    pages.nextMethod = 1;
    pages.codes = {kWizardNext, kWizardNext, kWizardFinish};
    // The leading 1 selects a range, so 480 to 520 goes to the calibration page and the 380 typed
    // as a single wavelength plays no part.
    pages.rangeTyped = {1, 380.0, 480.0, 520.0};
    pages.calibration = {{0.1, 2.0}, {{1.0, 0.5}, {2.0, 1.0}, {3.0, 1.5}}};
    EXPECT_EQ(RunConcentrationWizard(wizard, pages), kWizardFinish);
    EXPECT_EQ(pages.calibrationFrom, 480.0);
    EXPECT_EQ(pages.calibrationTo, 520.0);
    const ConcentrationModel model = wizard.GetConcentrationModel();
    EXPECT_EQ(model.useBeerLambert, 0);
    EXPECT_EQ(model.coefficients, (std::vector<double>{0.1, 2.0}));
    ASSERT_EQ(wizard.samples.size(), 3u);
    EXPECT_EQ(wizard.samples[2].absorbance, 1.5);
    EXPECT_EQ(wizard.AnalysisWavelength(), 480.0);
    EXPECT_EQ(wizard.AnalysisBandEnd(), 520.0);

    pages = ScriptedPages();
    pages.nextMethod = 1;
    pages.codes = {kWizardNext, kWizardNext, kWizardFinish};
    pages.rangeTyped = {0, 500.0, 480.0, 520.0};
    CConcentWizard single;
    RunConcentrationWizard(single, pages);
    EXPECT_EQ(pages.calibrationFrom, 500.0);
    EXPECT_EQ(pages.calibrationTo, 0.0);
}

TEST(ConcentrationWizardTest, AMethodBeyondTheTwoOrACancelEndsTheWizard) {
    CConcentWizard wizard;
    ScriptedPages pages;
    // Method 0 leads to the Beer-Lambert page and 1 to the range page; 2 has no page, so even Next
    // gives Cancel.
    pages.nextMethod = 2;
    pages.codes = {kWizardNext};
    EXPECT_EQ(RunConcentrationWizard(wizard, pages), kWizardCancel);
    pages = ScriptedPages();
    pages.codes = {kWizardNext, kWizardNext};  // Next is no code of the Beer-Lambert page
    EXPECT_EQ(RunConcentrationWizard(wizard, pages), kWizardCancel);
}

// The smallest coefficient shows why precision matters: 0.00001f is slightly below the double
// 1e-05 and would be refused if the limit were compared as a double. A field of -1 means no
// violation; otherwise it is the index of the offending field, from 0.
TEST(ConcentrationWizardTest, BeerLambertFieldsAreCheckedInclusivelyInSinglePrecision) {
    EXPECT_EQ(CheckBeerLambertFields({0.00001f, 0.1f, 200.0f, "", ""}).field, -1);
    EXPECT_EQ(CheckBeerLambertFields({10000.0f, 1000.0f, 1100.0f, "", ""}).field, -1);
    const RangeViolation coefficient = CheckBeerLambertFields({0.000009f, 1.0f, 500.0f, "", ""});
    EXPECT_EQ(coefficient.field, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(coefficient.minimum), 1e-05f);
    EXPECT_EQ(coefficient.maximum, 10000.0);
    EXPECT_EQ(CheckBeerLambertFields({1.0f, 0.09f, 500.0f, "", ""}).field, 1);
    EXPECT_EQ(CheckBeerLambertFields({1.0f, 1.0f, 1100.5f, "", ""}).field, 2);
}

}  // namespace
}  // namespace sorvanta
