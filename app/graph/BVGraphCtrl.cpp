/*
 * Holds a graph's curves, marker sets and visible ranges, translates between data values and
 * pixels, and paints it all onto a drawing surface. Painting begins by measuring the labels, which
 * fixes the plot rectangle and the value step per pixel; the drawing steps and the mouse-side
 * mapping then share these until the next paint. Curves whose arrays their owners keep unchanged,
 * at the end of the list, go through a layer that is kept between paints, while the curves before
 * them are drawn directly. Changing data or ranges draws nothing by itself.
 */
#include "BVGraphCtrl.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CurvePainter.h"
#include "GraphTicks.h"
#include "PixelGeometry.h"

namespace sorvanta {

namespace {

constexpr GraphColour kCursorLineColour = Rgb(100, 100, 100);
constexpr double kPixelLimit = 268435456.0;  // 2^28

// The position of the element's first finite point; its point count when there is none.
std::size_t FirstFinite(const CGraphElement& element) {
    std::size_t at = 0;
    while (at < element.PointCount() && !IsFinitePoint(element.X(at), element.Y(at))) ++at;
    return at;
}

}  // namespace

// NaN is tested first because it would pass through the clamp unchanged, and converting it to int
// is undefined. The cut is towards zero: 2.7 gives 2 and -2.7 gives -2.
int TruncToPixel(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::trunc(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

// The format must take exactly one double, since nothing checks it against the argument. snprintf
// cuts a longer text to fit the buffer and still ends it with a null character.
std::string FormatGraphLabel(double value, const std::string& format) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    // The user-interface toolkit may have set a locale with a decimal comma.
    const char point = *std::localeconv()->decimal_point;
    std::string text(buffer);
    // With a decimal comma "0,5" becomes "0.5". The replacement goes over the whole text, so a
    // comma that the format itself contains is turned into a point as well.
    if (point != '.') {
        std::replace(text.begin(), text.end(), point, '.');
    }
    return text;
}

CBVGraphCtrl::CBVGraphCtrl() = default;
CBVGraphCtrl::~CBVGraphCtrl() {
    if (windowPart) windowPart->ForgetGraph();
}

namespace {

// A range the graph can map: finite ends, the first below the second.
bool Drawable(double from, double to) { return std::isfinite(from) && std::isfinite(to) && from < to; }

}  // namespace

// All four ends are taken or none: a bad y range also leaves the x range as it was. Equal ends are
// refused too, so the mapping never has to divide by a range of zero width.
void CBVGraphCtrl::SetRange(double xf, double xt, double yf, double yt) {
    if (Drawable(xf, xt) && Drawable(yf, yt)) {
        xFrom = xf;
        xTo = xt;
        yFrom = yf;
        yTo = yt;
    }
}

void CBVGraphCtrl::SetXRange(double xf, double xt) {
    if (Drawable(xf, xt)) {
        xFrom = xf;
        xTo = xt;
    }
}

void CBVGraphCtrl::GetRange(double& xf, double& xt, double& yf, double& yt) const {
    xf = xFrom;
    xt = xTo;
    yf = yFrom;
    yt = yTo;
}

// Ids count up from 0 and are not given out again after a curve is removed. The list owns each
// element through a pointer, so the returned reference stays valid while other curves come and go.
CGraphElement& CBVGraphCtrl::AppendEmptyElement() {
    auto element = std::make_unique<CGraphElement>();
    element->id = nextId++;
    curves.push_back(std::move(element));
    return *curves.back();
}

namespace {

// Gives the element copies of the x and y, or the shared arrays themselves.
void GivePoints(CGraphElement& element, std::size_t count, const double* xs, const double* ys,
                std::shared_ptr<const CurveIndex>) {
    element.SetCoordinates(count, xs, ys);
}
// The type of the arrays picks the overload: plain pointers lead to the copying one, which has no
// use for an index, and shared pointers lead here.
void GivePoints(CGraphElement& element, std::size_t count, std::shared_ptr<const double> xs,
                std::shared_ptr<const double> ys, std::shared_ptr<const CurveIndex> madeAhead) {
    element.ShareCoordinates(count, std::move(xs), std::move(ys), std::move(madeAhead));
}

}  // namespace

// The element is appended before the arguments are checked, so a call without points still uses up
// an id and a list position. A negative count is not 0 and passes the check: with arrays given, -3
// makes an empty curve and returns its id.
template <class Values>
int CBVGraphCtrl::AddCurve(GraphColour colour, Values xs, Values ys, int count,
                           std::shared_ptr<const CurveIndex> madeAhead) {
    CGraphElement& element = AppendEmptyElement();
    if (colour != kNoColour) {
        element.lineColour = colour;
    }
    if (count == 0 || xs == nullptr || ys == nullptr) {
        return -1;
    }
    GivePoints(element, static_cast<std::size_t>(std::max(count, 0)), std::move(xs), std::move(ys),
               std::move(madeAhead));
    element.WidenBoundsToPoints();
    return element.id;
}

template <class Values>
void CBVGraphCtrl::SetCurveData(int id, int count, Values xs, Values ys, std::shared_ptr<const CurveIndex> madeAhead) {
    CGraphElement* element = FindElement(id);
    if (element == nullptr) {
        return;
    }
    // Clamping comes before the null check, so a count of 0 or less empties the curve even when
    // the arrays are null.
    count = std::max(count, 0);
    if (count > 0 && (xs == nullptr || ys == nullptr)) {
        return;
    }
    GivePoints(*element, static_cast<std::size_t>(count), std::move(xs), std::move(ys), std::move(madeAhead));
}

int CBVGraphCtrl::AddElement(GraphColour colour, const double* xs, const double* ys, int count) {
    return AddCurve(colour, xs, ys, count, nullptr);
}

int CBVGraphCtrl::AddSharedElement(GraphColour colour, std::shared_ptr<const double> xs,
                                   std::shared_ptr<const double> ys, int count,
                                   std::shared_ptr<const CurveIndex> madeAhead) {
    return AddCurve(colour, std::move(xs), std::move(ys), count, std::move(madeAhead));
}

CGraphElement* CBVGraphCtrl::FindElement(int id) {
    for (auto& element : curves) {
        if (element->id == id) return element.get();
    }
    return nullptr;
}

CGraphElement* CBVGraphCtrl::ElementAt(int position) {
    if (position < 0) return nullptr;
    for (auto& element : curves) {
        // The count runs down to the wanted curve: for position 2 the tests see 2, 1 and 0, which
        // answers the third one. A position past the end runs out of the list and gives null.
        if (position-- == 0) return element.get();
    }
    return nullptr;
}

void CBVGraphCtrl::SetElementData(int id, int count, const double* xs, const double* ys) {
    SetCurveData(id, count, xs, ys, nullptr);
}

void CBVGraphCtrl::SetSharedElementData(int id, int count, std::shared_ptr<const double> xs,
                                        std::shared_ptr<const double> ys,
                                        std::shared_ptr<const CurveIndex> madeAhead) {
    SetCurveData(id, count, std::move(xs), std::move(ys), std::move(madeAhead));
}

void CBVGraphCtrl::RemoveElement(short id) {
    for (auto it = curves.begin(); it != curves.end(); ++it) {
        if ((*it)->id == static_cast<int>(id)) {
            curves.erase(it);
            // Erasing makes the iterator invalid, so the loop must not go on to advance it.
            return;
        }
    }
}

// The line's ends are copied from the ranges as they are now. After a range change it has to be
// set again to span the plot.
void CBVGraphCtrl::SetLineElement(int position, int vertical, double value) {
    CGraphElement* element = ElementAt(position);
    if (element == nullptr) {
        return;
    }
    element->lineColour = kCursorLineColour;
    if (vertical) {
        element->ReplacePoints({{value, yFrom, kNoColour, 0}, {value, yTo, kNoColour, 0}});
    } else {
        element->ReplacePoints({{xFrom, value, kNoColour, 0}, {xTo, value, kNoColour, 0}});
    }
}

void CBVGraphCtrl::SetPointColours(double from, double to, ColourOfValue colourOf) {
    CGraphElement* element = ElementAt(0);
    if (from > to || element == nullptr || !colourOf) {
        return;
    }
    element->ColourPointsBetween(from, to, colourOf);
}

void CBVGraphCtrl::SetAllCurvesFill(int fill) {
    for (auto& element : curves) element->SetFill(fill);
}

void CBVGraphCtrl::AddMarkerPoint(GraphColour colour, double x, double y, double radius) {
    // Only the first point creates the set and so decides the marker radius; later points bring
    // their own colour but join the set as it is.
    if (markerSets.empty()) {
        auto set = std::make_unique<CGraphElement>();
        set->brushColour = colour;
        set->width = TruncToPixel(radius);
        markerSets.push_back(std::move(set));
    }
    markerSets.back()->AppendPoint({x, y, colour, 0});
}

void CBVGraphCtrl::RemoveMarkerPoint(double x, double y) {
    if (markerSets.empty()) {
        return;
    }
    CGraphElement& set = *markerSets.back();
    set.RemoveFirstPointAt(x, y);
    // The removed point may have held an edge of the box, so the box is worked out again from the
    // points that remain.
    set.RecomputeBounds();
}

// The emptied set stays in the list, so points added later still use its radius.
void CBVGraphCtrl::ClearMarkerPoints() {
    if (!markerSets.empty()) {
        markerSets.back()->ReplacePoints({});
    }
}

void CBVGraphCtrl::AttachWindowPart(GraphWindowPart* part) {
    // The old window is told before its pointer is replaced. Attaching the same window again must
    // not make it forget the graph, and a null part simply detaches.
    if (windowPart && windowPart != part) windowPart->ForgetGraph();
    windowPart = part;
}

PixelRect CBVGraphCtrl::ClientRect() const { return windowPart ? windowPart->ClientRect() : PixelRect{}; }

void CBVGraphCtrl::Invalidate() {
    if (windowPart) windowPart->Invalidate();
}

// ---- mapping ----

namespace {

// Pixels from the start of an axis to `value`. Where the difference overflows (a range from
// -1e308 to 1e308) or the step per pixel is too small for a double (a range of a few 1e-324),
// the value's fraction of the range is taken instead.
double PixelOffset(double value, double from, double to, double perPixel, int extent) {
    const double difference = value - from;
    if (std::isfinite(difference) && std::isfinite(perPixel) && perPixel != 0.0) {
        // With a step of 0.02 per pixel, the value 2.5 in a range from 0 lies 125 pixels along the
        // axis.
        return difference / perPixel;
    }
    return FractionOf(value, from, to) * extent;
}

// The value `offset` pixels from the start of an axis; by fraction where the product overflows.
double ValueAtPixel(double offset, double from, double to, double perPixel, int extent) {
    const double value = from + offset * perPixel;
    // The fallback divides by the extent, so for an extent of 0 or less the plain result is
    // returned even when it is not finite.
    if (std::isfinite(value) || extent <= 0) {
        return value;
    }
    return ValueAtFraction(from, to, offset / extent);
}

}  // namespace

// Because offsets are cut towards zero, a value less than one pixel outside the range still lands
// on the border.
int CBVGraphCtrl::PixelX(double x) const {
    return plot.left + TruncToPixel(PixelOffset(x, xFrom, xTo, xPerPixel, plot.right - plot.left));
}
// Pixel rows grow downwards while values grow upwards, so the offset is taken off the bottom edge.
int CBVGraphCtrl::PixelY(double y) const {
    return plot.bottom - TruncToPixel(PixelOffset(y, yFrom, yTo, yPerPixel, plot.bottom - plot.top));
}

PixelPoint CBVGraphCtrl::ValueToPixel(double x, double y) const { return {PixelX(x), PixelY(y)}; }

// A NaN coordinate fails these comparisons, so such a point never counts as in range.
bool CBVGraphCtrl::InRange(const CElementPoint& p) const {
    return xFrom <= p.x && p.x <= xTo && yFrom <= p.y && p.y <= yTo;
}

bool CBVGraphCtrl::PixelToValue(double& x, double& y) const {
    // Both coordinates are tested before either is overwritten, which is what leaves them
    // untouched on failure.
    if (x < plot.left || x > plot.right || y < plot.top || y > plot.bottom) {
        return false;
    }
    x = ValueAtPixel(x - plot.left, xFrom, xTo, xPerPixel, plot.right - plot.left);
    y = ValueAtPixel(plot.bottom - y, yFrom, yTo, yPerPixel, plot.bottom - plot.top);
    return true;
}

// ---- painting ----

void CBVGraphCtrl::Paint(DrawingSurface& surface, const PixelRect& client, CurveBudget keptCurvesBudget) {
    // The budget travels in a member because DrawCurves, which subclasses may override, has no
    // parameter for it; it is cleared again at the end of the paint.
    keptBudget = std::move(keptCurvesBudget);
    paintUnfinished = false;
    // Layout has to run first: the steps after it map their points with the plot rectangle and
    // pixel steps it sets. From there on, later steps lie over earlier ones, so the frame covers
    // curve ends at the border.
    Layout(surface, client);
    surface.FillRect(client, backgroundColour);
    if (showGrid) {
        DrawGrid(surface);
    }
    DrawCurves(surface, client);
    DrawMarkers(surface, client);
    DrawFrame(surface);
    if (showLabels) {
        DrawLabels(surface);
    }
    keptBudget = nullptr;
}

void CBVGraphCtrl::Layout(DrawingSurface& surface, const PixelRect& client) {
    window = client;
    surface.SelectFont(GraphFont::Default);
    int labelsWidth = 0, lastXLabelWidth = 0, xLabelHeight = 0;
    if (showLabels) {
        for (int i = 0; i <= yDivisions; ++i) {
            // The widths are measured at equal steps of the range, both ends included: five
            // divisions of 0 to 1 give 0, 0.2, 0.4, 0.6, 0.8 and 1. The widest text sets the left
            // margin.
            const double v = ValueAtFraction(yFrom, yTo, static_cast<double>(i) / yDivisions);
            labelsWidth = std::max(labelsWidth, surface.MeasureText(FormatGraphLabel(v / yLabelDivisor, yLabelFormat)).width);
        }
        const TextSize last = surface.MeasureText(FormatGraphLabel(xTo / xLabelDivisor, xLabelFormat));
        lastXLabelWidth = last.width;
        xLabelHeight = last.height;
    }
    const int yTitleHeight = yAxisTitle.empty() ? 0 : surface.MeasureText(yAxisTitle).height;
    // In a window 400 wide and 300 high, y labels 40 wide, no y title and a last x label of 30 by
    // 12 give left 70, top 15, right 370 and bottom 263. Half the last x label is reserved because
    // it is centred on its tick and may stick out on the right.
    plot.left = window.left + labelsWidth + yTitleHeight + 30;
    plot.top = window.top + 15;
    plot.right = window.right - lastXLabelWidth / 2 - 15;
    plot.bottom = window.bottom - xLabelHeight - 25;
    // The steps depend on the finished plot rectangle, so they come last.
    yPerPixel = SpanPart(yFrom, yTo, plot.bottom - plot.top);
    xPerPixel = SpanPart(xFrom, xTo, plot.right - plot.left);
}

// The lines run from one end of the other axis's range to its far end, and so cross the whole
// plot.
void CBVGraphCtrl::DrawGrid(DrawingSurface& surface) {
    surface.SelectPen(kPenDot, 1, frameColour);
    for (double v : TickValues(xFrom, xTo, xDivisions, false)) {
        surface.DrawLine(ValueToPixel(v, yFrom), ValueToPixel(v, yTo));
    }
    for (double v : TickValues(yFrom, yTo, yDivisions, false)) {
        surface.DrawLine(ValueToPixel(xFrom, v), ValueToPixel(xTo, v));
    }
}

namespace {

// Used both for drawing a curve and for judging whether it covers another, so a hidden curve
// cannot cause the lines below it to be left out.
bool Drawn(const CGraphElement& curve) { return curve.penStyle != kPenNull && curve.visible != 0; }

// Whether a later curve draws the curve's lines again, pixel for pixel, over it: the same shared
// points with a solid pen as wide (a file viewer shows its file as its spectrum curve and as an
// overlay). Its lines are hidden then; the fill under them is not.
template <class Later>
bool LinesDrawnAgain(const CGraphElement& curve, Later later, Later end) {
    // Both pens must be solid, as a broken line would let the one below show through its gaps.
    // Colour is not compared, because the later line covers the earlier one whatever its colour.
    return curve.penStyle == kPenSolid && std::any_of(later, end, [&](const auto& other) {
               return Drawn(*other) && other->penStyle == kPenSolid && other->width == curve.width &&
                      other->SharesPointsWith(curve);
           });
}

}  // namespace

// The list is split in two at the first kept curve. The front part is drawn anew at each paint and
// the kept tail goes on top of it, which preserves the list order.
void CBVGraphCtrl::DrawCurves(DrawingSurface& surface, const PixelRect&) {
    const CurveList::const_iterator kept = FirstKeptCurve();
    for (auto it = curves.cbegin(); it != kept; ++it) DrawCurve(it, surface);
    if (kept == curves.cend()) {
        keptCurves.Forget();
        return;
    }
    // These are the window, plot and ranges that the kept curves' pixels depend on; a picture made
    // for another place would not fit.
    const CurvePlace place{window, plot, xFrom, xTo, yFrom, yTo};
    paintUnfinished = !keptCurves.Show(
        surface, place, kept, curves.cend(),
        [this](CurveList::const_iterator curve, DrawingSurface& onto) { DrawCurve(curve, onto); }, keptBudget);
}

// The walk goes backwards and stops at the first curve that does not share its arrays. For shared,
// own, shared, shared it answers the third: the first curve cannot join the layer, since the layer
// is shown above the second.
CurveList::const_iterator CBVGraphCtrl::FirstKeptCurve() const {
    auto first = curves.cend();
    while (first != curves.cbegin() && (*std::prev(first))->SharesCoordinates()) --first;
    return first;
}

void CBVGraphCtrl::DrawCurve(CurveList::const_iterator curve, DrawingSurface& surface) const {
    if (!Drawn(**curve)) {
        return;
    }
    // Takes an iterator rather than an element because the curves after it decide whether its
    // lines are needed. A curve whose lines are covered is still painted when it may have a fill.
    const bool lines = !LinesDrawnAgain(**curve, std::next(curve), curves.cend());
    if (lines || (*curve)->MayFill()) {
        CurvePainter(*this, surface, **curve).Paint(lines);
    }
}

void CBVGraphCtrl::DrawMarkers(DrawingSurface& surface, const PixelRect&) {
    for (const auto& set : markerSets) {
        const std::size_t first = FirstFinite(*set);
        if (set->penStyle == kPenNull || first == set->PointCount()) {
            continue;
        }
        // Marker centres are held inside a rectangle smaller than the plot by the radius, so that
        // a marker at the border does not reach over it.
        const PixelRect clip = Shrunk(plot, set->width);
        const int radius = std::max(set->width, 0);
        PixelPoint previousPixel = ClampInto(ValueToPixel(set->X(first), set->Y(first)), clip);
        for (std::size_t i = first; i < set->PointCount(); ++i) {
            const CElementPoint point = set->PointAt(i);
            if (!IsFinitePoint(point)) {
                // A point that is not finite is passed over without touching the previous pixel,
                // so the next point is compared with the last finite one.
                continue;
            }
            const PixelPoint pixel = ClampInto(ValueToPixel(point.x, point.y), clip);
            // A run of points beyond one edge shows one marker there; a point within the ranges
            // is a sample in view and always shows, also where it lies on the edge (the
            // calibration plot's range ends at its largest sample).
            if (!OnSameEdge(previousPixel, pixel, clip) || InRange(point)) {
                // A point without a colour of its own (the calibration plot's samples) takes the
                // set's line colour: drawn in "no colour" it would vanish against the background.
                const int colour = point.colour != kNoColour ? point.colour : set->lineColour;
                // Pen and brush are chosen for each marker, as neighbouring points may differ in
                // colour.
                surface.SelectPen(kPenSolid, 0, colour);
                if (set->filled != 0) {
                    surface.SelectBrush(colour);
                } else {
                    surface.SelectDefaultBrush();
                }
                surface.DrawEllipse({pixel.x - radius, pixel.y - radius, pixel.x + radius, pixel.y + radius});
            }
            // Updated for points that were not drawn too, since the test above compares neighbours
            // in the data, not neighbours on the screen.
            previousPixel = pixel;
        }
    }
}

void CBVGraphCtrl::DrawFrame(DrawingSurface& surface) {
    surface.SelectPen(kPenSolid, 1, frameColour);
    surface.DrawLine(ValueToPixel(xFrom, yFrom), ValueToPixel(xTo, yFrom));
    surface.DrawLine(ValueToPixel(xFrom, yFrom), ValueToPixel(xFrom, yTo));
    surface.DrawLine(ValueToPixel(xFrom, yTo), ValueToPixel(xTo, yTo));
    surface.DrawLine(ValueToPixel(xTo, yFrom), ValueToPixel(xTo, yTo));
}

// The y labels go first because the y title's place depends on the widest of them.
void CBVGraphCtrl::DrawLabels(DrawingSurface& surface) {
    surface.SetTextColour(textColour);
    surface.SelectFont(GraphFont::Label);
    int widest = 0, widestHeight = 0;
    for (double v : TickValues(yFrom, yTo, yDivisions, true)) {
        const std::string text = FormatGraphLabel(v / yLabelDivisor, yLabelFormat);
        const TextSize size = surface.MeasureText(text);
        // The text position is its right top corner: labels end 5 pixels left of the plot, and
        // half the height is taken off to centre them on the tick.
        surface.DrawTextRightTop({plot.left - 5, PixelY(v) - size.height / 2}, text);
        if (size.width > widest) {
            widest = size.width;
            widestHeight = size.height;
        }
    }
    if (!yAxisTitle.empty()) {
        surface.SelectFont(GraphFont::LabelTurned);
        const TextSize size = surface.MeasureText(yAxisTitle);
        // The title is turned, so its height counts across and its width along the axis. With the
        // window at 0, labels 40 wide and a title 12 high, the plot starts at 82 and the title is
        // placed at 41 - 31 = 10.
        surface.DrawTextRightTop({(window.left + plot.left) / 2 - (size.height + widest + 10) / 2,
                                  (plot.top + plot.bottom) / 2 - size.width / 2},
                                 yAxisTitle);
        // The x labels and x title below need the upright font again.
        surface.SelectFont(GraphFont::Label);
    }
    for (double v : TickValues(xFrom, xTo, xDivisions, true)) {
        const std::string text = FormatGraphLabel(v / xLabelDivisor, xLabelFormat);
        const TextSize size = surface.MeasureText(text);
        // Adding half the width to the right edge centres the text: 30 pixels wide at column 200,
        // it ends at 215.
        surface.DrawTextRightTop({PixelX(v) + size.width / 2, plot.bottom + 5}, text);
    }
    if (!xAxisTitle.empty()) {
        const TextSize size = surface.MeasureText(xAxisTitle);
        surface.DrawTextRightTop({(plot.left + plot.right) / 2 + size.width / 2,
                                  (plot.bottom + window.bottom) / 2 - (size.height - widestHeight) / 2},
                                 xAxisTitle);
    }
    surface.SelectFont(GraphFont::Default);
}

}  // namespace sorvanta
