/*
 * Turns an absorbance spectrum into one concentration and keeps a calibration plot up to date
 * around it. Control enters through DrawSpectrum, which scales the plot once, decides whether a
 * measurement is due and then runs UpdateConcentration. The graph's range is the state that the
 * plotting steps share: the markers give the maxima, the maxima set the range, and the curve is
 * sampled over that range, so the steps must keep this order. The one-time scaling uses the model
 * and samples held at the first draw that has a graph.
 */
#include "BeerlawHandler.h"

#include <chrono>
#include <cmath>

#include "CurveFit.h"
#include "NumberText.h"

namespace sorvanta {

namespace {

constexpr const char* kGraphSection = "IDD_FORM_GRAPH";
constexpr double kMarkerRadius = 3.0;
constexpr int kMarkerColour = -1;  // the graph's own marker colour
constexpr double kMarkerRangeLift = 1.05;
// Comes on top of the marker lift: a largest sample of 10 gives a maximum of 10.5 and an x range
// up to 11.55.
constexpr double kPlotRangeLift = 1.1;
// The plot's absorbance range where the calibration has no inverse.
constexpr double kDefaultAbsorbanceTop = 3.0;

// The cast keeps the low 32 bits of the milliseconds, so the reading wraps to 0.
std::uint32_t SteadyTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace

std::optional<double> AbsorbanceAtAnalysisWavelength(const SpectrumRecord& result, double first, double second) {
    const int n = result.count;
    if (n < 2 || result.wavelengths.size() < static_cast<std::size_t>(n) ||
        result.values.size() < static_cast<std::size_t>(n)) {
        return std::nullopt;
    }
    const std::vector<double>& w = result.wavelengths;
    const std::vector<double>& v = result.values;
    // The first point is never used; a wavelength beyond the spectrum takes the last point.
    int start = 1;
    // The negated comparison also steps past a NaN wavelength. With wavelengths 400, 410, 420,
    // 430, 440 and `first` 405, the search stops at index 1.
    while (start < n - 1 && !(w[start] > first)) {
        ++start;
    }
    if (second == 0.0 || first > second) {
        return v[start];
    }
    // Starting at n - 2 keeps the final point out of the band. In the example above, `second` 435
    // gives index 3, and the mean covers 410, 420 and 430.
    int end = n - 2;
    while (end >= start && !(w[end] < second)) {
        --end;
    }
    if (end < start) {
        return v[start];  // both ends between the same two points: the band holds none
    }
    double sum = 0.0;
    for (int i = start; i <= end; ++i) {
        sum += v[i];
    }
    return sum / (end - start + 1);
}

CBeerlawHandler::CBeerlawHandler(const SpectrumRecord* reference, const SpectrumRecord* dark)
    : CAbsorbHandler(reference, dark), tickCount(SteadyTickCount) {
    modeType = kConcentrationMode;
}

void CBeerlawHandler::AttachGraph(GraphTarget* target) {
    graph = target;
    if (target != nullptr) {
        form = target->ParentForm();
    }
}

void CBeerlawHandler::AutoScale() {
    // Without a graph `scaled` stays unset, so the scaling still happens at the first draw after
    // one is attached.
    if (scaled || graph == nullptr) {
        return;
    }
    double maxConcentration = 0.0;
    double maxAbsorbance = 0.0;
    PlotSamples(maxConcentration, maxAbsorbance);
    const double xTop = kPlotRangeLift * maxConcentration;
    graph->SetRange(0.0, xTop, 0.0, AbsorbanceForConcentration(xTop));
    graph->SetXAxisTitle(LanguageText(kGraphSection, "LABLE_CONCENTRATION"));
    graph->SetYAxisTitle(LanguageText(kGraphSection, "LABLE_ABSORBANCE"));
    // Must follow SetRange, because the curve reads its absorbance span back from the graph.
    SampleCalibrationCurve();
    scaled = 1;
}

void CBeerlawHandler::DrawSpectrum() {
    AutoScale();
    if (!singleShot && updateInterval != 0) {
        // Unsigned arithmetic: the tick count wraps after 49.7 days.
        const std::uint32_t now = tickCount();
        // The difference stays right across one wrap: from 4294967290 to 10 it is 16. The
        // comparison is strict, so with an interval of 5 a difference of 5000 ms is not yet due.
        if (now - lastUpdate > static_cast<std::uint32_t>(updateInterval) * 1000u) {
            updateDue = 1;
            lastUpdate = now;
        } else {
            updateDue = 0;
        }
    }
    if (updateDue) {
        UpdateConcentration();
        updateDue = 0;
    }
}

void CBeerlawHandler::SetAnalysisWavelengths(double first, double second) {
    firstWavelength = first;
    secondWavelength = second;
}

void CBeerlawHandler::UpdateConcentration() {
    // The qualified name calls the base class's processing directly, without virtual dispatch.
    const SpectrumRecord* absorbance = CAbsorbHandler::ProcessSpectrum(0);
    if (absorbance == nullptr) {
        return;
    }
    const std::optional<double> a = AbsorbanceAtAnalysisWavelength(*absorbance, firstWavelength, secondWavelength);
    if (!a) {
        return;
    }
    const double c = ConcentrationForAbsorbance(*a);
    if (!std::isfinite(c)) {
        return;  // a model without a usable law; nothing to show or plot
    }
    // The text comes before the graph check, so the form shows the result even when there is
    // nothing to plot on.
    if (form != nullptr) {
        std::string text;
        AppendFixed(text, c, 4, 3);
        form->SetItemText(kConcentrationResultItem, text);
    }
    if (graph == nullptr) {
        return;
    }
    double maxConcentration = 0.0;
    double maxAbsorbance = 0.0;
    // Replotting the samples clears the marker of the previous measurement, so only the latest one
    // is shown beside them.
    PlotSamples(maxConcentration, maxAbsorbance);
    AddPlotMarker(c, *a, maxConcentration, maxAbsorbance);
    double xFrom = 0.0;
    double xTo = 0.0;
    double yFrom = 0.0;
    double yTo = 0.0;
    graph->GetRange(xFrom, xTo, yFrom, yTo);
    // The upper limits only grow: an outlying measurement widens the plot, and later smaller ones
    // do not shrink it.
    graph->SetRange(xFrom, std::max(xTo, maxConcentration), yFrom, std::max(yTo, maxAbsorbance));
    SampleCalibrationCurve();
}

// A zero path length or extinction coefficient makes the quotient infinite or NaN; both callers
// test the result with isfinite before using it.
double CBeerlawHandler::ConcentrationForAbsorbance(double absorbance) const {
    if (concentrationModel.useBeerLambert) {
        return absorbance / (concentrationModel.pathLength * concentrationModel.extinctionCoefficient);
    }
    double concentration = 0.0;
    EvaluatePolynomial(concentrationModel.coefficients, absorbance, concentration);
    return concentration;
}

double CBeerlawHandler::AbsorbanceForConcentration(double x) const {
    const std::vector<double>& c = concentrationModel.coefficients;
    // A coefficient that the inverse divides by may be 0: such a calibration has no inverse of
    // that form (a quadratic without its square term is a line).
    switch (c.size()) {
    case 1:
        return c[0] != 0.0 ? x / c[0] : kDefaultAbsorbanceTop;
    case 2:
        return c[1] != 0.0 ? (x - c[0]) / c[1] : kDefaultAbsorbanceTop;
    case 3: {
        if (c[2] == 0.0) {
            return c[1] != 0.0 ? (x - c[0]) / c[1] : kDefaultAbsorbanceTop;
        }
        // Solves x = c0 + c1·a + c2·a² for a. With coefficients 0, 2, 1 and x = 3 the discriminant
        // is 16 and the result (4 - 2) / 2 = 1. The root with the positive square root is the one
        // where concentration rises with absorbance.
        const double discriminant = c[1] * c[1] - 4.0 * c[2] * (c[0] - x);
        if (!(discriminant > 0.0)) {
            return kDefaultAbsorbanceTop;
        }
        return (std::sqrt(discriminant) - c[1]) / (2.0 * c[2]);
    }
    default:
        return kDefaultAbsorbanceTop;
    }
}

// Needs a graph; both callers check for one first.
void CBeerlawHandler::PlotSamples(double& maxConcentration, double& maxAbsorbance) {
    graph->ClearMarkerPoints();
    maxConcentration = 0.0;
    maxAbsorbance = 0.0;
    for (auto sample = calibrationSamples.rbegin(); sample != calibrationSamples.rend(); ++sample) {
        AddPlotMarker(sample->concentration, sample->absorbance, maxConcentration, maxAbsorbance);
    }
}

void CBeerlawHandler::AddPlotMarker(double concentration, double absorbance, double& maxConcentration,
                                    double& maxAbsorbance) {
    graph->AddMarkerPoint(kMarkerColour, concentration, absorbance, kMarkerRadius);
    // The stored maximum is already lifted: 10 gives 10.5, a following 10.3 changes nothing, and
    // 12 gives 12.6.
    if (concentration > maxConcentration) {
        maxConcentration = concentration * kMarkerRangeLift;
    }
    if (absorbance > maxAbsorbance) {
        maxAbsorbance = absorbance * kMarkerRangeLift;
    }
}

void CBeerlawHandler::SampleCalibrationCurve() {
    const int width = graph->ClientWidth();
    if (width <= 0) {
        return;
    }
    double xFrom = 0.0;
    double xTo = 0.0;
    double yFrom = 0.0;
    double yTo = 0.0;
    graph->GetRange(xFrom, xTo, yFrom, yTo);
    std::vector<double> concentrations;
    std::vector<double> absorbances;
    for (int i = 0; i < width; ++i) {
        // Absorbance is the stepped variable because the model gives concentration from
        // absorbance. Over a range of 0 to 2 and 200 columns the step is 0.01 and the last value
        // 1.99.
        const double a = i * (yTo - yFrom) / width;
        const double c = ConcentrationForAbsorbance(a);
        // Points without a finite concentration are dropped from both vectors together, which
        // keeps the pairs aligned.
        if (std::isfinite(c)) {
            concentrations.push_back(c);
            absorbances.push_back(a);
        }
    }
    graph->SetElementData(kSpectrumCurveId, static_cast<int>(absorbances.size()), concentrations.data(),
                          absorbances.data());
}

}  // namespace sorvanta
