#pragma once
// The window part of the graph: a child window that paints a `CBVGraphCtrl` through an off-screen
// bitmap copied to the screen in one step, and that replaces a placeholder control of a form.
//
// A paint gives the curves kept drawn between paints (the overlays) a few tens of milliseconds
// where they are drawn anew (other ranges, another size): a hundred of them took up to half a
// second, in which the program answered nothing. The rest are drawn by the paints that follow, a
// moment apart, in which what came meanwhile is answered.

#include <chrono>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "BVGraphCtrl.h"

namespace sorvanta {

// The ground of the program's graphs: the colour of the dialogs and forms they stand in.
constexpr GraphColour kGraphBackground = Rgb(236, 233, 216);

class GraphWindow : public wxWindow, public GraphWindowPart {
public:
    GraphWindow(CBVGraphCtrl& graph, wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                long style);
    ~GraphWindow() override;

    PixelRect ClientRect() const override;
    void Invalidate() override;
    void ForgetGraph() override { graph = nullptr; }
    // The graph that the window shows; null once it is gone.
    const CBVGraphCtrl* Graph() const { return graph; }
    // A click gives the graph the focus; Tab passes it by.
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The graph painted at the window's client size, as the window shows it once whole.
    wxBitmap RenderToBitmap();
    // Paints the graph whole on the screen now (what is taken from the screen must show it all).
    void PaintWholeNow();
    // What a paint may spend on the kept curves that it draws anew, from its start; it draws one
    // of them at least.
    void SetKeptCurvesBudget(std::chrono::milliseconds budget) { keptCurvesBudget = budget; }
    // Whether the screen shows the graph whole: it was painted, and its last paint left no curves for
    // a later one.
    bool ShownWhole() const { return !screenLacksCurves; }

private:
    // The graph at the window's client size, or white once the graph is gone; with a budget for
    // the kept curves drawn anew.
    void PaintOn(wxDC& dc, bool budgeted);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    CBVGraphCtrl* graph;  // null once the graph is gone
    std::chrono::milliseconds keptCurvesBudget;
    wxTimer moreToPaint;  // the next paint of a graph that a paint left unfinished
    bool paintWhole = false;  // the next paint has no budget (PaintWholeNow)
    bool screenLacksCurves = true;  // the screen lacks curves: not painted yet, or its last paint left some out
};

// Replaces the placeholder control `id` of `parent` by a window of the graph, at the
// placeholder's place and with its id; the placeholder is destroyed. Without a parent or such a
// control: the message "BVGraphCtrl: Can not Create from Static!" and false.
bool CreateFromStatic(CBVGraphCtrl& graph, int id, wxWindow* parent);

}  // namespace sorvanta
