#pragma once
// The keyboard's way through the controls of a window that is no top-level window of its own (a
// graph window's view): Tab, Shift+Tab and Enter go round within it, as they do within a dialog,
// and never on into another graph window.

#include <wx/window.h>

namespace sorvanta {

// The first control within the window, in the order of Tab, that keys may focus now; null when
// none may.
wxWindow* FirstKeyboardControl(wxWindow* window);

// Moves the keyboard focus from the control that has it to the next control within the window
// that keys may focus (the one before it when not `forward`), from the last round to the first.
// False, with nothing moved, when no control of the window may take the focus.
bool MoveFocusWithin(wxWindow* window, bool forward);

}  // namespace sorvanta
