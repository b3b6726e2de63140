#pragma once
// The picture of the curves at the end of a graph's list whose points their owners keep unchanged
// (the overlays: snapshots, files and element lines), kept in a layer of the drawing surface from
// one paint to the next. A new spectrum changes only the curves before them: its paint shows the
// layer instead of drawing them again, and costs the same with a hundred overlays as with none.
// A curve goes into the layer at the second paint that finds it unchanged, and is drawn onto the
// surface until then; the layer is drawn anew when one of its curves changed (its points, colours,
// pen or visibility) or the plot moved, changed its size or its ranges.
//
// Drawn anew, a hundred curves take a few hundred milliseconds on some systems: a paint may be
// given a limit, past which it leaves the rest of them for the paints after it. Each paint draws
// at least one, so that the picture is whole after a number of paints, with the curves shown so
// far in their order.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "DrawingSurface.h"

namespace sorvanta {

using CurveList = std::list<std::unique_ptr<CGraphElement>>;

// Whether a paint that has drawn `drawn` of the curves may draw one more; empty: no limit.
using CurveBudget = std::function<bool(std::size_t drawn)>;
// A budget of time from now.
CurveBudget TimeBudget(std::chrono::steady_clock::duration time);
// What a window's paint may spend on the curves that it draws anew, from its start: well within
// the tenth of a second in which the program answers, with the rest of the paint and the copy to
// the screen.
constexpr std::chrono::milliseconds kKeptCurvesPaintTime{25};

// Where a graph's paint puts its points: a picture of curves drawn at one place fits only there.
struct CurvePlace {
    PixelRect client;
    PixelRect plot;
    double xFrom = 0.0, xTo = 0.0, yFrom = 0.0, yTo = 0.0;
    bool operator==(const CurvePlace& o) const {
        return client == o.client && plot == o.plot && xFrom == o.xFrom && xTo == o.xTo && yFrom == o.yFrom &&
               yTo == o.yTo;
    }
};

class CurveLayer {
public:
    // Draws one curve onto a surface, as the graph's paint does.
    using DrawCurve = std::function<void(CurveList::const_iterator curve, DrawingSurface& surface)>;

    // Shows the curves [first, end) on the surface at this place: from the layer, after drawing
    // into it those that it lacks; where the surface keeps no layer, each curve is drawn onto it.
    // Within the budget: true when every curve shows, false when some are left for the next paint.
    bool Show(DrawingSurface& surface, const CurvePlace& place, CurveList::const_iterator first,
              CurveList::const_iterator end, const DrawCurve& draw, const CurveBudget& budget = nullptr);
    // Lets the layer go, and what the last paint showed (the graph shows no such curves now).
    void Forget();

private:
    // What a curve's picture depends on besides its place.
    struct Stamp {
        std::uint64_t revision;
        GraphColour lineColour;
        int penStyle;
        int width;
        int visible;
        bool operator==(const Stamp& o) const {
            return revision == o.revision && lineColour == o.lineColour && penStyle == o.penStyle && width == o.width &&
                   visible == o.visible;
        }
    };
    static Stamp StampOf(const CGraphElement& curve);
    // How many of these curves, from the first, the last paint showed as they are.
    std::size_t SettledCount(const std::vector<Stamp>& wanted) const;
    // Whether the layer shows the first curves from `first` as they are now, at this place, and
    // can take the others of the `settled`: none of them is drawn in the colour that the layer
    // leaves for its empty pixels.
    bool Holds(std::size_t settled, const CurvePlace& at, CurveList::const_iterator first) const;
    void DropLayer();

    std::unique_ptr<SurfaceLayer> layer;
    CurvePlace place;
    GraphColour unusedColour = kNoColour;
    std::size_t drawn = 0;  // the number of curves in the layer, the first ones
    std::vector<Stamp> lastSeen;  // what the last paint showed
};

// A colour that none of the curves is drawn in: their pens' and their points' colours.
GraphColour ColourNotDrawnBy(CurveList::const_iterator first, CurveList::const_iterator end);

}  // namespace sorvanta
