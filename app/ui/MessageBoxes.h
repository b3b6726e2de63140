#pragma once
// The program's message boxes, each over the window that it belongs to: centred on that window, as
// GTK places a box that is given its parent, also under Windows. There the toolkit shows the
// system's task dialog, which opens where the system puts it (under wine a box of the main window
// at the top left corner of the window's inside, a plain message box at the screen's centre): it
// is moved onto its owner's centre before it shows.

#include <wx/string.h>

class wxWindow;

namespace sorvanta {

// Shows a message box as wxMessageBox does (the same style flags and result, but no icon where the
// style names none), centred on the top-level window of `owner`; without one, on the window that
// the toolkit gives a dialog without a parent (the active window, else the main window).
int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* owner);

}  // namespace sorvanta
