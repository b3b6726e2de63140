/*
 * Keeps the calibration samples, fits two polynomials to them and turns the results into list
 * texts and a plot. Adding or deleting samples and changing the order or intercept all lead to Fit
 * once there are more than two samples. Fit first tests whether the samples determine both curves,
 * then either stores coefficients, residuals and R² or records the reason in noFit. The hasFit
 * flag gates the texts that show results, so it must change together with them. The plot maxima
 * are updated as samples arrive, before any fit, because the curve is drawn over them.
 */
#include "CalibrationTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "CurveFit.h"
#include "LanguageLoader.h"
#include "ModeHandlers.h"
#include "NumberText.h"

namespace sorvanta {

namespace {

constexpr const char* kPageSection = "IDD_DLG_CONCENREG";
constexpr int kMarkerColour = -1;
constexpr double kMarkerRadius = 3.0;
// Only the first sample is lifted, so that its marker does not lie on the edge of the range.
constexpr double kFirstSampleLift = 1.1;
constexpr int kCurveId = 0;  // the plot's one curve

std::string Fixed(double value, int width, int precision) {
    std::string text;
    AppendFixed(text, value, width, precision);
    return text;
}

}  // namespace

std::string SampleFieldText(std::string_view text) {
    std::string kept;
    for (char c : text) {
        // Signs, exponent letters and commas are dropped, not treated as the end of the number, so
        // "1e5" gives "15".
        if ((c >= '0' && c <= '9') || c == '.') kept += c;
    }
    // One number: digits with at most one point among them.
    if (const std::size_t point = kept.find('.'); point != std::string::npos) {
        // Cuts at the second point, or keeps everything when there is none. "..5" is cut to ".",
        // which holds no digit and so gives an empty text.
        kept.resize(std::min(kept.size(), kept.find('.', point + 1)));
    }
    return kept.find_first_of("0123456789") == std::string::npos ? std::string() : kept;
}

int OrderOfText(const std::string& text) {
    // Read as an integer the way the edit's own conversion reads it: 0 when it is not a number.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Clamping as long comes before the narrowing, so a number too large for an int still gives 2.
    return static_cast<int>(std::clamp<long>(value, CalibrationTable::kMinimumOrder, CalibrationTable::kMaximumOrder));
}

CalibrationTable::CalibrationTable(GraphTarget* plot, const CLanguageLoader* language)
    : plot(plot), language(language) {}

// Stores the values unchecked; ReadAbsorbance decides whether they form a usable range.
void CalibrationTable::SetWavelengthRange(double from, double to) {
    rangeFrom = from;
    rangeTo = to;
}

void CalibrationTable::AddSample(double concentration, double absorbance, const std::string& note) {
    samples.push_back({concentration, absorbance, 0.0, 0, note});
    // Must come before the fit, which draws its curve up to the maximum concentration updated
    // here. A size of 1 also occurs after all samples were deleted, and the maxima then start
    // over.
    PlotSample(samples.back(), samples.size() == 1);
    FitIfEnoughSamples();
}

bool CalibrationTable::AddSample(const std::string& concentrationText, const std::string& absorbanceText,
                                 const std::string& note) {
    const double concentration = ParseLeadingNumber(concentrationText);
    const double absorbance = ParseLeadingNumber(absorbanceText);
    // Digits enough to overflow read as infinity, which neither the fit nor the plot can take.
    if (!std::isfinite(concentration) || !std::isfinite(absorbance)) {
        return false;
    }
    AddSample(concentration, absorbance, note);
    return true;
}

void CalibrationTable::DeleteSamples(const std::vector<int>& rows) {
    std::vector<int> sorted = rows;
    // Rows go from the highest down so that an erase does not shift the rows still to come: for 1
    // and 3, erasing 1 first would make 3 mean the former row 4.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // A row given twice would otherwise remove its neighbour as well.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int row : sorted) {
        if (row < 0 || row >= static_cast<int>(samples.size())) {
            continue;
        }
        if (plot != nullptr) {
            // The marker is found by the sample's values, so it has to go before the sample is
            // erased.
            plot->RemoveMarkerPoint(samples[row].concentration, samples[row].absorbance);
        }
        samples.erase(samples.begin() + row);
    }
    if (samples.size() > 2) {
        Fit();
        return;
    }
    // The remaining samples keep their markers; the fit's results and its curve go.
    ClearFit();
    // Too few samples is not a failed fit, so NoFitText must give no reason for it.
    noFit = NoFit::None;
}

// Dropping hasFit is enough to empty the count, R² and coefficient texts; the coefficient vectors
// are left alone, and Fit empties them itself when the samples determine no curve.
void CalibrationTable::ClearFit() {
    hasFit = false;
    if (plot != nullptr) {
        plot->SetElementData(kCurveId, 0, nullptr, nullptr);
    }
}

// Gives 0, 1, 2 for order 2 with an intercept and 1, 2 without. The powers rise strictly, as
// FitPolynomialTerms requires, and the list is never empty because the order is at least 1.
std::vector<int> CalibrationTable::Exponents() const {
    std::vector<int> exponents;
    for (int power = zeroIntercept ? 1 : 0; power <= order; ++power) {
        exponents.push_back(power);
    }
    return exponents;
}

void CalibrationTable::SetOrder(int newOrder) {
    order = std::clamp(newOrder, kMinimumOrder, kMaximumOrder);
    FitIfEnoughSamples();
}

void CalibrationTable::SetZeroIntercept(bool on) {
    zeroIntercept = on;
    FitIfEnoughSamples();
}

// Three samples are the fewest that can determine the three coefficients of order 2 with an
// intercept.
void CalibrationTable::FitIfEnoughSamples() {
    if (samples.size() > 2) {
        Fit();
    }
}

void CalibrationTable::Fit() {
    std::vector<double> concentrations;
    std::vector<double> absorbances;
    for (const CalibrationSample& sample : samples) {
        concentrations.push_back(sample.concentration);
        absorbances.push_back(sample.absorbance);
    }
    // Each curve has its own independent variable, so both sets of values must be varied enough.
    // Concentrations 1, 1, 2 offer two different values for the three coefficients of order 2 with
    // an intercept. Concentrations are tested first and are the reason given when both sets fail.
    const std::vector<int> exponents = Exponents();
    // A singular fit would give empty or zero coefficients, residuals equal to the absorbances
    // and an R² like -6: nothing that a measurement could use.
    noFit = !FitIsDetermined(concentrations, exponents) ? NoFit::Concentrations
            : !FitIsDetermined(absorbances, exponents)  ? NoFit::Absorbances
                                                        : NoFit::None;
    if (noFit != NoFit::None) {
        absorbanceCurve.clear();
        concentrationCurve.clear();
        for (CalibrationSample& sample : samples) {
            sample.hasResidual = 0;  // no curve to measure a residual from
        }
        ClearFit();
        // The samples stay in view: the range is the samples' own, not the gone curve's.
        if (plot != nullptr) {
            plot->SetRange(0.0, plotMaxConcentration, 0.0, plotMaxAbsorbance);
        }
        return;
    }
    // Without an intercept the constant term is stored as 0, so in both branches a coefficient's
    // index is its power.
    if (zeroIntercept) {
        FitPolynomialTerms(concentrations, absorbances, exponents, absorbanceCurve);
        FitPolynomialTerms(absorbances, concentrations, exponents, concentrationCurve);
    } else {
        FitPolynomial(concentrations, absorbances, order, absorbanceCurve);
        // This is a separate regression with the roles swapped, not the algebraic inverse of the
        // absorbance curve; for scattered samples the two differ.
        FitPolynomial(absorbances, concentrations, order, concentrationCurve);
    }
    std::vector<double> residuals;
    // Residuals and R² describe the absorbance curve only. They come back in sample order, which
    // the loop below relies on.
    ComputeResiduals(concentrations, absorbances, absorbanceCurve, residuals);
    rSquared = ComputeRSquared(absorbanceCurve, concentrations, absorbances);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i].residual = residuals[i];
        samples[i].hasResidual = 1;
    }
    hasFit = true;
    PlotAbsorbanceCurve();
}

std::vector<std::array<std::string, 5>> CalibrationTable::SampleRows() const {
    std::vector<std::array<std::string, 5>> rows;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const CalibrationSample& sample = samples[i];
        // The shown position starts at 1, while DeleteSamples takes rows from 0.
        rows.push_back({std::to_string(i + 1), Fixed(sample.concentration, 8, 3), Fixed(sample.absorbance, 8, 3),
                        sample.hasResidual ? Fixed(sample.residual, 8, 3) : std::string(), sample.note});
    }
    return rows;
}

std::vector<std::array<std::string, 2>> CalibrationTable::CoefficientRows() const {
    std::vector<std::array<std::string, 2>> rows;
    if (hasFit) {
        for (std::size_t power = 0; power < absorbanceCurve.size(); ++power) {
            rows.push_back({std::to_string(power), Fixed(absorbanceCurve[power], 8, 3)});
        }
    }
    return rows;
}

std::string CalibrationTable::NoFitText() const {
    if (noFit == NoFit::None) {
        return "";
    }
    const bool concentrations = noFit == NoFit::Concentrations;
    const char* values = concentrations ? "concentrations" : "absorbances";
    const auto equal = [&](const CalibrationSample& s) {
        // Evaluated only while all_of visits a sample, so front() is never called on an empty
        // table.
        const CalibrationSample& first = samples.front();
        return concentrations ? s.concentration == first.concentration : s.absorbance == first.absorbance;
    };
    if (std::all_of(samples.begin(), samples.end(), equal)) {
        return std::string("No fit: all ") + values + " are equal.";
    }
    // Reached when the values differ but are too few, such as 1, 1, 2 at order 2 with an
    // intercept.
    return "No fit: order " + std::to_string(order) + " needs more different " + values + ".";
}

std::string CalibrationTable::SampleCountText() const { return hasFit ? std::to_string(samples.size()) : ""; }

std::string CalibrationTable::RSquaredText() const {
    // All absorbances equal leave R² undefined: nothing is shown then.
    return hasFit && std::isfinite(rSquared) ? Fixed(rSquared, 8, 3) : "";
}

std::optional<double> CalibrationTable::ReadAbsorbance(CSpectrometerNode* node, const DarkReferenceStore& store) const {
    // A start of 0 counts as not set. The end is compared only when positive, since otherwise it
    // stands for a single wavelength.
    if (rangeFrom == 0.0 || (rangeTo > 0.0 && rangeFrom > rangeTo)) {
        return std::nullopt;
    }
    // The handler lives for this call only and gets null for a reference or dark that the store
    // does not mark as present.
    CAbsorbHandler handler(store.referencePresent ? &store.reference : nullptr,
                           store.darkPresent ? &store.dark : nullptr);
    handler.SetNode(node);
    const SpectrumRecord* absorbance = handler.ProcessSpectrum(0);
    if (absorbance == nullptr) {
        return std::nullopt;
    }
    return MeanAbsorbanceInRange(*absorbance, rangeFrom, rangeTo);
}

std::optional<double> CalibrationTable::MeanAbsorbanceInRange(const SpectrumRecord& absorbance, double from,
                                                              double to) {
    // A negative count becomes 0 before the conversion, which would otherwise make it huge; the
    // shortest of the three lengths then bounds the loop.
    const std::size_t count = std::min({static_cast<std::size_t>(std::max(absorbance.count, 0)),
                                        absorbance.wavelengths.size(), absorbance.values.size()});
    double sum = 0.0;
    int taken = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double wavelength = absorbance.wavelengths[i];
        if (to > 0.0) {
            // Stopping here relies on ascending wavelengths. For 500, 510, 520, 530 and a range of
            // 500 to 520, the points 510 and 520 are taken: the start is exclusive, the end
            // inclusive.
            if (wavelength > to) {
                break;
            }
            if (wavelength > from) {
                sum += absorbance.values[i];
                ++taken;
            }
        } else if (wavelength > from) {
            sum = absorbance.values[i];
            taken = 1;
            break;
        }
    }
    if (taken == 0) {
        return std::nullopt;
    }
    // Only the mean is clamped, not the points: -0.1 and 0.3 give 0.1.
    return std::max(sum / taken, 0.0);
}

std::string CalibrationTable::AbsorbanceText(double absorbance) { return Fixed(absorbance, 5, 3); }

std::vector<_sample_point_> CalibrationTable::SamplePoints() const {
    std::vector<_sample_point_> points;
    for (const CalibrationSample& sample : samples) {
        points.push_back({sample.concentration, sample.absorbance});
    }
    return points;
}

void CalibrationTable::PlotSample(const CalibrationSample& sample, bool first) {
    if (first) {
        plotMaxAbsorbance = sample.absorbance * kFirstSampleLift;
        plotMaxConcentration = sample.concentration * kFirstSampleLift;
    } else {
        plotMaxAbsorbance = std::max(plotMaxAbsorbance, sample.absorbance);
        plotMaxConcentration = std::max(plotMaxConcentration, sample.concentration);
    }
    // A maximum of 0 or below would leave the axis without extent, so it becomes 1.
    if (plotMaxAbsorbance <= 0.0) {
        plotMaxAbsorbance = 1.0;
    }
    if (plotMaxConcentration <= 0.0) {
        plotMaxConcentration = 1.0;
    }
    if (plot == nullptr) {
        return;
    }
    plot->AddMarkerPoint(kMarkerColour, sample.concentration, sample.absorbance, kMarkerRadius);
    plot->SetRange(0.0, plotMaxConcentration, 0.0, plotMaxAbsorbance);
    if (language != nullptr) {
        plot->SetXAxisTitle(language->LookupLanguageText(kPageSection, "IDC_HEADER_CONCENT"));
        plot->SetYAxisTitle(language->LookupLanguageText(kPageSection, "IDC_HEADER_ABSORB"));
    }
}

void CalibrationTable::PlotAbsorbanceCurve() {
    // A missing plot counts as width 0, so the code below always has one.
    const int width = plot != nullptr ? plot->ClientWidth() : 0;
    if (width <= 0) {
        return;
    }
    // The curve starts at 0 and ends one step short of the maximum: 11 over 220 columns gives
    // steps of 0.05 and a last x of about 10.95.
    const double step = plotMaxConcentration / width;
    std::vector<double> xs(static_cast<std::size_t>(width));
    std::vector<double> ys(static_cast<std::size_t>(width));
    double x = 0.0;
    double xTop = 0.0;
    double yTop = 0.0;
    for (int i = 0; i < width; ++i) {
        double y = 0.0;
        EvaluatePolynomial(absorbanceCurve, x, y);
        xs[i] = x;
        ys[i] = y;
        xTop = std::max(xTop, x);
        yTop = std::max(yTop, y);
        x += step;
    }
    // Replaces the range that PlotSample set from the samples with the extent of the curve.
    plot->SetRange(0.0, xTop, 0.0, yTop);
    plot->SetElementData(kCurveId, width, xs.data(), ys.data());
}

}  // namespace sorvanta
