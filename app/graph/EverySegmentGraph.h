#pragma once
// For tests: the graph drawing its curves the plain way, every segment between consecutive
// finite points, each after the colour fill under it. What the graph draws by pixel columns
// must look the same, pixel for pixel.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "BVGraphCtrl.h"
#include "PixelGeometry.h"

namespace sorvanta::testing {

class EverySegmentGraph : public CBVGraphCtrl {
protected:
    void DrawCurves(DrawingSurface& surface, const PixelRect&) override {
        for (const auto& element : Curves()) {
            std::vector<CElementPoint> points;
            for (std::size_t i = 0; i < element->PointCount(); ++i) points.push_back(element->PointAt(i));
            const auto first = std::find_if(points.begin(), points.end(), [](auto& p) { return IsFinitePoint(p); });
            if (element->penStyle == kPenNull || element->visible == 0 || first == points.end()) {
                continue;
            }
            const PixelRect clip = Shrunk(PlotRect(), element->width);
            surface.SelectPen(element->penStyle, element->width, element->lineColour);
            surface.SelectBrush(element->brushColour);
            PixelPoint previousPixel = ClampInto(ValueToPixel(first->x, first->y), clip);
            const CElementPoint* previousPoint = &*first;
            for (const CElementPoint& point : points) {
                if (!IsFinitePoint(point)) continue;
                if (point.fill != 0 && point.colour != kNoColour) {
                    FillUnder(surface, *previousPoint, point);
                    surface.SelectPen(element->penStyle, element->width, element->lineColour);
                }
                const PixelPoint pixel = ClampInto(ValueToPixel(point.x, point.y), clip);
                if (!OnSameEdge(previousPixel, pixel, clip) && !(pixel == previousPixel)) {
                    surface.DrawLine(previousPixel, pixel);
                }
                previousPixel = pixel;
                previousPoint = &point;
            }
        }
    }

private:
    // One line per pixel column from the segment down to the plot's bottom, in the colour of the
    // segment's start (or of its end when the start has none).
    void FillUnder(DrawingSurface& surface, const CElementPoint& previous, const CElementPoint& current) {
        const PixelPoint p = ClampInto(ValueToPixel(previous.x, previous.y), PlotRect());
        const PixelPoint q = ClampInto(ValueToPixel(current.x, current.y), PlotRect());
        const PixelPoint l = q.x > p.x ? p : q;
        const PixelPoint r = q.x < p.x ? p : q;
        const double slope = r.x > l.x ? static_cast<double>(r.y - l.y) / (r.x - l.x) : 0.0;
        surface.SelectPen(kPenSolid, 1, previous.colour != kNoColour ? previous.colour : current.colour);
        for (int i = 0; i < std::abs(q.x - p.x); ++i) {
            surface.DrawLine({l.x + i, l.y + TruncToPixel(i * slope)}, {l.x + i, PlotRect().bottom});
        }
    }
};

}  // namespace sorvanta::testing
