/*
 * Maps a wavelength to a packed colour by straight ramps between fixed wavelengths, with a dimming
 * factor applied to all three channels near the band's ends; a frequency is first converted to a
 * wavelength.
 */
#include "VisibleColour.h"

#include <cstdint>

namespace sorvanta {

namespace {

// The dimming towards the band's ends uses these single-precision constants, widened.
constexpr double kDimFloor = static_cast<double>(0.3f);
constexpr double kDimSpan = static_cast<double>(0.7f);

// Truncates rather than rounds, and the mask keeps the byte out of its neighbours: 400 nm has
// factor 0.65, red 2/3 and blue 1, so 110.5 becomes 110 and 165.75 becomes 165.
int Channel(double factor, double share) {
    return static_cast<int>(static_cast<std::int64_t>(255.0 * factor * share) & 255);
}

}  // namespace

int WavelengthColour(double x) {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double factor = 1.0;
    if (!(x > 380.0 && x <= 780.0)) {  // outside the band, or not a number
        return 0;
    }
    if (x <= 420.0) {
        red = (440.0 - x) / 60.0;
        blue = 1.0;
        factor = kDimFloor + kDimSpan * (x - 380.0) / 40.0;
    } else if (x <= 440.0) {
        red = (440.0 - x) / 60.0;
        blue = 1.0;
    } else if (x <= 490.0) {
        green = (x - 440.0) / 50.0;
        blue = 1.0;
    } else if (x <= 510.0) {
        green = 1.0;
        blue = (510.0 - x) / 20.0;
    } else if (x <= 580.0) {
        red = (x - 510.0) / 70.0;
        green = 1.0;
    } else if (x <= 645.0) {
        red = 1.0;
        green = (645.0 - x) / 65.0;
    } else if (x <= 700.0) {
        red = 1.0;
    } else {
        red = 1.0;
        factor = kDimFloor + kDimSpan * (780.0 - x) / 80.0;
    }
    return Channel(factor, red) | Channel(factor, green) << 8 | Channel(factor, blue) << 16;
}

// Zero terahertz divides to infinity, which the band check turns into black.
int FrequencyColour(double terahertz) { return WavelengthColour(kTerahertzNanometres / terahertz); }

}  // namespace sorvanta
