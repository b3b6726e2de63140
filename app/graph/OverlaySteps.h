#pragma once
// For tests: a graph window's graph as its handler changes it, step by step: a new spectrum,
// overlays added, removed, recoloured, hidden and given new points, the cursor lines, the ranges
// and the visible band. A graph that shows its overlays from a layer must show, at the paint after
// each step and at the one after that, what a graph that draws them all at every paint shows.

#include <memory>
#include <vector>

#include "BVGraphCtrl.h"
#include "DenseCurves.h"
#include "VisibleColour.h"

namespace sorvanta::testing {

struct OverlayStep {
    const char* name;
    void (*apply)(CBVGraphCtrl& graph);
};

// The graph window's own curves: the spectrum curve and the two cursor lines.
constexpr int kOwnCurves = 3;

// A shared copy of the values, as a handler shares an overlay's with the graph.
inline std::shared_ptr<const double> Shared(std::vector<double> values) {
    auto owner = std::make_shared<const std::vector<double>>(std::move(values));
    return {owner, owner->data()};
}

inline int AddOverlay(CBVGraphCtrl& graph, std::uint32_t seed, GraphColour colour) {
    return graph.AddSharedElement(colour, Shared(Steps(0, 1)), Shared(NoisyWave(seed)), kDensePoints);
}

inline void SetSpectrum(CBVGraphCtrl& graph, std::uint32_t seed) {
    const std::vector<double> x = Steps(0, 1), y = NoisyWave(seed);
    graph.SetElementData(0, kDensePoints, x.data(), y.data());
}

inline CGraphElement& Overlay(CBVGraphCtrl& graph, int n) { return *graph.ElementAt(kOwnCurves + n); }

inline std::vector<OverlayStep> OverlaySteps() {
    return {
        {"a spectrum, the cursor lines and three overlays",
         [](CBVGraphCtrl& g) {
             g.SetRange(0, kDensePoints, 0, 300);
             for (int i = 0; i < kOwnCurves; ++i) g.AppendEmptyElement();
             SetSpectrum(g, 1);
             AddOverlay(g, 2, Rgb(255, 0, 0));
             AddOverlay(g, 3, Rgb(0, 255, 0));
             AddOverlay(g, 4, Rgb(0, 0, 255));
         }},
        {"a new spectrum", [](CBVGraphCtrl& g) { SetSpectrum(g, 5); }},
        {"an overlay appended", [](CBVGraphCtrl& g) { AddOverlay(g, 6, Rgb(255, 0, 0)); }},
        {"the cursor lines set",
         [](CBVGraphCtrl& g) {
             g.SetLineElement(1, 1, 2000);
             g.SetLineElement(2, 0, 150);
         }},
        {"an overlay removed between others", [](CBVGraphCtrl& g) { g.RemoveElement(Overlay(g, 1).id); }},
        {"an overlay's colour and pen changed",
         [](CBVGraphCtrl& g) {
             Overlay(g, 0).lineColour = Rgb(200, 100, 0);
             Overlay(g, 0).width = 2;
         }},
        {"an overlay hidden", [](CBVGraphCtrl& g) { Overlay(g, 1).visible = 0; }},
        {"an overlay in the colour that no overlay had",
         [](CBVGraphCtrl& g) {
             AddOverlay(g, 7, ColourNotDrawnBy(std::next(g.Curves().begin(), kOwnCurves), g.Curves().end()));
         }},
        {"a new spectrum again", [](CBVGraphCtrl& g) { SetSpectrum(g, 8); }},
        {"the ranges changed", [](CBVGraphCtrl& g) { g.SetRange(500, 3500, 50, 250); }},
        {"the visible band's colours and fill",
         [](CBVGraphCtrl& g) {
             g.SetPointColours(500, 3000, [](double x) { return WavelengthColour(380 + x / 10); });
             g.SetAllCurvesFill(1);
         }},
        {"a new spectrum with the band",
         [](CBVGraphCtrl& g) {
             SetSpectrum(g, 9);
             g.SetPointColours(500, 3000, [](double x) { return WavelengthColour(380 + x / 10); });
             g.SetAllCurvesFill(1);
         }},
        {"the overlays given new points (the x unit changed)",
         [](CBVGraphCtrl& g) {
             for (auto it = std::next(g.Curves().begin(), kOwnCurves); it != g.Curves().end(); ++it) {
                 g.SetSharedElementData((*it)->id, kDensePoints, Shared(Steps(0, 1)), Shared(NoisyWave(10)));
             }
         }},
    };
}

}  // namespace sorvanta::testing
