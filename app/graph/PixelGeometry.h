#pragma once
// Pixel arithmetic of the paint procedure: clipping points into the plot and telling the runs of
// points that lie beyond one of its edges.

#include <algorithm>

#include "DrawingSurface.h"

namespace sorvanta {

// The point moved into the rectangle (onto its nearest edge when it lies beyond).
inline PixelPoint ClampInto(PixelPoint p, const PixelRect& r) {
    p.x = std::min(p.x, r.right);
    p.x = std::max(p.x, r.left);
    p.y = std::max(p.y, r.top);
    p.y = std::min(p.y, r.bottom);
    return p;
}

inline PixelRect Shrunk(const PixelRect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// Whether both pixels lie on one edge of the clip rectangle (right, left, top, bottom in turn):
// a run of points beyond one edge draws no line along it.
inline bool OnSameEdge(PixelPoint a, PixelPoint b, const PixelRect& c) {
    return (a.x == c.right && b.x == c.right) || (a.x == c.left && b.x == c.left) ||
           (a.y == c.top && b.y == c.top) || (a.y == c.bottom && b.y == c.bottom);
}

}  // namespace sorvanta
