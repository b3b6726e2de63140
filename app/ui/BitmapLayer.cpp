#include "BitmapLayer.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/image.h>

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
    wxImage pixels = bitmap.ConvertToImage();
    wxImage clear(pixels.GetWidth(), pixels.GetHeight());
    unsigned char* colour = pixels.GetData();
    unsigned char* hole = clear.GetData();
    const std::size_t count = static_cast<std::size_t>(pixels.GetWidth()) * pixels.GetHeight();
    for (std::size_t i = 0; i < count; ++i, colour += 3, hole += 3) {
        const bool empty = colour[0] == ground.Red() && colour[1] == ground.Green() && colour[2] == ground.Blue();
        std::fill(hole, hole + 3, empty ? 255 : 0);
        if (empty) std::fill(colour, colour + 3, 0);
    }
    holes = wxBitmap(clear, bitmap.GetDepth());
    drawn = wxBitmap(pixels, bitmap.GetDepth());
#else
    bitmap.SetMask(new wxMask(bitmap, ground));
#endif
}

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
