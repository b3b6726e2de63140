#pragma once
// The data of one graph curve or marker set: its drawing attributes, its points in drawing order
// and a bounding box that grows as points are added.

#include <vector>

namespace sorvanta {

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

class CGraphElement {
public:
    virtual ~CGraphElement() = default;

    // Appends a point and widens the bounding box to hold it.
    void AppendPoint(const CElementPoint& point);
    // Makes the bounding box that of the points alone: (0, 0) to (0, 0) without points.
    void RecomputeBounds();

    int id = 0;
    int visible = 1;                // 0 hides a curve; marker sets ignore it
    GraphColour lineColour = 0;     // pen colour of a curve
    GraphColour brushColour = 0;    // brush of a curve while drawn; a marker set's colour
    int penStyle = kPenSolid;       // kPenNull: the element is not drawn
    int width = 0;                  // pen width of a curve, marker radius of a marker set
    int filled = 1;                 // markers: fill each circle with its point's colour
    CElementPoint lower;            // smallest x and y seen; starts at the origin
    CElementPoint upper;            // largest x and y seen; starts at the origin
    std::vector<CElementPoint> points;
};

}  // namespace sorvanta
