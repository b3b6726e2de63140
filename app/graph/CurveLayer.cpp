#include "CurveLayer.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

namespace sorvanta {

namespace {

// Where the search for a colour that no curve uses starts: one that a plot is unlikely to show.
constexpr GraphColour kFirstCandidate = Rgb(1, 254, 253);

bool ColourUsedBy(const CGraphElement& curve, GraphColour colour) {
    if (curve.lineColour == colour) return true;
    if (!curve.MayFill()) return false;
    for (std::size_t i = 0; i < curve.PointCount(); ++i) {
        if (curve.Colour(i) == colour) return true;
    }
    return false;
}

}  // namespace

CurveBudget TimeBudget(std::chrono::steady_clock::duration time) {
    using Clock = std::chrono::steady_clock;
    return [end = Clock::now() + time](std::size_t) { return Clock::now() < end; };
}

GraphColour ColourNotDrawnBy(CurveList::const_iterator first, CurveList::const_iterator end) {
    std::unordered_set<GraphColour> used;
    for (auto it = first; it != end; ++it) {
        const CGraphElement& curve = **it;
        used.insert(curve.lineColour);
        if (!curve.MayFill()) continue;
        for (std::size_t i = 0; i < curve.PointCount(); ++i) used.insert(curve.Colour(i));
    }
    GraphColour colour = kFirstCandidate;
    while (used.count(colour) != 0) colour = (colour + 1) & 0xFFFFFF;
    return colour;
}

CurveLayer::Stamp CurveLayer::StampOf(const CGraphElement& curve) {
    return {curve.Revision(), curve.lineColour, curve.penStyle, curve.width, curve.visible};
}

std::size_t CurveLayer::SettledCount(const std::vector<Stamp>& wanted) const {
    const auto differ = std::mismatch(wanted.begin(), wanted.end(), lastSeen.begin(), lastSeen.end());
    return static_cast<std::size_t>(differ.first - wanted.begin());
}

bool CurveLayer::Holds(std::size_t settled, const CurvePlace& at, CurveList::const_iterator first) const {
    // The layer's curves are the first of those that the last paint showed: they are as they were
    // drawn while they are among the settled ones.
    if (!layer || !(at == place) || drawn > settled) {
        return false;
    }
    return std::none_of(std::next(first, static_cast<std::ptrdiff_t>(drawn)),
                        std::next(first, static_cast<std::ptrdiff_t>(settled)),
                        [&](const auto& curve) { return ColourUsedBy(*curve, unusedColour); });
}

bool CurveLayer::Show(DrawingSurface& surface, const CurvePlace& at, CurveList::const_iterator first,
                      CurveList::const_iterator end, const DrawCurve& draw, const CurveBudget& budget) {
    std::vector<Stamp> wanted;
    for (auto it = first; it != end; ++it) wanted.push_back(StampOf(**it));
    // Only curves that the paint before showed as they are now go into the layer: one seen for the
    // first time (in a new window, an overlay just added) is drawn onto the surface, and its first
    // paint costs no more than it did without a layer.
    const std::size_t settled = SettledCount(wanted);
    lastSeen = wanted;
    if (!Holds(settled, at, first)) {
        // A layer that the surface can empty for this size is drawn again: a new one costs more.
        const GraphColour unused = ColourNotDrawnBy(first, end);
        if (!layer || !layer->Empty(unused, at.client.Width(), at.client.Height())) {
            DropLayer();
            if (settled > 0) layer = surface.NewLayer(at.client.Width(), at.client.Height(), unused);
        }
        drawn = 0;
        unusedColour = unused;
        place = at;
    }
    // The curves that this paint draws, into the layer or onto the surface; the first always.
    std::size_t count = 0;
    const auto mayDraw = [&] { return count == 0 || !budget || budget(count); };
    if (layer && drawn < settled) {
        auto it = std::next(first, static_cast<std::ptrdiff_t>(drawn));
        for (; drawn < settled && mayDraw(); ++drawn, ++count, ++it) draw(it, layer->Surface());
        if (count > 0) layer->Finish();
    }
    // A layer that this surface did not make (the graph painted elsewhere before) is made anew
    // at a later paint; an empty one is not shown.
    if (layer && drawn > 0 && !surface.ShowLayer(*layer)) DropLayer();
    // The curves after those in the layer, in their order (none once the budget is spent).
    for (auto it = std::next(first, static_cast<std::ptrdiff_t>(drawn)); it != end; ++it, ++count) {
        if (!mayDraw()) return false;
        draw(it, surface);
    }
    return true;
}

void CurveLayer::Forget() {
    DropLayer();
    lastSeen.clear();
}

void CurveLayer::DropLayer() {
    layer.reset();
    drawn = 0;
}

}  // namespace sorvanta
