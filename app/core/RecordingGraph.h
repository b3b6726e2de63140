/*
 * Stores what callers draw through the GraphTarget interface in public members, which a test can
 * then read and compare directly. Curves take their ids from one rising counter, and the id that
 * AddElement returns is the key for later changes, removal and reading back. Point colours and
 * fills are kept per point, so they follow the points through later data changes. The
 * constructor's empty curves take the first ids, ahead of anything the code under test draws.
 */
#pragma once
// A graph for tests of the mode handlers and the calibration table: it keeps what is drawn into
// it, with the range, curve and marker rules of the program's graph control.

#include <map>
#include <string>
#include <vector>

#include "GraphTarget.h"

namespace sorvanta::testing {

class RecordingForm : public GraphForm {
public:
    void SetItemText(int itemId, const std::string& text) override { items[itemId] = text; }
    std::map<int, std::string> items;
};

class RecordingGraph : public GraphTarget {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
        // Stays -1 until SetPointColours covers the point's x.
        int colour = -1;
        int fill = 0;
    };
    struct Curve {
        int id = 0;
        int colour = 0;
        std::vector<Point> points;
    };
    struct Marker {
        int colour = 0;
        double x = 0.0;
        double y = 0.0;
        double radius = 0.0;
    };

    // Appends `emptyCurves` curves without points, as a window appends its own curves first.
    explicit RecordingGraph(int emptyCurves = 1, int clientWidth = 400) : width(clientWidth) {
        for (int i = 0; i < emptyCurves; ++i) {
            AddElement(-1, nullptr, nullptr, 0);
        }
    }

    void SetRange(double a, double b, double c, double d) override {
        // One bad pair rejects the whole call: (0, 10, 5, 5) leaves the x range unchanged too. A
        // NaN bound fails the comparison as well.
        if (a < b && c < d) {
            xFrom = a;
            xTo = b;
            yFrom = c;
            yTo = d;
        }
    }
    void SetXRange(double a, double b) override {
        if (a < b) {
            xFrom = a;
            xTo = b;
        }
    }
    void GetRange(double& a, double& b, double& c, double& d) const override {
        a = xFrom;
        b = xTo;
        c = yFrom;
        d = yTo;
    }
    int AddElement(int colour, const double* xs, const double* ys, int count) override {
        Curve curve;
        curve.id = nextId++;
        curve.colour = colour != -1 ? colour : 0;
        // Appended before the data is checked, so a call without points still uses up an id and
        // leaves an empty curve, although it returns -1. On a default graph such a call makes
        // curve 1, and the next curve gets id 2.
        curves.push_back(curve);
        if (count == 0 || xs == nullptr || ys == nullptr) {
            return -1;
        }
        for (int i = 0; i < count; ++i) {
            curves.back().points.push_back({xs[i], ys[i]});
        }
        return curves.back().id;
    }
    void SetElementData(int id, int count, const double* xs, const double* ys) override {
        Curve* curve = Find(id);
        if (curve == nullptr) {
            return;
        }
        ++dataSettings[id];
        // Points that remain keep their colour and fill; growing from 3 to 5 points gives only the
        // last two the defaults.
        curve->points.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            curve->points[i].x = xs[i];
            curve->points[i].y = ys[i];
        }
    }
    void RemoveElement(short id) override {
        for (auto it = curves.begin(); it != curves.end(); ++it) {
            if (it->id == id) {
                curves.erase(it);
                return;
            }
        }
    }
    void SetPointColours(double from, double to, ColourOfValue colourOf) override {
        if (from > to || curves.empty()) {
            return;
        }
        // Only the first curve is coloured, with both bounds included. On a default graph that is
        // curve 0, which has no points until SetElementData supplies them.
        for (Point& point : curves.front().points) {
            if (from <= point.x && point.x <= to) {
                point.colour = colourOf(point.x);
            }
        }
    }
    void SetAllCurvesFill(int fill) override {
        for (Curve& curve : curves) {
            for (Point& point : curve.points) {
                point.fill = fill;
            }
        }
    }
    void AddMarkerPoint(int colour, double x, double y, double radius) override {
        markers.push_back({colour, x, y, radius});
    }
    void RemoveMarkerPoint(double x, double y) override {
        for (auto it = markers.begin(); it != markers.end(); ++it) {
            // Needs exactly equal coordinates and removes one marker per call, so a duplicate
            // stays.
            if (it->x == x && it->y == y) {
                markers.erase(it);
                return;
            }
        }
    }
    void ClearMarkerPoints() override { markers.clear(); }
    void SetXAxisTitle(const std::string& title) override { xTitle = title; }
    void SetYAxisTitle(const std::string& title) override { yTitle = title; }
    int ClientWidth() const override { return width; }
    GraphForm* ParentForm() override { return &form; }

    // The pointer leads into `curves`, so adding or removing a curve can invalidate it.
    Curve* Find(int id) {
        for (Curve& curve : curves) {
            if (curve.id == id) {
                return &curve;
            }
        }
        return nullptr;
    }
    std::vector<double> Xs(int id) {
        std::vector<double> xs;
        // The id must belong to a curve still in the graph.
        for (const Point& point : Find(id)->points) {
            xs.push_back(point.x);
        }
        return xs;
    }
    std::vector<double> Ys(int id) {
        std::vector<double> ys;
        for (const Point& point : Find(id)->points) {
            ys.push_back(point.y);
        }
        return ys;
    }

    double xFrom = 0.0;
    double xTo = 1.0;
    double yFrom = 0.0;
    double yTo = 1.0;
    int width;
    // Not lowered when a curve is removed, so an old id never comes to mean a newer curve.
    int nextId = 0;
    std::vector<Curve> curves;
    std::vector<Marker> markers;
    std::map<int, int> dataSettings;  // how often each curve's points were set anew
    std::string xTitle;
    std::string yTitle;
    RecordingForm form;
};

}  // namespace sorvanta::testing
