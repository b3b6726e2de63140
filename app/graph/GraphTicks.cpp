#include "GraphTicks.h"

#include <algorithm>
#include <cmath>

namespace sorvanta {

namespace {

// A tick closer to zero than this share of the step is zero.
constexpr double kZeroTickShare = 1e-6;
// A start within this share of a multiple of the step lies on it: 1.1 / 0.1 gives
// 11.000000000000002, and the first tick of a range from 1.1 is 1.1 itself.

}  // namespace

double NiceTickStep(double raw) {
    if (!(raw > 0.0) || !std::isfinite(raw)) {
        return 0.0;
    }
    double decade;
    if (raw > 1.0) {
        double c = raw / 10.0;
        decade = 10.0;
        while (c > 1.0) {
            c /= 10.0;
            decade *= 10.0;
        }
    } else if (raw >= 0.1) {
        decade = 1.0;
    } else {
        double c = raw * 10.0;
        decade = 0.1;
        while (c < 0.1) {
            c *= 10.0;
            decade /= 10.0;
        }
    }
    const double half = decade * 0.5;
    const double fifth = decade / 5.0;
    if (std::fabs(raw - decade) <= std::fabs(raw - half)) {
        return decade;
    }
    if (std::fabs(raw - fifth) < std::fabs(raw - half)) {
        return fifth;
    }
    return half;
}

double SpanPart(double from, double to, double parts) {
    const double span = to - from;
    return std::isfinite(span) ? span / parts : to / parts - from / parts;
}

double ValueAtFraction(double from, double to, double fraction) {
    const double span = to - from;
    return std::isfinite(span) ? from + fraction * span : from * (1.0 - fraction) + to * fraction;
}

double FractionOf(double value, double from, double to) {
    const double offset = value - from;
    const double span = to - from;
    if (std::isfinite(offset) && std::isfinite(span)) {
        return offset / span;
    }
    return (value / 2.0 - from / 2.0) / (to / 2.0 - from / 2.0);
}

double FirstTickValue(double from, double step) {
    double multiple = std::ceil(from / step);
    // The division rounds (1.1 / 0.1 gives 11.000000000000002): the multiple below is the first
    // where it is not before the start. A tolerance of its own would take one before the start
    // once the start is far from 0 in steps (a deep zoom).
    if ((multiple - 1.0) * step >= from) multiple -= 1.0;
    return multiple * step;
}

std::vector<double> TickValues(double from, double to, int divisions, bool includeEnd) {
    std::vector<double> ticks;
    if (!(from < to)) {
        return ticks;
    }
    const double step = NiceTickStep(SpanPart(from, to, divisions));
    if (step == 0.0 || !std::isfinite(step)) {
        return ticks;
    }
    for (double v = FirstTickValue(from, step); includeEnd ? v <= to : v < to;) {
        // Ticks are multiples of the step: one this close to zero is zero but for the rounding
        // of the additions (-8e307 + 4 x 2e307 leaves about 5e291).
        ticks.push_back(std::fabs(v) < step * kZeroTickShare ? 0.0 : v);
        const double next = v + step;
        if (!(next > v) || ticks.size() >= static_cast<size_t>(kMaxTicks)) {
            break;
        }
        v = next;
    }
    return ticks;
}

}  // namespace sorvanta
