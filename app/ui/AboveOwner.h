#pragma once
// Keeps a window above the window that owns it, as Windows does, where wine does not: in a prefix
// whose windows no window manager looks after, wine puts the owner on top after a click on one of
// its controls or on its menu bar, and shows the owned window below it when the owner is restored
// (its own stacking, and the X server's, which it does not always bring up to date). A progress
// window would then lie hidden under the maximised main window, its Cancel out of reach.

#include <wx/weakref.h>
#include <wx/window.h>

namespace sorvanta {

class AboveOwner {
public:
    explicit AboveOwner(wxWindow* window) : window(window) {}

    // Puts the window back above its owner where it lies below it, and under wine, for a moment
    // after any input while the owner or the window is the one in use, also on the X server's
    // screen. The waits call it at each of their ticks.
    void Keep();

private:
    wxWeakRef<wxWindow> window;
};

}  // namespace sorvanta
