#pragma once
// The application's x/y plot: two lists of elements (curves, drawn in list order, and marker
// sets, drawn after them), the visible axis ranges and a fixed paint procedure that lays out
// the plot area from the label sizes and draws background, grid, curves, markers, frame, tick
// labels and axis titles onto a drawing surface. It needs no window system: a window part
// (the wx control in the program) paints it and tells it its client area.
//
// Only the user-interface thread touches a graph. No data operation repaints: callers call
// Invalidate() after changing it.
//
// The curves at the end of the list whose points their owners keep unchanged (the overlays) are
// kept drawn in a layer of the surface between paints (`CurveLayer`): a new spectrum repaints
// the graph at a cost that does not grow with them. Where they must be drawn anew (other ranges,
// another size), a paint may be given a budget for them and leave the rest to the paints after.
//
// The mode handlers and the calibration table draw into it through `GraphTarget`.

#include <list>
#include <memory>
#include <string>

#include "CurveLayer.h"
#include "DrawingSurface.h"
#include "GraphElement.h"
#include "GraphTarget.h"

namespace sorvanta {

// What the graph asks of the window that shows it.
class GraphWindowPart {
public:
    virtual ~GraphWindowPart() = default;
    virtual PixelRect ClientRect() const = 0;
    virtual void Invalidate() = 0;
    // The graph is going away (it may die before its window): the window forgets it.
    virtual void ForgetGraph() = 0;
};

class CBVGraphCtrl : public GraphTarget {
public:
    CBVGraphCtrl();
    ~CBVGraphCtrl() override;
    CBVGraphCtrl(const CBVGraphCtrl&) = delete;
    CBVGraphCtrl& operator=(const CBVGraphCtrl&) = delete;

    // --- ranges ---
    // Store the ranges only when every end is finite and every "from" lies below its "to". Any
    // such range draws, also one whose span exceeds the largest double.
    void SetRange(double xFrom, double xTo, double yFrom, double yTo) override;
    void SetXRange(double xFrom, double xTo) override;
    void GetRange(double& xFrom, double& xTo, double& yFrom, double& yTo) const override;
    double XFrom() const { return xFrom; }
    double XTo() const { return xTo; }
    double YFrom() const { return yFrom; }
    double YTo() const { return yTo; }

    // --- curves ---
    // Appends a curve with the next id (and the colour as its line colour unless it is -1); with
    // points it answers the id, with a count of 0 or a null array -1 (the curve stays, empty).
    int AddElement(GraphColour colour, const double* xs, const double* ys, int count) override;
    // Appends an empty curve with the next id and answers it (what the views do to reserve
    // the positions of their own curves).
    CGraphElement& AppendEmptyElement();
    // Brings the first curve with this id to `count` points (appending points at the origin or
    // dropping points from the end) and overwrites their x and y. The bounding box stays. A
    // negative count counts as 0; null arrays with points change nothing.
    void SetElementData(int id, int count, const double* xs, const double* ys) override;
    // The same two for x and y that their owner keeps unchanged: shown without a copy.
    int AddSharedElement(GraphColour colour, std::shared_ptr<const double> xs, std::shared_ptr<const double> ys,
                         int count, std::shared_ptr<const CurveIndex> madeAhead = nullptr) override;
    void SetSharedElementData(int id, int count, std::shared_ptr<const double> xs, std::shared_ptr<const double> ys,
                              std::shared_ptr<const CurveIndex> madeAhead = nullptr) override;
    // Deletes the first curve whose id equals the id (compared as the 16-bit value it is given).
    void RemoveElement(short id) override;
    // Makes the curve at `position` a grey line across the visible range: vertical at x = value
    // when `vertical` is nonzero, else horizontal at y = value.
    void SetLineElement(int position, int vertical, double value);
    // Colours the points of the curve at position 0 whose x lies in [from, to].
    void SetPointColours(double from, double to, ColourOfValue colourOf) override;
    // Sets the band-fill flag of every point of every curve (the visible-spectrum band).
    void SetAllCurvesFill(int fill) override;
    CGraphElement* ElementAt(int position);
    CGraphElement* FindElement(int id);
    const CurveList& Curves() const { return curves; }

    // --- markers ---
    // Appends a point to the last marker set, made (with this colour and radius) when there is none.
    void AddMarkerPoint(GraphColour colour, double x, double y, double radius) override;
    // Removes the first point at exactly (x, y) from the last marker set, then recomputes its box.
    void RemoveMarkerPoint(double x, double y) override;
    void ClearMarkerPoints() override;
    const std::list<std::unique_ptr<CGraphElement>>& MarkerSets() const { return markerSets; }

    // --- painting and mapping ---
    // The whole paint procedure onto `surface` for a client area of `client`. With a budget, the
    // curves kept drawn between paints that it leaves out are drawn at the paints after.
    void Paint(DrawingSurface& surface, const PixelRect& client, CurveBudget keptCurvesBudget = nullptr);
    // Whether the last paint left curves out that the next paint draws (or some of them).
    bool PaintUnfinished() const { return paintUnfinished; }
    // Turns a client pixel inside the last paint's plot rectangle (borders included) into data
    // values: true with x and y replaced; otherwise false with both untouched.
    bool PixelToValue(double& x, double& y) const;
    // The pixel of a data point in the last paint's mapping, and its column and row alone.
    PixelPoint ValueToPixel(double x, double y) const;
    int PixelX(double x) const;
    int PixelY(double y) const;
    const PixelRect& PlotRect() const { return plot; }
    const PixelRect& WindowRect() const { return window; }

    // --- window part ---
    // Shows the graph in this window; a window that showed it before forgets it.
    void AttachWindowPart(GraphWindowPart* part);
    GraphWindowPart* WindowPart() const { return windowPart; }
    // The client area of the window that shows the graph; empty without one.
    PixelRect ClientRect() const;
    // Asks the window to repaint the graph; nothing without a window.
    void Invalidate();
    // The width of that client area.
    int ClientWidth() const override { return ClientRect().Width(); }

    // --- the handlers' view of the graph ---
    void SetXAxisTitle(const std::string& title) override { xAxisTitle = title; }
    void SetYAxisTitle(const std::string& title) override { yAxisTitle = title; }
    // The form that holds the graph (the concentration window shows its result there).
    void SetParentForm(GraphForm* holder) { parentForm = holder; }
    GraphForm* ParentForm() override { return parentForm; }

    // Fields that callers set directly.
    GraphColour textColour = 0;
    GraphColour backgroundColour = Rgb(236, 233, 216);
    GraphColour frameColour = Rgb(0, 150, 0);
    bool showGrid = true;
    bool showLabels = false;
    double xLabelDivisor = 1.0;
    double yLabelDivisor = 1.0;
    short xDivisions = 8;
    short yDivisions = 5;
    std::string xAxisTitle;
    std::string yAxisTitle;
    std::string xLabelFormat = "%g";
    std::string yLabelFormat = "%g";

protected:
    virtual void DrawCurves(DrawingSurface& surface, const PixelRect& client);
    virtual void DrawMarkers(DrawingSurface& surface, const PixelRect& client);

private:
    // AddElement's and SetElementData's rules, for x and y copied or shared (with an index made
    // ahead, or null).
    template <class Values>
    int AddCurve(GraphColour colour, Values xs, Values ys, int count, std::shared_ptr<const CurveIndex> madeAhead);
    template <class Values>
    void SetCurveData(int id, int count, Values xs, Values ys, std::shared_ptr<const CurveIndex> madeAhead);
    void Layout(DrawingSurface& surface, const PixelRect& client);
    void DrawGrid(DrawingSurface& surface);
    void DrawFrame(DrawingSurface& surface);
    void DrawLabels(DrawingSurface& surface);
    // The first of the curves at the end of the list whose points their owners keep unchanged:
    // they are shown from a layer that outlives the paint.
    CurveList::const_iterator FirstKeptCurve() const;
    void DrawCurve(CurveList::const_iterator curve, DrawingSurface& surface) const;
    // Whether the point lies within both visible ranges, ends included.
    bool InRange(const CElementPoint& p) const;

    double yFrom = 0.0, yTo = 1.0, xFrom = 0.0, xTo = 1.0;
    double yPerPixel = 0.0, xPerPixel = 0.0;
    PixelRect window;
    PixelRect plot;
    int nextId = 0;
    CurveList curves;
    std::list<std::unique_ptr<CGraphElement>> markerSets;
    CurveLayer keptCurves;
    CurveBudget keptBudget;  // during a paint
    bool paintUnfinished = false;
    GraphWindowPart* windowPart = nullptr;
    GraphForm* parentForm = nullptr;
};

// A tick label: the value formatted with a printf format for one double, always with '.' as
// the decimal point, at most 199 characters.
std::string FormatGraphLabel(double value, const std::string& format);

// trunc(value) as a pixel offset; values beyond +-2^28 pixels (and infinities) saturate there, so
// that adding a window position cannot overflow; NaN gives 0.
int TruncToPixel(double value);

}  // namespace sorvanta
