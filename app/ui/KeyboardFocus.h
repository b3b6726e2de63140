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

// Makes the control the one that takes the keys that reach its top-level window, without bringing
// that window to the front as the toolkit's SetFocus does. GTK drops every key that reaches a window
// without such a control: one whose control lost the focus while the window was disabled for a
// moment, or a window that is given the keyboard before any of its controls took it. (Windows
// gives such keys to the window itself: nothing to do there.)
void TakesTheKeysOfItsWindow(wxWindow& control);

}  // namespace sorvanta
