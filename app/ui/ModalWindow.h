#pragma once
// A window that the program shows modal without a modal loop of its own (the progress window of a
// wait, which the waiting code drives between its slices): the window system is told that it is
// modal, so that it stays above the windows it belongs to, as a modal dialog does, whatever the
// person clicks.

class wxTopLevelWindow;

namespace sorvanta {

// Declares the shown window modal over its parent window. GTK tells the window manager
// (_NET_WM_STATE_MODAL on a window transient for its parent), which keeps it above the parent and
// the windows the parent belongs to, and takes the program's input for it. Under Windows a window
// stays above the window that owns it (its parent): nothing needs telling there (but see
// AboveOwner for wine).
void DeclareModal(wxTopLevelWindow& window);

}  // namespace sorvanta
