#pragma once
// The data of one graph curve or marker set: its drawing attributes, its points in drawing order
// and a bounding box that grows as points are added. The points change only through the
// element's own operations, so that what is worked out from them once (the index by which a
// curve is drawn, whether every point has the same fill flag) stays true until they change.

#include <cmath>
#include <cstddef>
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
inline bool IsFinitePoint(const CElementPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

class CGraphElement {
public:
    CGraphElement();
    virtual ~CGraphElement();
    CGraphElement(const CGraphElement&) = delete;
    CGraphElement& operator=(const CGraphElement&) = delete;

    const std::vector<CElementPoint>& Points() const { return points; }
    // Appends a point and widens the bounding box to hold it.
    void AppendPoint(const CElementPoint& point);
    // Makes room for this many points in all.
    void ReservePoints(std::size_t count) { points.reserve(count); }
    // Brings the points to `count` (appending points at the origin without colour or fill, or
    // dropping points from the end) and overwrites their x and y. The bounding box stays.
    void SetCoordinates(std::size_t count, const double* xs, const double* ys);
    // Replaces every point; the bounding box stays.
    void ReplacePoints(std::vector<CElementPoint> replacement);
    // Removes the first point at exactly (x, y), if there is one; the bounding box stays.
    void RemoveFirstPointAt(double x, double y);
    // Gives the points whose x lies in [from, to] the colour of their x.
    void ColourPointsBetween(double from, double to, int (*colourOf)(double x));
    // Sets the fill flag of every point.
    void SetFill(int fill);

    // Makes the bounding box that of the points alone: (0, 0) to (0, 0) without points.
    void RecomputeBounds();
    // The index by which the curve is drawn, made at the first call after the points' x or y
    // changed.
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
    // The points' x or y changed.
    void CoordinatesChanged();

    std::vector<CElementPoint> points;
    // While `fillIsCommon`, every point's fill flag is `commonFill` (also when there are none).
    int commonFill = 0;
    bool fillIsCommon = true;
    mutable std::unique_ptr<CurveIndex> index;
};

}  // namespace sorvanta
