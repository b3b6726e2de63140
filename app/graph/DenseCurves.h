#pragma once
// For tests: graphs of curves of a few thousand points, several to each pixel column of a plot of
// about 400 pixels, each showing one thing that drawing a curve by columns must get right. A test
// draws each into a graph that draws by columns and into an `EverySegmentGraph` and compares the
// pictures.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "BVGraphCtrl.h"
#include "VisibleColour.h"

namespace sorvanta::testing {

struct DenseCurveCase {
    const char* name;
    void (*draw)(CBVGraphCtrl& graph);
};

constexpr int kDensePoints = 4000;

// A slow wave with noise of +-40 on it (the same for a seed everywhere), so that the points of a
// column go up and down.
inline std::vector<double> NoisyWave(std::uint32_t seed) {
    std::vector<double> y(kDensePoints);
    std::uint32_t state = seed;
    for (int i = 0; i < kDensePoints; ++i) {
        state = state * 1664525u + 1013904223u;
        y[i] = 150.0 + 100.0 * std::sin(i / 300.0) + static_cast<double>((state >> 8) % 81) - 40.0;
    }
    return y;
}

// x from `first` in steps of `step`.
inline std::vector<double> Steps(double first, double step) {
    std::vector<double> x(kDensePoints);
    for (int i = 0; i < kDensePoints; ++i) x[i] = first + step * i;
    return x;
}

inline CGraphElement& AddDenseCurve(CBVGraphCtrl& graph, const std::vector<double>& x, const std::vector<double>& y,
                                    GraphColour colour) {
    graph.AddElement(colour, x.data(), y.data(), static_cast<int>(x.size()));
    return *graph.Curves().back();
}

inline std::vector<DenseCurveCase> DenseCurveCases() {
    return {
        {"several points per column, up and down within it",
         [](CBVGraphCtrl& g) {
             g.SetRange(0, kDensePoints, 0, 300);
             AddDenseCurve(g, Steps(0, 1), NoisyWave(1), Rgb(255, 0, 0));
         }},
        {"points beyond each edge of the plot",
         [](CBVGraphCtrl& g) {
             g.SetRange(1000, 3000, 120, 180);
             AddDenseCurve(g, Steps(0, 1), NoisyWave(2), Rgb(255, 0, 0));
         }},
        {"points that are not finite",
         [](CBVGraphCtrl& g) {
             g.SetRange(0, kDensePoints, 0, 300);
             std::vector<double> x = Steps(0, 1), y = NoisyWave(3);
             for (int i = 5; i < kDensePoints; i += 37) y[i] = std::numeric_limits<double>::quiet_NaN();
             for (int i = 11; i < kDensePoints; i += 53) x[i] = HUGE_VAL;
             for (int i = 0; i < 40; ++i) y[1200 + i] = -HUGE_VAL;  // a gap of a whole column
             AddDenseCurve(g, x, y, Rgb(255, 0, 0));
         }},
        {"the visible band's fill under the first curve",
         [](CBVGraphCtrl& g) {
             g.SetRange(350, 800, 0, 300);
             AddDenseCurve(g, Steps(350, 450.0 / kDensePoints), NoisyWave(4), Rgb(0, 0, 0));
             AddDenseCurve(g, Steps(350, 450.0 / kDensePoints), NoisyWave(5), Rgb(0, 0, 255));
             g.SetPointColours(kVisibleBandFromNm, kVisibleBandToNm, WavelengthColour);
             g.SetAllCurvesFill(1);
         }},
        {"a file's curve shown twice, as the spectrum curve and as an overlay, with the band",
         [](CBVGraphCtrl& g) {
             g.SetRange(350, 800, 0, 300);
             auto x = std::make_shared<const std::vector<double>>(Steps(350, 450.0 / kDensePoints));
             auto y = std::make_shared<const std::vector<double>>(NoisyWave(12));
             g.AddSharedElement(Rgb(0, 0, 0), {x, x->data()}, {y, y->data()}, kDensePoints);
             g.AppendEmptyElement();  // a cursor line between them
             g.SetLineElement(1, 1, 600);
             g.AddSharedElement(Rgb(0, 0, 255), {x, x->data()}, {y, y->data()}, kDensePoints);
             g.SetPointColours(kVisibleBandFromNm, kVisibleBandToNm, WavelengthColour);
             g.SetAllCurvesFill(1);
             // A wider pen under a narrower one shows beside it.
             auto low = std::make_shared<std::vector<double>>(NoisyWave(13));
             for (double& v : *low) v -= 100;
             g.AddSharedElement(Rgb(0, 160, 0), {x, x->data()}, {low, low->data()}, kDensePoints);
             g.Curves().back()->width = 2;
             g.AddSharedElement(Rgb(255, 0, 0), {x, x->data()}, {low, low->data()}, kDensePoints);
         }},
        {"x falling, and x back and forth",
         [](CBVGraphCtrl& g) {
             g.SetRange(0, kDensePoints, 0, 300);
             AddDenseCurve(g, Steps(kDensePoints, -1), NoisyWave(6), Rgb(255, 0, 0));
             std::vector<double> x(kDensePoints);
             for (int i = 0; i < kDensePoints; ++i) x[i] = 2000 + 1500 * std::sin(i / 250.0);
             AddDenseCurve(g, x, NoisyWave(7), Rgb(0, 0, 255));
         }},
        {"a wide pen, whose clip rectangle is narrower than the fill's",
         [](CBVGraphCtrl& g) {
             g.SetRange(400, 750, 80, 220);
             AddDenseCurve(g, Steps(350, 450.0 / kDensePoints), NoisyWave(8), Rgb(0, 0, 0)).width = 3;
             g.SetPointColours(kVisibleBandFromNm, kVisibleBandToNm, WavelengthColour);
             g.SetAllCurvesFill(1);
         }},
        {"runs that end on the top edge, where the next segment runs along it (inside the frame)",
         [](CBVGraphCtrl& g) {
             // Column by column: a run that reaches the top before its last points (which lie
             // there), one that starts there, one whose highest point is among its last ones.
             const std::vector<std::vector<double>> runs = {
                 {50, 150, 60, 120, 130}, {140, 70, 40}, {50, 125, 60, 150, 130}, {140, 70, 40}};
             // Every second column: the pen, two pixels wide, reaches into the one to the left.
             std::vector<double> x, y;
             for (int column = 0; column < 380; column += 2) {
                 const std::vector<double>& run = runs[column / 2 % runs.size()];
                 for (std::size_t j = 0; j < run.size(); ++j) {
                     x.push_back(column + static_cast<double>(j) / run.size());
                     y.push_back(run[j]);
                 }
             }
             g.SetRange(0, 385, 0, 100);  // a pixel column per unit of x
             // The wide pen's clip edge lies below the frame, which would hide the top row.
             AddDenseCurve(g, x, y, Rgb(255, 0, 0)).width = 2;
         }},
        {"a dotted pen, also over a solid one of the same points",
         [](CBVGraphCtrl& g) {
             g.SetRange(0, kDensePoints, 0, 300);
             AddDenseCurve(g, Steps(0, 1), NoisyWave(9), Rgb(255, 0, 0)).penStyle = kPenDot;
             auto x = std::make_shared<const std::vector<double>>(Steps(0, 1));
             auto y = std::make_shared<const std::vector<double>>(NoisyWave(14));
             g.AddSharedElement(Rgb(0, 0, 255), {x, x->data()}, {y, y->data()}, kDensePoints);
             g.AddSharedElement(Rgb(255, 0, 0), {x, x->data()}, {y, y->data()}, kDensePoints);
             g.Curves().back()->penStyle = kPenDot;
         }},
    };
}

}  // namespace sorvanta::testing
