#pragma once
// The main window's area of graph windows: it holds the child frames, knows the active one and
// arranges them maximised (the active one fills the area), tiled (stacked one above the other,
// each the full width) or cascaded (overlapping, each offset by a caption's height).

#include <functional>
#include <vector>

#include <wx/panel.h>

#include "TurnSteps.h"

namespace sorvanta {

class CChildFrame;

class GraphArea : public wxPanel {
public:
    enum class Arrangement { Maximised, Tiled, Cascaded };

    explicit GraphArea(wxWindow* parent);

    // Takes a new child frame: it becomes active and is shown maximised.
    void AddChild(CChildFrame* child);
    // Closes a child frame (its document and view go with it): it is hidden and leaves the
    // children at once, and is destroyed in later turns of the event loop. The window left active
    // takes the keyboard focus when the closed one had it.
    void CloseChild(CChildFrame* child);
    void Activate(CChildFrame* child);
    CChildFrame* ActiveChild() const { return active; }
    const std::vector<CChildFrame*>& Children() const { return children; }

    void Tile();
    void Cascade();
    Arrangement CurrentArrangement() const { return arrangement; }

    // Called after the active child or the set of children changed.
    std::function<void()> onChildrenChanged;

private:
    void Arrange();
    // Puts the child over its siblings, where they overlap.
    void BringToFront(CChildFrame* child);

    std::vector<CChildFrame*> children;
    CChildFrame* active = nullptr;
    Arrangement arrangement = Arrangement::Maximised;
    TurnSteps closingSteps;  // the destruction of the windows closed
};

}  // namespace sorvanta
