#pragma once
// What a concentration measurement is set up with: the Beer-Lambert law or a calibration
// polynomial, and the calibration's samples.

#include <vector>

namespace sorvanta {

// One calibration sample: a solution of known concentration and its measured absorbance.
struct _sample_point_ {
    double concentration = 0.0;
    double absorbance = 0.0;
};

struct ConcentrationModel {
    // Nonzero: concentration = absorbance / (extinctionCoefficient x pathLength). 0: concentration
    // is the polynomial of absorbance with the coefficients, constant term first.
    int useBeerLambert = 0;
    double extinctionCoefficient = 0.0;  // molar absorptivity
    double pathLength = 0.0;             // centimetres
    std::vector<double> coefficients;
};

}  // namespace sorvanta
