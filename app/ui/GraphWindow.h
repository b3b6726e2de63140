#pragma once
// The window part of the graph: a child window that paints a `CBVGraphCtrl` through an off-screen
// bitmap copied to the screen in one step, and that replaces a placeholder control of a form.

#include <wx/bitmap.h>
#include <wx/dc.h>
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
    // A click gives the graph the focus; Tab passes it by.
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // How many curves the graph holds (0 once it is gone).
    int CurveCount() const { return graph ? static_cast<int>(graph->Curves().size()) : 0; }

    // The graph painted at the window's client size, as the window shows it.
    wxBitmap RenderToBitmap();

private:
    // The graph at the window's client size, or white once the graph is gone.
    void PaintOn(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    CBVGraphCtrl* graph;  // null once the graph is gone
};

// Replaces the placeholder control `id` of `parent` by a window of the graph, at the
// placeholder's place and with its id; the placeholder is destroyed. Without a parent or such a
// control: the message "BVGraphCtrl: Can not Create from Static!" and false.
bool CreateFromStatic(CBVGraphCtrl& graph, int id, wxWindow* parent);

}  // namespace sorvanta
