#pragma once
// What the mode handlers and the calibration table need of the x/y plot they draw into: ranges,
// curves by identifier, point colours of the spectrum curve, markers, axis titles and the plot's
// width. The program's graph control implements it; tests record what is drawn.
//
// Colours are 0x00BBGGRR values; -1 means none. Curves are identified by the id that the graph
// gave them; the owner of a graph appends the spectrum curve first, so it has id 0.

#include <memory>
#include <string>

namespace sorvanta {

// The graph's index of a curve's points, by which it draws them (made by the graph library).
class CurveIndex;

// A colour function over an x value (nanometres or terahertz).
using ColourOfValue = int (*)(double x);

// The form that holds a graph: the concentration window shows its result in one of its items.
class GraphForm {
public:
    virtual ~GraphForm() = default;
    virtual void SetItemText(int itemId, const std::string& text) = 0;
};

class GraphTarget {
public:
    virtual ~GraphTarget() = default;

    // Both setters store only when from < to (on both axes for `SetRange`).
    virtual void SetRange(double xFrom, double xTo, double yFrom, double yTo) = 0;
    virtual void SetXRange(double xFrom, double xTo) = 0;
    virtual void GetRange(double& xFrom, double& xTo, double& yFrom, double& yTo) const = 0;

    // Appends a curve in `colour` (-1: the default) with `count` points; its id, or -1 when it
    // got no points (the curve is appended all the same).
    virtual int AddElement(int colour, const double* xs, const double* ys, int count) = 0;
    // Brings the curve `id` to `count` points and overwrites their x and y; an unknown id does
    // nothing.
    virtual void SetElementData(int id, int count, const double* xs, const double* ys) = 0;
    // The same two for x and y that their owner never changes (an overlay's): the graph may show
    // them without a copy, holding on to them while it does, and use an index of them made ahead
    // (on the thread that read them; null when there is none). These copy them.
    virtual int AddSharedElement(int colour, std::shared_ptr<const double> xs, std::shared_ptr<const double> ys,
                                 int count, std::shared_ptr<const CurveIndex> madeAhead = nullptr) {
        (void)madeAhead;
        return AddElement(colour, xs.get(), ys.get(), count);
    }
    virtual void SetSharedElementData(int id, int count, std::shared_ptr<const double> xs,
                                      std::shared_ptr<const double> ys,
                                      std::shared_ptr<const CurveIndex> madeAhead = nullptr) {
        (void)madeAhead;
        SetElementData(id, count, xs.get(), ys.get());
    }
    virtual void RemoveElement(short id) = 0;
    // Colours the points of the spectrum curve whose x lies in [from, to].
    virtual void SetPointColours(double from, double to, ColourOfValue colourOf) = 0;
    // Sets the band-fill flag of every point of every curve: the area under a coloured segment
    // is filled with its colour.
    virtual void SetAllCurvesFill(int fill) = 0;

    virtual void AddMarkerPoint(int colour, double x, double y, double radius) = 0;
    // Removes the first marker at exactly (x, y).
    virtual void RemoveMarkerPoint(double x, double y) = 0;
    virtual void ClearMarkerPoints() = 0;

    virtual void SetXAxisTitle(const std::string& title) = 0;
    virtual void SetYAxisTitle(const std::string& title) = 0;

    // The plot window's client width in pixels.
    virtual int ClientWidth() const = 0;
    // The form that holds the graph, when there is one.
    virtual GraphForm* ParentForm() { return nullptr; }
};

}  // namespace sorvanta
