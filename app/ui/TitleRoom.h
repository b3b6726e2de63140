#pragma once
// The room that a window's title takes in the caption that the window system draws over it. A
// dialog fitted to its controls alone can be narrower than its title, which the system then cuts
// ("About ... rvanta" under Windows).

#include <wx/font.h>
#include <wx/toplevel.h>

namespace sorvanta {

// The font in which the window system draws captions, as near as the program can know it (under
// GTK the window manager draws them: the toolkit's font in bold).
wxFont CaptionFont();
// Widens the window to the width that its title needs in the caption (the text in the caption's
// font, the caption's buttons and icon, and the frame), when it is narrower; the caller centres it
// once it has its size.
void WidenToTitle(wxTopLevelWindow& window);

}  // namespace sorvanta
