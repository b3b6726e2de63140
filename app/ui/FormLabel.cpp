/*
 * Finds how far a line of text is really drawn by painting it black on white and looking for ink
 * past the font's measured width. Under Windows the label's best size grows to that figure.
 */
#include "FormLabel.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace sorvanta {

#ifdef __WXMSW__
wxSize FormLabel::DoGetBestClientSize() const {
    wxSize size = wxStaticText::DoGetBestClientSize();
    size.x = std::max(size.x, DrawnTextWidth(GetLabelText(), GetFont()));
    return size;
}
#endif

int DrawnTextWidth(const wxString& text, const wxFont& font) {
    wxMemoryDC dc;
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    if (extent.x <= 0 || extent.y <= 0) return std::max(extent.x, 0);
    // A glyph reaches past the measured width by a part of its height at most (an italic's slant).
    wxBitmap sheet(extent.x + extent.y, extent.y);
    dc.SelectObject(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, 0, 0);
    // The bitmap must leave the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = sheet.ConvertToImage();
    // Scanned from the right, the first column with ink is the outermost: measured 40 wide and 12
    // high, columns 51 down to 40 are tried, and ink in 41 gives 42.
    for (int x = drawn.GetWidth() - 1; x >= extent.x; --x) {
        for (int y = 0; y < drawn.GetHeight(); ++y) {
            if (drawn.GetRed(x, y) != 255 || drawn.GetGreen(x, y) != 255 || drawn.GetBlue(x, y) != 255) return x + 1;
        }
    }
    return extent.x;
}

}  // namespace sorvanta
