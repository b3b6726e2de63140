/*
 * Turns the latest spectrum into counts, absorbance or percent transmission, point by point.
 * Absorbance and transmission pass their formula and result kind to one shared routine of the base
 * class, while intensity runs its own loop because it can do without a dark. Both formulas build
 * on the same dark-corrected ratio and differ in how they treat a ratio of 0 or below.
 */
#include "ModeHandlers.h"

#include <cmath>

namespace sorvanta {

namespace {

constexpr double kAbsorbanceScaleTop = 3.0;
constexpr double kTransmissionScaleTop = 100.0;

}  // namespace

double DarkCorrectedRatio(double s, double r, double d) {
    double denominator = r - d;
    if (denominator == 0.0) {
        denominator = kSmallestRatio;
    }
    return (s - d) / denominator;
}

// With s = 600, r = 1100 and d = 100 the ratio is 500 / 1000 = 0.5 and the absorbance about 0.301.
// The floor keeps log10 away from 0 and negative numbers.
double AbsorbanceOf(double s, double r, double d) {
    double ratio = DarkCorrectedRatio(s, r, d);
    if (ratio <= 0.0) {
        ratio = kSmallestRatio;
    }
    return -std::log10(ratio);
}

double TransmissionOf(double s, double r, double d) {
    const double ratio = DarkCorrectedRatio(s, r, d);
    return ratio > 0.0 ? 100.0 * ratio : 0.0;
}

const SpectrumRecord* CIntensityHandler::ProcessSpectrum(int useCached) {
    // A cached result is returned without fetching a newer spectrum; without one, the flag has no
    // effect.
    if (useCached && result) {
        return result.get();
    }
    if (!CopyLatest(latestCopy)) {
        return nullptr;
    }
    const SpectrumRecord& spectrum = latestCopy;
    PrepareResult(spectrum);
    // A dark of another length cannot be subtracted point by point: the counts stay as read.
    const bool subtract = HoldsPoints(dark.get(), spectrum.count);
    for (int i = 0; i < spectrum.count; ++i) {
        result->values[i] = subtract ? spectrum.values[i] - dark->values[i] : spectrum.values[i];
    }
    FinishResult(kIntensityKind);
    return result.get();
}

CAbsorbHandler::CAbsorbHandler(const SpectrumRecord* reference, const SpectrumRecord* dark)
    : CSpectrumHandler(reference, dark) {
    modeType = kAbsorbanceMode;
}

const SpectrumRecord* CAbsorbHandler::ProcessSpectrum(int useCached) {
    return ProcessAgainstDarkAndReference(useCached, kAbsorbanceKind, AbsorbanceOf);
}

void CAbsorbHandler::AutoScale() {
    if (BeginScaling()) {
        FinishScaling(kAbsorbanceScaleTop);
    }
}

CTransmissionHandler::CTransmissionHandler(const SpectrumRecord* reference, const SpectrumRecord* dark)
    : CSpectrumHandler(reference, dark) {
    modeType = kTransmissionMode;
}

const SpectrumRecord* CTransmissionHandler::ProcessSpectrum(int useCached) {
    return ProcessAgainstDarkAndReference(useCached, kTransmissionKind, TransmissionOf);
}

void CTransmissionHandler::AutoScale() {
    if (BeginScaling()) {
        FinishScaling(kTransmissionScaleTop);
    }
}

}  // namespace sorvanta
