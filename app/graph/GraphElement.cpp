#include "GraphElement.h"

#include <algorithm>

#include "CurveIndex.h"

namespace sorvanta {

CGraphElement::CGraphElement() = default;
CGraphElement::~CGraphElement() = default;

void CGraphElement::AppendPoint(const CElementPoint& point) {
    if (points.empty()) {
        commonFill = point.fill;
        fillIsCommon = true;
    } else if (point.fill != commonFill) {
        fillIsCommon = false;
    }
    points.push_back(point);
    CoordinatesChanged();
    if (point.x < lower.x) lower.x = point.x;
    if (point.y < lower.y) lower.y = point.y;
    if (point.x > upper.x) upper.x = point.x;
    if (point.y > upper.y) upper.y = point.y;
}

void CGraphElement::SetCoordinates(std::size_t count, const double* xs, const double* ys) {
    if (points.empty()) {
        commonFill = 0;
        fillIsCommon = true;
    } else if (count > points.size() && commonFill != 0) {
        fillIsCommon = false;  // the new points have no fill
    }
    points.resize(count, CElementPoint{});
    for (std::size_t i = 0; i < count; ++i) {
        points[i].x = xs[i];
        points[i].y = ys[i];
    }
    CoordinatesChanged();
}

void CGraphElement::ReplacePoints(std::vector<CElementPoint> replacement) {
    points = std::move(replacement);
    commonFill = points.empty() ? 0 : points.front().fill;
    fillIsCommon = std::all_of(points.begin(), points.end(), [&](const CElementPoint& p) { return p.fill == commonFill; });
    CoordinatesChanged();
}

void CGraphElement::RemoveFirstPointAt(double x, double y) {
    const auto match = std::find_if(points.begin(), points.end(), [&](const CElementPoint& p) { return p.x == x && p.y == y; });
    if (match != points.end()) {
        points.erase(match);
        CoordinatesChanged();
    }
}

void CGraphElement::ColourPointsBetween(double from, double to, int (*colourOf)(double x)) {
    for (CElementPoint& p : points) {
        if (from <= p.x && p.x <= to) {
            p.colour = colourOf(p.x);
        }
    }
}

void CGraphElement::SetFill(int fill) {
    // The visible band sets the flag of every curve at every spectrum: a curve of a large file
    // whose points have it already costs nothing.
    if (fillIsCommon && commonFill == fill) {
        return;
    }
    for (CElementPoint& p : points) p.fill = fill;
    commonFill = fill;
    fillIsCommon = true;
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

void CGraphElement::CoordinatesChanged() { index.reset(); }

const CurveIndex& CGraphElement::Index() const {
    if (!index) {
        index = std::make_unique<CurveIndex>(points);
    }
    return *index;
}

}  // namespace sorvanta
