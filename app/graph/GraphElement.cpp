/*
 * Keeps a curve's points in parallel arrays and reads x and y through one pair of pointers, aimed
 * either at the element's own vectors or at arrays held by shared pointers. Adding or removing a
 * single point first copies shared arrays, then aims the pointers anew, since a vector may move
 * its storage. The colour and fill arrays are each either empty or as long as the point count. A
 * change of coordinates ends by dropping the drawing index and taking a new revision; a change of
 * colours or flags alone takes only the revision.
 */
#include "GraphElement.h"

#include <algorithm>
#include <atomic>

#include "CurveIndex.h"

namespace sorvanta {

namespace {

// One atomic counter serves all elements, so two made on different threads still get different
// numbers. The first number is 1.
std::uint64_t NewRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

CGraphElement::CGraphElement() : revision(NewRevision()) {}
CGraphElement::~CGraphElement() = default;

void CGraphElement::AppendPoint(const CElementPoint& point) {
    OwnCoordinates();
    if (count == 0) {
        commonFill = point.fill;
    }
    // The first coloured point fills in the points before it: as the third point, it makes the
    // array {none, none, its colour}. From then on colourless points are stored too, which keeps
    // the lengths equal.
    if (point.colour != kNoColour || !colours.empty()) {
        colours.resize(count, kNoColour);
        colours.push_back(point.colour);
    }
    if (point.fill != commonFill || !fills.empty()) {
        fills.resize(count, commonFill);
        fills.push_back(point.fill);
    }
    ownX.push_back(point.x);
    ownY.push_back(point.y);
    xs = ownX.data();
    ys = ownY.data();
    ++count;
    Widen(point.x, point.y);
    CoordinatesChanged();
}

void CGraphElement::SetCoordinates(std::size_t n, const double* x, const double* y) {
    // Must run before the count changes, because it compares the old count with the new one.
    ResizeColoursAndFills(n);
    CopyCoordinates(n, x, y);
    count = n;
    CoordinatesChanged();
}

void CGraphElement::ShareCoordinates(std::size_t n, std::shared_ptr<const double> x, std::shared_ptr<const double> y,
                                     std::shared_ptr<const CurveIndex> madeAhead) {
    ResizeColoursAndFills(n);
    // Swapping with a temporary frees the memory, which clear() would keep.
    std::vector<double>().swap(ownX);
    std::vector<double>().swap(ownY);
    sharedX = std::move(x);
    sharedY = std::move(y);
    xs = sharedX.get();
    ys = sharedY.get();
    count = n;
    CoordinatesChanged();
    // Comes after CoordinatesChanged, which would drop the index again.
    if (madeAhead && madeAhead->Indexes(xs, ys, count)) index = std::move(madeAhead);
}

void CGraphElement::WidenBoundsToPoints() {
    // The index of a large curve, made ahead, knows the points' box: no pass over them here.
    if (index) {
        const CurveIndex::Box& box = index->Bounds();
        if (box.xLow <= box.xHigh) WidenAxis(lower.x, upper.x, box.xLow, box.xHigh);
        if (box.yLow <= box.yHigh) WidenAxis(lower.y, upper.y, box.yLow, box.yHigh);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) Widen(xs[i], ys[i]);
}

void CGraphElement::ReplacePoints(const std::vector<CElementPoint>& replacement) {
    std::vector<double> x, y;
    std::vector<GraphColour> c;
    std::vector<int> f;
    for (const CElementPoint& p : replacement) {
        x.push_back(p.x);
        y.push_back(p.y);
        c.push_back(p.colour);
        f.push_back(p.fill);
    }
    ownX = std::move(x);
    ownY = std::move(y);
    sharedX.reset();
    sharedY.reset();
    xs = ownX.data();
    ys = ownY.data();
    count = replacement.size();
    const bool coloured = std::any_of(c.begin(), c.end(), [](GraphColour colour) { return colour != kNoColour; });
    colours = coloured ? std::move(c) : std::vector<GraphColour>();
    commonFill = f.empty() ? 0 : f.front();
    const bool sameFill = std::all_of(f.begin(), f.end(), [&](int fill) { return fill == commonFill; });
    fills = sameFill ? std::vector<int>() : std::move(f);
    CoordinatesChanged();
}

void CGraphElement::RemoveFirstPointAt(double x, double y) {
    std::size_t at = 0;
    while (at < count && !(xs[at] == x && ys[at] == y)) ++at;
    if (at == count) {
        return;
    }
    // Copies only once a point is found, so a miss leaves shared arrays shared and the revision as
    // it was.
    OwnCoordinates();
    ownX.erase(ownX.begin() + at);
    ownY.erase(ownY.begin() + at);
    if (!colours.empty()) colours.erase(colours.begin() + at);
    if (!fills.empty()) fills.erase(fills.begin() + at);
    xs = ownX.data();
    ys = ownY.data();
    --count;
    CoordinatesChanged();
}

void CGraphElement::ColourPointsBetween(double from, double to, int (*colourOf)(double x)) {
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (from <= xs[i] && xs[i] <= to) {
            // Made at the first point in the range, so a curve with none there stays without
            // colours.
            if (colours.empty()) colours.assign(count, kNoColour);
            const GraphColour colour = colourOf(xs[i]);
            changed = changed || colours[i] != colour;
            colours[i] = colour;
        }
    }
    if (changed) AppearanceChanged();
}

void CGraphElement::SetFill(int fill) {
    // The handlers set the flags again at every spectrum, and of every curve: only a change of a
    // curve with colours, whose fill shows, counts.
    const bool changed = !fills.empty() || commonFill != fill;
    std::vector<int>().swap(fills);
    commonFill = fill;
    // Without colours no fill shows, so the revision can stay; colouring the points later renews
    // it.
    if (changed && !colours.empty()) AppearanceChanged();
}

void CGraphElement::RecomputeBounds() {
    lower = CElementPoint{};
    upper = CElementPoint{};
    if (count == 0) {
        return;
    }
    // Starting at the first point keeps the origin out: x from 400 to 700 gives 400 to 700, not 0
    // to 700.
    lower.x = upper.x = xs[0];
    lower.y = upper.y = ys[0];
    WidenBoundsToPoints();
}

// The reference is good only until x or y next change, when the element lets go of this index.
const CurveIndex& CGraphElement::Index() const {
    if (!index) {
        index = std::make_shared<const CurveIndex>(xs, ys, count);
    }
    return *index;
}

void CGraphElement::OwnCoordinates() {
    if (sharedX) {
        CopyCoordinates(count, xs, ys);
    }
}

void CGraphElement::CopyCoordinates(std::size_t n, const double* x, const double* y) {
    // Copies before the shared pointers are released, as x and y may point into their arrays.
    ownX.assign(x, x + n);
    ownY.assign(y, y + n);
    sharedX.reset();
    sharedY.reset();
    xs = ownX.data();
    ys = ownY.data();
}

void CGraphElement::ResizeColoursAndFills(std::size_t n) {
    if (count == 0) {
        // No point was there: none of the new ones has a colour or a fill flag.
        colours.clear();
        fills.clear();
        commonFill = 0;
        return;
    }
    if (!colours.empty()) {
        colours.resize(n, kNoColour);
    }
    // Three points that share flag 1, grown to five, become {1, 1, 1, 0, 0}; a common flag alone
    // would fill under the new points too.
    if (n > count && fills.empty() && commonFill != 0) {
        SeparateFills();
    }
    if (!fills.empty()) {
        fills.resize(n, 0);
    }
}

void CGraphElement::SeparateFills() { fills.assign(count, commonFill); }

void CGraphElement::Widen(double x, double y) {
    WidenAxis(lower.x, upper.x, x, x);
    WidenAxis(lower.y, upper.y, y, y);
}

void CGraphElement::WidenAxis(double& low, double& high, double newLow, double newHigh) {
    // A NaN fails both comparisons and leaves the box alone.
    if (newLow < low) low = newLow;
    if (newHigh > high) high = newHigh;
}

void CGraphElement::CoordinatesChanged() {
    index.reset();
    revision = NewRevision();
}

// The index is built from x and y only, so it stays valid here.
void CGraphElement::AppearanceChanged() { revision = NewRevision(); }

}  // namespace sorvanta
