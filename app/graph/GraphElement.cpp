#include "GraphElement.h"

namespace sorvanta {

void CGraphElement::AppendPoint(const CElementPoint& point) {
    points.push_back(point);
    if (point.x < lower.x) lower.x = point.x;
    if (point.y < lower.y) lower.y = point.y;
    if (point.x > upper.x) upper.x = point.x;
    if (point.y > upper.y) upper.y = point.y;
}

void CGraphElement::RecomputeBounds() {
    lower = CElementPoint{};
    upper = CElementPoint{};
    if (points.empty()) {
        return;
    }
    lower.x = upper.x = points.front().x;
    lower.y = upper.y = points.front().y;
    for (const CElementPoint& p : points) {
        if (p.x < lower.x) lower.x = p.x;
        if (p.y < lower.y) lower.y = p.y;
        if (p.x > upper.x) upper.x = p.x;
        if (p.y > upper.y) upper.y = p.y;
    }
}

}  // namespace sorvanta
