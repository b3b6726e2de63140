#include "GraphArea.h"

#include <algorithm>

#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include "ChildFrame.h"

namespace sorvanta {

namespace {
constexpr int kCascadeStep = 24;
}

GraphArea::GraphArea(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN) {
    SetBackgroundColour(wxColour(128, 128, 128));  // the work space behind the graph windows
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Arrange(); });
}

void GraphArea::AddChild(CChildFrame* child) {
    children.push_back(child);
    arrangement = Arrangement::Maximised;  // a graph window always opens maximised
    Activate(child);
}

void GraphArea::CloseChild(CChildFrame* child) {
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) {
        return;
    }
    children.erase(it);
    if (active == child) {
        active = children.empty() ? nullptr : children.back();
    }
    // Destroyed at once, a graph window held the program for over 100 ms under Windows on a busy
    // machine, time in which it answered nothing: its many controls go one by one. It leaves the
    // screen now, and goes in two later turns, its view first (which refers to its document).
    child->HideForClosing();
    if (active) active->ShowActive(true);
    Arrange();
    // The keys go to the window left active. The focus that the window closed had is gone with it
    // (or, under Windows, stays on its hidden control, which would take the keys).
    if (active) active->TakeFocus();
    if (onChildrenChanged) onChildrenChanged();
    const wxWeakRef<CChildFrame> closing(child);
    closingSteps.Add([closing] {
        if (closing) closing->DestroyView();
    });
    closingSteps.Add([closing] {
        if (closing) closing->Destroy();
    });
}

void GraphArea::Activate(CChildFrame* child) {
    // Every focus change within a window comes here. Only a change of the active window arranges
    // them again: an arrangement draws every control of every window anew, which under Windows
    // held the program for over 100 ms at each Tab on a busy machine.
    if (child == active || std::find(children.begin(), children.end(), child) == children.end()) {
        return;
    }
    for (CChildFrame* c : children) c->ShowActive(c == child);
    active = child;
    Arrange();
    if (onChildrenChanged) onChildrenChanged();
}

void GraphArea::Tile() {
    arrangement = Arrangement::Tiled;
    Arrange();
}

void GraphArea::Cascade() {
    arrangement = Arrangement::Cascaded;
    Arrange();
}

void GraphArea::BringToFront(CChildFrame* child) {
#ifdef __WXGTK__
    // GTK draws the children of a window in the order in which they were put in it, whatever the
    // stacking of their windows (which Raise changes): the child is put in again, last, by way of
    // a parent of a moment.
    if (GetChildren().GetLast()->GetData() == child) return;
    // Taken out, the child loses the keyboard focus: the keys would go nowhere, and the next
    // control to take the focus could be another window's, making that window the active one.
    wxWindow* focus = wxWindow::FindFocus();
    const bool focusInside = focus && child->IsDescendant(focus);
    wxPanel passing(this);
    child->Reparent(&passing);
    child->Reparent(this);
    // The toolkit shows a window put in again only when next idle; till then its controls are not
    // made, and a key sent to the one with the focus is lost.
    child->GTKShowFromOnIdle();
    if (focusInside) focus->SetFocus();
#else
    child->Raise();
#endif
}

void GraphArea::Arrange() {
    // Overlapping windows show the active one on top (this first: a child put in again under GTK
    // has lost its place).
    if (arrangement == Arrangement::Cascaded && active) BringToFront(active);
    const wxSize area = GetClientSize();
    const int n = static_cast<int>(children.size());
    struct Place {
        wxRect rect;
        bool shown;
    };
    std::vector<Place> places;
    for (int i = 0; i < n; ++i) {
        switch (arrangement) {
            case Arrangement::Maximised:
                places.push_back({wxRect(0, 0, area.x, area.y), children[i] == active});
                break;
            case Arrangement::Tiled: {
                const int top = area.y * i / n;
                places.push_back({wxRect(0, top, area.x, area.y * (i + 1) / n - top), true});
                break;
            }
            case Arrangement::Cascaded: {
                const int offset = kCascadeStep * i;
                const int shrink = kCascadeStep * (n - 1);
                places.push_back({wxRect(offset, offset, std::max(area.x - shrink, 1), std::max(area.y - shrink, 1)), true});
                break;
            }
        }
    }
    // Windows that stay where they are are not touched: arranged, every control of every window
    // is drawn anew (a window activated in place took over 100 ms under wine on a busy machine).
    bool moves = arrangement == Arrangement::Cascaded;  // one put on top may have lost its place
    for (int i = 0; i < n; ++i) {
        moves = moves || children[i]->GetRect() != places[i].rect || children[i]->IsShown() != places[i].shown;
    }
    if (!moves) return;
    // The windows are drawn once they all stand where they go: under Windows each move drew them.
    wxWindowUpdateLocker drawnOnceArranged(this);
    for (int i = 0; i < n; ++i) {
        children[i]->SetSize(places[i].rect);
        children[i]->Show(places[i].shown);
    }
}

}  // namespace sorvanta
