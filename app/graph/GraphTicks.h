#pragma once
// Tick spacing of the graph's grid and labels: steps of 1, 2 or 5 times a power of ten.

#include <vector>

namespace sorvanta {

// The step nearest to `raw` among d, d / 2 and d / 5, where d is the power of ten with
// d / 10 <= raw <= d; ties prefer d over d / 2 and d / 2 over d / 5. 0 when `raw` is not a
// positive finite number (then there are no ticks).
double NiceTickStep(double raw);

// The first tick at or after `from`: the smallest multiple of the step that is not below it (a
// start that is a multiple, but for rounding, is its own first tick).
double FirstTickValue(double from, double step);

// (to - from) / parts for any finite ends: where the difference itself would overflow (a range
// from -1e308 to 1e308), the ends are divided first.
double SpanPart(double from, double to, double parts);
// The value at `fraction` of the way from `from` to `to` (0 gives from, 1 gives to), finite for
// any finite ends and a fraction in [0, 1].
double ValueAtFraction(double from, double to, double fraction);
// Where `value` lies between `from` and `to` as a fraction (0 at from, 1 at to), for any finite
// ends with from < to, also where the differences would overflow.
double FractionOf(double value, double from, double to);

// The tick values of the range divided into about `divisions` intervals: from the first tick
// while below `to` (or up to `to` itself when `includeEnd`). Empty when from >= to or no step
// can be found. The list stops where adding the step no longer changes the value (ranges far
// narrower than their magnitude) and after kMaxTicks values.
constexpr int kMaxTicks = 1000;
std::vector<double> TickValues(double from, double to, int divisions, bool includeEnd);

}  // namespace sorvanta
