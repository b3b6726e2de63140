#include "BitmapLayer.h"

#include <algorithm>

#include <wx/brush.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

BitmapLayer::BitmapLayer(int width, int height, GraphColour unused)
    : bitmap(std::max(width, 1), std::max(height, 1)), ground(ToWxColour(unused)) {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(ground));
    dc.Clear();
}

DrawingSurface& BitmapLayer::Surface() {
    if (!drawing) {
        bitmap.SetMask(nullptr);  // what shows is made anew from all that was drawn
        drawing.emplace(bitmap);
    }
    return drawing->surface;
}

void BitmapLayer::Finish() {
    drawing.reset();
#ifdef __WXMSW__
    SplitForRasterOperations();
#else
    bitmap.SetMask(new wxMask(bitmap, ground));
#endif
}

#ifdef __WXMSW__
void BitmapLayer::SplitForRasterOperations() {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    holes = wxBitmap(width, height, bitmap.GetDepth());
    drawn = wxBitmap(width, height, bitmap.GetDepth());
    wxBitmap empty(width, height, 1);
    wxMemoryDC source(bitmap), emptyDc(empty), holesDc(holes), drawnDc(drawn);
    const auto hdc = [](wxMemoryDC& dc) { return static_cast<HDC>(dc.GetHDC()); };
    // Into one bit per pixel: a pixel of the source's background colour becomes 1, any other 0.
    ::SetBkColor(hdc(source), RGB(ground.Red(), ground.Green(), ground.Blue()));
    ::BitBlt(hdc(emptyDc), 0, 0, width, height, hdc(source), 0, 0, SRCCOPY);
    // Out of it: a 1 becomes the target's background colour, a 0 its text colour.
    ::SetBkColor(hdc(holesDc), RGB(255, 255, 255));
    ::SetTextColor(hdc(holesDc), RGB(0, 0, 0));
    ::BitBlt(hdc(holesDc), 0, 0, width, height, hdc(emptyDc), 0, 0, SRCCOPY);
    // The drawn pixels, black where the holes are white: target AND NOT source.
    ::BitBlt(hdc(drawnDc), 0, 0, width, height, hdc(source), 0, 0, SRCCOPY);
    constexpr DWORD kTargetAndNotSource = 0x00220326;
    ::BitBlt(hdc(drawnDc), 0, 0, width, height, hdc(holesDc), 0, 0, kTargetAndNotSource);
}
#endif

void BitmapLayer::ShowOn(wxDC& dc) const {
#ifdef __WXMSW__
    wxMemoryDC source;
    source.SelectObjectAsSource(holes);
    dc.Blit(0, 0, holes.GetWidth(), holes.GetHeight(), &source, 0, 0, wxAND);
    source.SelectObjectAsSource(drawn);
    dc.Blit(0, 0, drawn.GetWidth(), drawn.GetHeight(), &source, 0, 0, wxOR);
#else
    dc.DrawBitmap(bitmap, 0, 0, true);
#endif
}

}  // namespace sorvanta
