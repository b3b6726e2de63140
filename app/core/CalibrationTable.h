#pragma once
// The concentration calibration's table of samples, without its window: samples of known
// concentration with their measured absorbance and a note, a regression of order 1 or 2 with or
// without an intercept, the residuals, R², the texts of the sample and coefficient lists, the
// regression plot and the absorbance read from the live spectrum.
//
// Two polynomials are fitted after every change that leaves more than two samples: absorbance as
// a polynomial of concentration (shown, with its residuals and R²) and concentration as a
// polynomial of absorbance (what a concentration measurement uses). Samples whose concentrations
// or absorbances take too few different values for the order determine no such polynomial: the
// table then shows no fit, says why, and cannot finish.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConcentrationModel.h"
#include "GraphTarget.h"
#include "SpectrumRecord.h"

namespace sorvanta {

class CLanguageLoader;
class CSpectrometerNode;

struct CalibrationSample {
    double concentration = 0.0;
    double absorbance = 0.0;
    double residual = 0.0;  // absorbance minus the fitted absorbance at the concentration
    int hasResidual = 0;    // 1 once a fit included the sample
    std::string note;
};

// What a concentration or absorbance field shows once it is left, which is what a sample takes
// from it: its decimal digits and points, as far as they form one number ("1.2.3" gives "1.2",
// "1-5" gives "15"); nothing when they hold no digit ("abc", ".").
std::string SampleFieldText(std::string_view text);
// The regression order that the order field gives: the integer at the start of its text, 3 or
// more giving 2, below 1 (or no number) giving 1.
int OrderOfText(const std::string& text);

class CalibrationTable {
public:
    static constexpr int kMinimumOrder = 1;
    static constexpr int kMaximumOrder = 2;

    // `plot` is the regression plot and `language` gives its axis titles; either may be null.
    explicit CalibrationTable(GraphTarget* plot = nullptr, const CLanguageLoader* language = nullptr);

    // The wavelength, or the band, of `ReadAbsorbance` (nanometres; `to` 0 for one wavelength).
    void SetWavelengthRange(double from, double to);
    double RangeFrom() const { return rangeFrom; }
    double RangeTo() const { return rangeTo; }

    // Appends a sample and plots it; with more than two samples the table is fitted again.
    void AddSample(double concentration, double absorbance, const std::string& note);
    // The same from the edits' texts, read as far as they hold a decimal number. False, with
    // nothing added, when a text reads as a number beyond a double's range.
    bool AddSample(const std::string& concentrationText, const std::string& absorbanceText, const std::string& note);
    // Removes the samples of these rows (from 0) and their markers; then fits again, or with two
    // samples or fewer clears the fit's results and the curve.
    void DeleteSamples(const std::vector<int>& rows);
    // The regression order, kept within 1..2; refits when there are more than two samples.
    void SetOrder(int order);
    int Order() const { return order; }
    // Whether the curves pass through zero; refits when there are more than two samples.
    void SetZeroIntercept(bool on);
    bool ZeroIntercept() const { return zeroIntercept; }
    // Fits both polynomials, sets every sample's residual, R², and plots the absorbance curve;
    // when the samples determine no fit, clears the results and the curve instead.
    void Fit();

    // Whether a wizard may finish: more than two samples that determine a fit.
    bool FinishEnabled() const { return hasFit; }
    // Whether the results of a fit are shown (count, R², coefficients).
    bool HasFit() const { return hasFit; }
    // Why more than two samples give no fit ("No fit: all absorbances are equal."); empty while
    // there is a fit or too few samples for one.
    std::string NoFitText() const;

    // Rows of the sample list: position from 1, concentration, absorbance, residual (empty until
    // fitted), note.
    std::vector<std::array<std::string, 5>> SampleRows() const;
    // Rows of the coefficient list: power from 0, coefficient; none without a fit.
    std::vector<std::array<std::string, 2>> CoefficientRows() const;
    // The sample count and R² as shown; empty without a fit (R² also when it is undefined).
    std::string SampleCountText() const;
    std::string RSquaredText() const;

    // The absorbance of the live spectrum in the wavelength range, from an absorbance handler
    // over the node with the stored dark and reference; negative means become 0. Nothing for an
    // unusable range, without an absorbance, or when no point lies in the range.
    std::optional<double> ReadAbsorbance(CSpectrometerNode* node, const DarkReferenceStore& store) const;
    // The mean absorbance of the points above `from` (up to `to`), or of the first point above
    // `from` when `to` is 0 or below; negative becomes 0. Nothing when no point is taken.
    static std::optional<double> MeanAbsorbanceInRange(const SpectrumRecord& absorbance, double from, double to);
    // An absorbance as the absorbance edit shows it.
    static std::string AbsorbanceText(double absorbance);

    const std::vector<CalibrationSample>& Samples() const { return samples; }
    // The samples' concentration and absorbance, in order, for the concentration mode.
    std::vector<_sample_point_> SamplePoints() const;
    const std::vector<double>& AbsorbanceCurve() const { return absorbanceCurve; }
    const std::vector<double>& ConcentrationCurve() const { return concentrationCurve; }
    double RSquared() const { return rSquared; }
    double PlotMaxConcentration() const { return plotMaxConcentration; }
    double PlotMaxAbsorbance() const { return plotMaxAbsorbance; }

private:
    // Which values of the samples are too few different ones for a fit.
    enum class NoFit { None, Concentrations, Absorbances };

    void PlotSample(const CalibrationSample& sample, bool first);
    void PlotAbsorbanceCurve();
    void FitIfEnoughSamples();
    void ClearFit();
    std::vector<int> Exponents() const;

    GraphTarget* plot;
    const CLanguageLoader* language;
    std::vector<CalibrationSample> samples;
    std::vector<double> absorbanceCurve;
    std::vector<double> concentrationCurve;
    double rSquared = 0.0;
    bool hasFit = false;
    NoFit noFit = NoFit::None;
    double rangeFrom = 0.0;
    double rangeTo = 0.0;
    double plotMaxConcentration = 0.0;
    double plotMaxAbsorbance = 0.0;
    int order = kMinimumOrder;
    bool zeroIntercept = false;
};

}  // namespace sorvanta
