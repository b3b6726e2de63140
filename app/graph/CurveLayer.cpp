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

bool CurveLayer::Holds(const std::vector<Stamp>& wanted, const CurvePlace& at, CurveList::const_iterator first,
                       CurveList::const_iterator end) const {
    if (!layer || !(at == place) || drawn.size() > wanted.size() ||
        !std::equal(drawn.begin(), drawn.end(), wanted.begin())) {
        return false;
    }
    return std::none_of(std::next(first, static_cast<std::ptrdiff_t>(drawn.size())), end,
                        [&](const auto& curve) { return ColourUsedBy(*curve, unusedColour); });
}

void CurveLayer::Show(DrawingSurface& surface, const CurvePlace& at, CurveList::const_iterator first,
                      CurveList::const_iterator end, const DrawCurve& draw) {
    std::vector<Stamp> wanted;
    for (auto it = first; it != end; ++it) wanted.push_back(StampOf(**it));
    if (!Holds(wanted, at, first, end)) {
        Forget();
        unusedColour = ColourNotDrawnBy(first, end);
        layer = surface.NewLayer(at.client.Width(), at.client.Height(), unusedColour);
        place = at;
    }
    if (layer && drawn.size() < wanted.size()) {
        for (auto it = std::next(first, static_cast<std::ptrdiff_t>(drawn.size())); it != end; ++it) draw(it, layer->Surface());
        layer->Finish();
        drawn = std::move(wanted);
    }
    // A layer that this surface did not make (the graph painted elsewhere before) is drawn anew
    // at the next paint.
    if (!layer || !surface.ShowLayer(*layer)) {
        Forget();
        for (auto it = first; it != end; ++it) draw(it, surface);
    }
}

void CurveLayer::Forget() {
    layer.reset();
    drawn.clear();
}

}  // namespace sorvanta
