#pragma once
// The concentration mode: the absorbance at an analysis wavelength (or the mean over a band)
// turned into a concentration by the Beer-Lambert law or a calibration polynomial. Its graph
// shows the calibration plot (the samples, the curve and the latest measurement) instead of the
// spectrum; the form that holds the graph shows the concentration.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ConcentrationModel.h"
#include "ModeHandlers.h"

namespace sorvanta {

// The item of the graph's form that shows the concentration.
constexpr int kConcentrationResultItem = 1001;

// The absorbance at the analysis wavelength from a result of wavelengths W and values V: the
// value at the first point from index 1 on whose wavelength is above `first` (the last point
// when none is). With `second` 0 or below `first`, that value; otherwise the mean from there up
// to the last point before the final one whose wavelength is below `second`, or the value itself
// when that band holds no point. Nothing for fewer than two points.
std::optional<double> AbsorbanceAtAnalysisWavelength(const SpectrumRecord& result, double first, double second);

class CBeerlawHandler : public CAbsorbHandler {
public:
    // Milliseconds of a clock that wraps at 2^32, like the system's tick count.
    using TickCount = std::function<std::uint32_t()>;

    CBeerlawHandler(const SpectrumRecord* reference, const SpectrumRecord* dark);

    // Once: the samples as markers, the ranges over them, the axis titles and the curve.
    void AutoScale() override;
    // Stores the graph and the form that holds it.
    void AttachGraph(GraphTarget* graph) override;
    // Scales once, then computes a concentration when one is due: on request (single-shot) or
    // once the update interval has passed. The spectrum itself is not drawn.
    void DrawSpectrum() override;

    void SetConcentrationModel(const ConcentrationModel& model) { concentrationModel = model; }
    const ConcentrationModel& Model() const { return concentrationModel; }
    // Replaces the calibration samples with a copy of `samples`.
    void SetCalibrationSamples(const std::vector<_sample_point_>& samples) { calibrationSamples = samples; }
    const std::vector<_sample_point_>& CalibrationSamples() const { return calibrationSamples; }
    // The analysis wavelength, or the band between the two (nanometres; second 0 for none).
    void SetAnalysisWavelengths(double first, double second);
    double FirstWavelength() const { return firstWavelength; }
    double SecondWavelength() const { return secondWavelength; }
    void SetConcentrationUnits(const std::string& units) { concentrationUnits = units; }
    const std::string& ConcentrationUnits() const { return concentrationUnits; }
    // 1: a concentration only when requested through `SetUpdateDue`; 0: every interval.
    void SetSingleShot(int on) { singleShot = on; }
    int SingleShot() const { return singleShot; }
    void SetUpdateInterval(int seconds) { updateInterval = seconds; }
    int UpdateInterval() const { return updateInterval; }
    void SetUpdateDue(int due) { updateDue = due; }
    int UpdateDue() const { return updateDue; }
    // The clock of the timed updates (the system's steady clock unless set).
    void SetTickCount(TickCount clock) { tickCount = std::move(clock); }

    // Computes the concentration from the latest spectrum, shows it and plots it.
    void UpdateConcentration();
    // The model's concentration for an absorbance (0 for a polynomial without coefficients).
    double ConcentrationForAbsorbance(double absorbance) const;
    // The inverse of the calibration polynomial, for the plot's range; 3.0 where it has none.
    double AbsorbanceForConcentration(double concentration) const;

private:
    // Clears the markers and marks every sample, last first; gives the running maxima.
    void PlotSamples(double& maxConcentration, double& maxAbsorbance);
    void AddPlotMarker(double concentration, double absorbance, double& maxConcentration, double& maxAbsorbance);
    // The calibration curve sampled once per pixel column over the graph's y range.
    void SampleCalibrationCurve();

    ConcentrationModel concentrationModel;
    int updateDue = 0;
    std::uint32_t lastUpdate = 0;
    double firstWavelength = 0.0;
    double secondWavelength = 0.0;
    GraphForm* form = nullptr;
    int singleShot = 1;
    int updateInterval = 0;
    std::vector<_sample_point_> calibrationSamples;
    std::string concentrationUnits;
    TickCount tickCount;
};

}  // namespace sorvanta
