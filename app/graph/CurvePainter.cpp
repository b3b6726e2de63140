#include "CurvePainter.h"

#include <algorithm>
#include <cstdlib>

#include "PixelGeometry.h"

namespace sorvanta {

CurvePainter::CurvePainter(const CBVGraphCtrl& g, DrawingSurface& s, const CGraphElement& c)
    : graph(g), surface(s), curve(c), points(c.Points()), plot(g.PlotRect()), clip(Shrunk(g.PlotRect(), c.width)) {}

void CurvePainter::Paint() {
    const CurveIndex& index = curve.Index();
    if (index.Stretches().empty()) {
        return;
    }
    SelectCurvePen();
    surface.SelectBrush(curve.brushColour);
    // The first point is the first segment's start and its end: a segment of no length.
    last = index.Stretches().front().begin;
    lastPixel = PixelOf(last);
    const bool byColumns = curve.penStyle == kPenSolid;
    for (const CurveIndex::Stretch& stretch : index.Stretches()) {
        for (std::size_t point = stretch.begin; point < stretch.end;) {
            StepTo(point);
            const std::size_t runEnd = byColumns ? RunEnd(point, stretch.end) : point + 1;
            if (runEnd - point > 1) {
                DrawColumnRun(index, point, runEnd);
            }
            point = runEnd;
        }
    }
}

CurvePainter::Column CurvePainter::ColumnOf(std::size_t point) const {
    const PixelPoint pixel{graph.PixelX(points[point].x), 0};
    return {ClampInto(pixel, clip).x, ClampInto(pixel, plot).x};
}

int CurvePainter::ClipY(double y) const { return ClampInto({0, graph.PixelY(y)}, clip).y; }

PixelPoint CurvePainter::PixelOf(std::size_t point) const {
    return ClampInto(graph.ValueToPixel(points[point].x, points[point].y), clip);
}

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
    const CElementPoint& current = points[point];
    if (current.fill != 0 && current.colour != kNoColour) {
        FillUnderSegment(points[last], current);
        SelectCurvePen();
    }
    LineTo(point);
}

void CurvePainter::LineTo(std::size_t point) {
    const PixelPoint pixel = PixelOf(point);
    if (!OnSameEdge(lastPixel, pixel, clip) && !(pixel == lastPixel)) {
        surface.DrawLine(lastPixel, pixel);
    }
    last = point;
    lastPixel = pixel;
}

void CurvePainter::DrawColumnRun(const CurveIndex& index, std::size_t begin, std::size_t end) {
    const int finalY = ClipY(points[end - 1].y);
    const std::size_t trailing = index.StartOfTrailingRun(begin, end, [&](double y) { return ClipY(y) == finalY; });
    if (trailing > begin) {
        const CurveIndex::Extremes extremes = index.ExtremesOf(begin, trailing);
        std::size_t through[] = {extremes.lowest, extremes.highest, trailing - 1};
        std::sort(std::begin(through), std::end(through));
        for (std::size_t point : through) {
            if (point > last) LineTo(point);
        }
    }
    if (last != end - 1) {
        LineTo(end - 1);
    }
}

void CurvePainter::FillUnderSegment(const CElementPoint& previous, const CElementPoint& current) {
    const PixelPoint p = ClampInto(graph.ValueToPixel(previous.x, previous.y), plot);
    const PixelPoint q = ClampInto(graph.ValueToPixel(current.x, current.y), plot);
    const PixelPoint l = q.x > p.x ? p : q;
    const PixelPoint r = q.x < p.x ? p : q;
    const double slope = r.x > l.x ? static_cast<double>(r.y - l.y) / (r.x - l.x) : 0.0;
    // The band takes the colour of the segment's start; the first coloured point has no
    // coloured predecessor and lends its own.
    surface.SelectPen(kPenSolid, 1, previous.colour != kNoColour ? previous.colour : current.colour);
    const int columns = std::abs(q.x - p.x);
    for (int i = 0; i < columns; ++i) {
        surface.DrawLine({l.x + i, l.y + TruncToPixel(i * slope)}, {l.x + i, plot.bottom});
    }
}

void CurvePainter::SelectCurvePen() { surface.SelectPen(curve.penStyle, curve.width, curve.lineColour); }

}  // namespace sorvanta
