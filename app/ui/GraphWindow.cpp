/*
 * Paints a graph into its window in instalments: a paint works under a time budget, and when the
 * graph reports curves left over, a one-shot timer invalidates the window so that the next paint
 * goes on. Painting whole, for the screen or a bitmap, lifts the budget. Window and graph each
 * hold a pointer to the other, which either must clear when it goes first.
 */
#include "GraphWindow.h"

#include <chrono>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "MessageBoxes.h"
#include "MessageTexts.h"
#include "WxDrawingSurface.h"

namespace sorvanta {

namespace {
// The pause before a paint that goes on where the last one stopped: what came meanwhile first.
constexpr int kMorePaintPauseMs = 10;
}  // namespace

GraphWindow::GraphWindow(CBVGraphCtrl& g, wxWindow* parent, wxWindowID id, const wxPoint& position,
                         const wxSize& size, long style)
    : wxWindow(parent, id, position, size, style | wxFULL_REPAINT_ON_RESIZE),
      graph(&g),
      keptCurvesBudget(kKeptCurvesPaintTime),
      moreToPaint(this) {
    // The paint procedure covers every pixel: nothing is erased before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    graph->AttachWindowPart(this);
    Bind(wxEVT_PAINT, &GraphWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &GraphWindow::OnSize, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Refresh(false); }, moreToPaint.GetId());
}

GraphWindow::~GraphWindow() {
    // Another window may have been attached to the graph since; its link must stay.
    if (graph && graph->WindowPart() == this) {
        graph->AttachWindowPart(nullptr);
    }
}

PixelRect GraphWindow::ClientRect() const {
    const wxSize size = GetClientSize();
    return {0, 0, size.x, size.y};
}

void GraphWindow::Invalidate() { Refresh(false); }

void GraphWindow::PaintOn(wxDC& dc, bool budgeted) {
    if (graph) {
        WxDrawingSurface surface(dc);
        graph->Paint(surface, ClientRect(), budgeted ? TimeBudget(keptCurvesBudget) : nullptr);
    } else {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
}

wxBitmap GraphWindow::RenderToBitmap() {
    const wxSize size = GetClientSize();
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    {
        // The inner scope ends the DC, which releases the bitmap before it is returned.
        wxMemoryDC memory(bitmap);
        PaintOn(memory, false);
    }
    return bitmap;
}

void GraphWindow::PaintWholeNow() {
    // The flag is cleared by the paint itself, so it waits if Update brings none, as for a hidden
    // window.
    paintWhole = true;
    Refresh(false);
    Update();
}

void GraphWindow::OnPaint(wxPaintEvent&) {
    // The toolkit's shared buffer, kept between paints: a spectrum's repaint allocates no bitmap.
    wxBufferedPaintDC window(this);
    PaintOn(window, !paintWhole);
    paintWhole = false;
    screenLacksCurves = graph && graph->PaintUnfinished();
    if (!screenLacksCurves) {
        // A timer already running is left alone: starting it again at each paint would keep
        // putting off the remaining curves.
        moreToPaint.Stop();
    } else if (!moreToPaint.IsRunning()) {
        moreToPaint.StartOnce(kMorePaintPauseMs);
    }
}

void GraphWindow::OnSize(wxSizeEvent& event) {
    Refresh(false);
    event.Skip();
}

bool CreateFromStatic(CBVGraphCtrl& graph, int id, wxWindow* parent) {
    wxWindow* placeholder = parent ? parent->FindWindow(id) : nullptr;
    // FindWindow also searches deeper levels, so a match that isn't a direct child is refused.
    if (placeholder == nullptr || placeholder->GetParent() != parent) {
        ShowMessage(kTextGraphFromStaticFailed, kCaptionError, wxOK, nullptr);
        return false;
    }
    // Place and visibility are read before Destroy, after which the placeholder can't be asked.
    const wxRect rect = placeholder->GetRect();
    const bool shown = placeholder->IsShown();
    placeholder->Destroy();
    auto* window = new GraphWindow(graph, parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE);
    window->Show(shown);
    return true;
}

}  // namespace sorvanta
