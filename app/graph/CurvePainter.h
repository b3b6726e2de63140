#pragma once
// Draws one curve of a graph as drawing every segment between its consecutive finite points does,
// pixel for pixel, at a cost that grows with the plot's width rather than with the curve's points.
//
// Consecutive points in one pixel column make a run, joined by vertical segments. A line covers
// its last pixel on one system (GTK), leaves it out on another (Windows), leaves out its lower or
// right end on a third (wine), so which pixels a run's segments cover can depend on the order of
// its points. Where the segment after the run is drawn, it covers the run's last pixel, and the
// run's segments together cover its column from its lowest pixel to its highest: lines between
// those two that end on the last pixel cover the same. Elsewhere (at the curve's end, or where the
// next segment runs along an edge of the clip rectangle) the same pixels are covered on every
// system by the segments through five of the run's points, in their order: the first, one with the
// lowest and one with the highest y among the points before the run's trailing points that share
// its last pixel, the last point before those, and the last. The segments between runs, and the
// colour fill under them, are drawn as they are; within a run there is none to fill (its points
// share their column in the plot as well as in the clip rectangle, which a wide pen narrows).
//
// A dashed or dotted pen draws each segment's own pattern: such a curve is drawn segment by segment.

#include <cstddef>
#include <vector>

#include "BVGraphCtrl.h"
#include "CurveIndex.h"

namespace sorvanta {

class CurvePainter {
public:
    // The graph has been laid out for the paint.
    CurvePainter(const CBVGraphCtrl& graph, DrawingSurface& surface, const CGraphElement& curve);
    // Without `lines`, the fill under the curve alone.
    void Paint(bool lines = true);

private:
    struct Column {
        int clip;
        int plot;
        bool operator==(const Column& o) const { return clip == o.clip && plot == o.plot; }
    };

    Column ColumnOf(std::size_t point) const;
    int ClipY(double y) const;
    PixelPoint PixelOf(std::size_t point) const;
    // The end of the run of points from `begin` in its column, within a stretch that ends at `end`.
    std::size_t RunEnd(std::size_t begin, std::size_t end) const;
    // The segment from the point drawn last to this one, after the fill under it where the point
    // asks for one.
    void StepTo(std::size_t point);
    // The segment alone.
    void LineTo(std::size_t point);
    // Whether a segment between the pixels is drawn: not along an edge of the clip rectangle, nor
    // of no length.
    bool Draws(PixelPoint from, PixelPoint to) const;
    void DrawSegment(PixelPoint from, PixelPoint to);
    // The segments between the points of the run [begin, end) of one column; `begin` was drawn
    // last, `next` follows the run (the point count when none does).
    void DrawColumnRun(const CurveIndex& index, std::size_t begin, std::size_t end, std::size_t next);
    // The run's column from its lowest pixel to its highest, in lines that end on its last pixel.
    void CoverColumn(const CurveIndex& index, std::size_t begin, std::size_t end);
    // The run's segments through five of its points.
    void RetraceRun(const CurveIndex& index, std::size_t begin, std::size_t end);
    void FillUnderSegment(std::size_t previous, std::size_t current);
    void SelectCurvePen();

    const CBVGraphCtrl& graph;
    DrawingSurface& surface;
    const CGraphElement& curve;
    const PixelRect plot;
    const PixelRect clip;
    bool lines = true;
    std::size_t last = 0;  // the point drawn last
    PixelPoint lastPixel;
};

}  // namespace sorvanta
