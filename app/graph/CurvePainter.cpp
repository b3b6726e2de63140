/*
 * Turns a curve's points into line calls on a drawing surface, with a few lines for each run of
 * points in one pixel column. Paint walks the stretches of the curve's index: StepTo joins the
 * point before a run to its first point, with the fill, and DrawColumnRun stands in for the run's
 * other segments, using the index's extremes. Both hand on the position reached in last and
 * lastPixel, so runs must be taken in point order.
 */
#include "CurvePainter.h"

#include <algorithm>
#include <cstdlib>

#include "PixelGeometry.h"

namespace sorvanta {

CurvePainter::CurvePainter(const CBVGraphCtrl& g, DrawingSurface& s, const CGraphElement& c)
    : graph(g), surface(s), curve(c), plot(g.PlotRect()), clip(Shrunk(g.PlotRect(), c.width)) {}

void CurvePainter::Paint(bool withLines) {
    lines = withLines;
    const CurveIndex& index = curve.Index();
    // Taking the front stretch below needs at least one; a curve without finite points draws
    // nothing.
    if (index.Stretches().empty()) {
        return;
    }
    SelectCurvePen();
    surface.SelectBrush(curve.brushColour);
    // The first point is the first segment's start and its end: a segment of no length.
    last = index.Stretches().front().begin;
    lastPixel = PixelOf(last);
    const bool byColumns = curve.penStyle == kPenSolid;
    const std::vector<CurveIndex::Stretch>& stretches = index.Stretches();
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        for (std::size_t point = stretches[s].begin; point < stretches[s].end;) {
            StepTo(point);
            const std::size_t runEnd = byColumns ? RunEnd(point, stretches[s].end) : point + 1;
            if (runEnd - point > 1) {
                // The point after the run, where the next segment goes; none after the last one.
                const std::size_t next = runEnd < stretches[s].end     ? runEnd
                                         : s + 1 < stretches.size()   ? stretches[s + 1].begin
                                                                       : curve.PointCount();
                DrawColumnRun(index, point, runEnd, next);
            }
            point = runEnd;
        }
    }
}

// Two points share a column only if both clamped x agree. Near the plot's edge the clip rectangle
// can merge points that the plot keeps apart, and a run across them would skip their fill. The y
// of 0 is a placeholder: only x is read.
CurvePainter::Column CurvePainter::ColumnOf(std::size_t point) const {
    const PixelPoint pixel{graph.PixelX(curve.X(point)), 0};
    return {ClampInto(pixel, clip).x, ClampInto(pixel, plot).x};
}

int CurvePainter::ClipY(double y) const { return ClampInto({0, graph.PixelY(y)}, clip).y; }

PixelPoint CurvePainter::PixelOf(std::size_t point) const {
    return ClampInto(graph.ValueToPixel(curve.X(point), curve.Y(point)), clip);
}

// Keeps inRun in the column, and beyond either outside it or equal to end, which is not itself
// tested. With points 0 to 9 of 100 in the column, the steps reach 1, 3 and 7, then 15 fails;
// bisection tries 11, 9 and 10 and returns 10.
std::size_t CurvePainter::RunEnd(std::size_t begin, std::size_t end) const {
    // Within a stretch x runs one way, so the points of a column follow one another: the run's
    // end is found by steps that double, then by bisection.
    const Column column = ColumnOf(begin);
    std::size_t inRun = begin;
    std::size_t beyond = end;
    for (std::size_t step = 1; inRun + step < end; step *= 2) {
        if (!(ColumnOf(inRun + step) == column)) {
            beyond = inRun + step;
            break;
        }
        inRun += step;
    }
    while (beyond - inRun > 1) {
        const std::size_t middle = inRun + (beyond - inRun) / 2;
        if (ColumnOf(middle) == column) {
            inRun = middle;
        } else {
            beyond = middle;
        }
    }
    return beyond;
}

void CurvePainter::StepTo(std::size_t point) {
    // The fill goes first so that the line lies on top of it. It selects its own pen, so the
    // curve's must be selected again before LineTo.
    if (curve.Fill(point) != 0 && curve.Colour(point) != kNoColour) {
        FillUnderSegment(last, point);
        SelectCurvePen();
    }
    LineTo(point);
}

void CurvePainter::LineTo(std::size_t point) {
    const PixelPoint pixel = PixelOf(point);
    DrawSegment(lastPixel, pixel);
    last = point;
    lastPixel = pixel;
}

bool CurvePainter::Draws(PixelPoint from, PixelPoint to) const { return !OnSameEdge(from, to, clip) && !(from == to); }

void CurvePainter::DrawSegment(PixelPoint from, PixelPoint to) {
    if (lines && Draws(from, to)) {
        surface.DrawLine(from, to);
    }
}

void CurvePainter::DrawColumnRun(const CurveIndex& index, std::size_t begin, std::size_t end, std::size_t next) {
    // Without its lines a run draws nothing: no fill lies under its segments.
    if (lines) {
        // The count is tested first because next may equal it, and then there is no such point to
        // convert.
        const bool nextCoversLastPixel = next < curve.PointCount() && Draws(PixelOf(end - 1), PixelOf(next));
        if (nextCoversLastPixel) {
            CoverColumn(index, begin, end);
        } else {
            RetraceRun(index, begin, end);
        }
    }
    // CoverColumn draws without moving the position, so it is set here for the segment that
    // follows.
    last = end - 1;
    lastPixel = PixelOf(last);
}

// With the lowest at pixel row 90, the highest at 20 and the final at 50, it draws 90 to 20, then
// 20 to 50. If the final is at 90, the one line from 20 to 90 is enough.
void CurvePainter::CoverColumn(const CurveIndex& index, std::size_t begin, std::size_t end) {
    const PixelPoint final = PixelOf(end - 1);
    const CurveIndex::Extremes extremes = index.ExtremesOf(begin, end);
    const PixelPoint lowest{final.x, ClipY(curve.Y(extremes.lowest))};
    const PixelPoint highest{final.x, ClipY(curve.Y(extremes.highest))};
    if (final == lowest) {
        DrawSegment(highest, final);
    } else if (final == highest) {
        DrawSegment(lowest, final);
    } else {
        DrawSegment(lowest, highest);
        DrawSegment(highest, final);
    }
}

void CurvePainter::RetraceRun(const CurveIndex& index, std::size_t begin, std::size_t end) {
    const int finalY = ClipY(curve.Y(end - 1));
    const std::size_t trailing = index.StartOfTrailingRun(begin, end, [&](double y) { return ClipY(y) == finalY; });
    if (trailing > begin) {
        const CurveIndex::Extremes extremes = index.ExtremesOf(begin, trailing);
        std::size_t through[] = {extremes.lowest, extremes.highest, trailing - 1};
        std::sort(std::begin(through), std::end(through));
        for (std::size_t point : through) {
            // Skips repeated points and the run's first, where the position already is. From 10,
            // with extremes at 14 and 12 and trailing 18, the lines go to 12, 14 and 17.
            if (point > last) LineTo(point);
        }
    }
    if (last != end - 1) {
        LineTo(end - 1);
    }
}

void CurvePainter::FillUnderSegment(std::size_t previous, std::size_t current) {
    const PixelPoint p = ClampInto(graph.ValueToPixel(curve.X(previous), curve.Y(previous)), plot);
    const PixelPoint q = ClampInto(graph.ValueToPixel(curve.X(current), curve.Y(current)), plot);
    const PixelPoint l = q.x > p.x ? p : q;
    const PixelPoint r = q.x < p.x ? p : q;
    const double slope = r.x > l.x ? static_cast<double>(r.y - l.y) / (r.x - l.x) : 0.0;
    // The band takes the colour of the segment's start; the first coloured point has no
    // coloured predecessor and lends its own.
    const GraphColour start = curve.Colour(previous);
    surface.SelectPen(kPenSolid, 1, start != kNoColour ? start : curve.Colour(current));
    const int columns = std::abs(q.x - p.x);
    // Stops before the right end's column, so neighbouring segments don't both fill it when x runs
    // one way. From (10, 40) to (14, 60) the slope is 5: columns 10 to 13 start at rows 40, 45, 50
    // and 55. Ends in one column fill nothing.
    for (int i = 0; i < columns; ++i) {
        surface.DrawLine({l.x + i, l.y + TruncToPixel(i * slope)}, {l.x + i, plot.bottom});
    }
}

void CurvePainter::SelectCurvePen() { surface.SelectPen(curve.penStyle, curve.width, curve.lineColour); }

}  // namespace sorvanta
