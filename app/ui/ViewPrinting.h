#pragma once
// Printing a graph window: a picture of the window's client area, printed on one page, scaled by
// the printer's resolution against the screen's and then until it fills the printable area in
// its limiting direction.

#include <wx/bitmap.h>
#include <wx/print.h>
#include <wx/window.h>

namespace sorvanta {

// The window's client area as it is shown now; an invalid bitmap when it has no area.
wxBitmap CaptureWindowArea(wxWindow* window);

class ViewPrintout : public wxPrintout {
public:
    explicit ViewPrintout(const wxBitmap& image) : wxPrintout("Sorvanta"), image(image) {}

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override { return page == 1; }
    // Draws the picture at the top-left corner of the page; an empty page without a picture.
    bool OnPrintPage(int page) override;

private:
    wxBitmap image;
};

}  // namespace sorvanta
