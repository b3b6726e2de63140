#pragma once
// The data of one graph curve or marker set: its drawing attributes, its points in drawing order
// and a bounding box that grows as points are added.
//
// A point's x and y are the element's own copies, or the arrays of another owner that never
// change them (an overlay's file): a curve of millions of points is shown without copying them.
// Colours and fill flags are kept apart, and only once a point differs from the rest. The points
// change only through the element's own operations, so that what is worked out from them once
// (the index by which a curve is drawn) stays true until they change.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sorvanta {

class CurveIndex;

// A colour as 0x00BBGGRR; -1 means "no colour".
using GraphColour = int;
constexpr GraphColour kNoColour = -1;

constexpr GraphColour Rgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr int RedOf(GraphColour c) { return c & 0xFF; }
constexpr int GreenOf(GraphColour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(GraphColour c) { return (c >> 16) & 0xFF; }

// Pen styles by their Windows numbers, which callers store in the elements.
enum GraphPenStyle { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4, kPenNull = 5 };

struct CElementPoint {
    double x = 0.0;
    double y = 0.0;
    GraphColour colour = kNoColour;
    int fill = 0;  // nonzero: fill the area under the segment that ends at this point
};

// A point that is not finite (a file row of "1e999") has no place on the plot: it is not drawn,
// and a curve runs from the point before it to the point after it.
inline bool IsFinitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }
inline bool IsFinitePoint(const CElementPoint& p) { return IsFinitePoint(p.x, p.y); }

class CGraphElement {
public:
    CGraphElement();
    virtual ~CGraphElement();
    CGraphElement(const CGraphElement&) = delete;
    CGraphElement& operator=(const CGraphElement&) = delete;

    std::size_t PointCount() const { return count; }
    double X(std::size_t i) const { return xs[i]; }
    double Y(std::size_t i) const { return ys[i]; }
    GraphColour Colour(std::size_t i) const { return colours.empty() ? kNoColour : colours[i]; }
    int Fill(std::size_t i) const { return fills.empty() ? commonFill : fills[i]; }
    CElementPoint PointAt(std::size_t i) const { return {X(i), Y(i), Colour(i), Fill(i)}; }
    // False when no segment of the curve has the colour fill under it (no point has a colour, or
    // none the fill flag); true when one may.
    bool MayFill() const { return !colours.empty() && (!fills.empty() || commonFill != 0); }
    // Whether both show the very same x and y (shared with one owner).
    bool SharesPointsWith(const CGraphElement& other) const {
        return count == other.count && xs == other.xs && ys == other.ys;
    }
    // Whether the x and y are another owner's, who keeps them unchanged while they are shown.
    bool SharesCoordinates() const { return sharedX != nullptr; }
    // A number that no other element has had and that changes with its points (their x, y,
    // colours and fill flags): a picture of the element drawn at one revision shows its points as
    // they are while the revision stays.
    std::uint64_t Revision() const { return revision; }

    // Appends a point and widens the bounding box to hold it.
    void AppendPoint(const CElementPoint& point);
    // Brings the points to `n` (appending points at the origin without colour or fill, or dropping
    // points from the end) and gives them copies of these x and y. The bounding box stays.
    void SetCoordinates(std::size_t n, const double* x, const double* y);
    // The same with the arrays themselves, which their owner keeps unchanged while they are shown;
    // with their index, when one was made ahead (it serves only for exactly these points).
    void ShareCoordinates(std::size_t n, std::shared_ptr<const double> x, std::shared_ptr<const double> y,
                          std::shared_ptr<const CurveIndex> madeAhead = nullptr);
    // Widens the bounding box to hold every point.
    void WidenBoundsToPoints();
    // Replaces every point; the bounding box stays.
    void ReplacePoints(const std::vector<CElementPoint>& replacement);
    // Removes the first point at exactly (x, y), if there is one; the bounding box stays.
    void RemoveFirstPointAt(double x, double y);
    // Gives the points whose x lies in [from, to] the colour of their x.
    void ColourPointsBetween(double from, double to, int (*colourOf)(double x));
    // Sets the fill flag of every point.
    void SetFill(int fill);

    // Makes the bounding box that of the points alone: (0, 0) to (0, 0) without points.
    void RecomputeBounds();
    // The index by which the curve is drawn, made at the first call after the points' x or y
    // changed, unless it was made ahead.
    const CurveIndex& Index() const;

    int id = 0;
    int visible = 1;                // 0 hides a curve; marker sets ignore it
    GraphColour lineColour = 0;     // pen colour of a curve
    GraphColour brushColour = 0;    // brush of a curve while drawn; a marker set's colour
    int penStyle = kPenSolid;       // kPenNull: the element is not drawn
    int width = 0;                  // pen width of a curve, marker radius of a marker set
    int filled = 1;                 // markers: fill each circle with its point's colour
    CElementPoint lower;            // smallest x and y seen; starts at the origin
    CElementPoint upper;            // largest x and y seen; starts at the origin

private:
    // Takes copies of shared x and y, before the points change one by one.
    void OwnCoordinates();
    // Makes `n` of these x and y the element's own (the point count stays).
    void CopyCoordinates(std::size_t n, const double* x, const double* y);
    // Brings the colours and fill flags to `n` points: new ones have none.
    void ResizeColoursAndFills(std::size_t n);
    // Keeps a fill flag for every point, for a point that differs from the rest.
    void SeparateFills();
    void Widen(double x, double y);
    static void WidenAxis(double& low, double& high, double newLow, double newHigh);
    // The points' x or y changed.
    void CoordinatesChanged();
    // Their colours or fill flags changed.
    void AppearanceChanged();

    std::size_t count = 0;
    const double* xs = nullptr;  // the points' x: ownX's, or sharedX's
    const double* ys = nullptr;
    std::vector<double> ownX, ownY;
    std::shared_ptr<const double> sharedX, sharedY;
    std::vector<GraphColour> colours;  // empty while no point has a colour
    std::vector<int> fills;            // empty while every point's flag is commonFill
    int commonFill = 0;
    mutable std::shared_ptr<const CurveIndex> index;
    std::uint64_t revision;
};

}  // namespace sorvanta
