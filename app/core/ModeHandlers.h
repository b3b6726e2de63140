#pragma once
// The measurement modes of a graph window: intensity in counts, absorbance, and transmission in
// percent, each computed from the node's latest spectrum S and the handler's own dark D and
// reference R copies.

#include "SpectrumHandler.h"

namespace sorvanta {

// The value put in place of a zero denominator R - D and of a ratio (S - D) / (R - D) that is 0
// or negative (an absorbance of 6).
constexpr double kSmallestRatio = 0.000001;

// (S - D) / (R - D), with kSmallestRatio for a denominator of exactly 0; a negative denominator
// is used as it is.
double DarkCorrectedRatio(double s, double r, double d);
// -log10 of the ratio, kSmallestRatio standing in for a ratio of 0 or below.
double AbsorbanceOf(double s, double r, double d);
// 100 x the ratio, 0 for a ratio of 0 or below.
double TransmissionOf(double s, double r, double d);

// Counts: S - D with a dark of the spectrum's length, else S.
class CIntensityHandler : public CSpectrumHandler {
public:
    CIntensityHandler() = default;
    const SpectrumRecord* ProcessSpectrum(int useCached) override;
};

// Absorbance; a result only with a dark and a reference of the spectrum's length.
class CAbsorbHandler : public CSpectrumHandler {
public:
    CAbsorbHandler(const SpectrumRecord* reference, const SpectrumRecord* dark);
    const SpectrumRecord* ProcessSpectrum(int useCached) override;
    // Once: x over the result and overlays, y from 0 to 3.
    void AutoScale() override;
};

// Transmission in percent; a result under the same conditions as absorbance.
class CTransmissionHandler : public CSpectrumHandler {
public:
    CTransmissionHandler(const SpectrumRecord* reference, const SpectrumRecord* dark);
    const SpectrumRecord* ProcessSpectrum(int useCached) override;
    // Once: x over the result and overlays, y from 0 to 100.
    void AutoScale() override;
};

}  // namespace sorvanta
