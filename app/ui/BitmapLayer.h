#pragma once
// The layers of the graph's wx drawing surface: a bitmap of the layer's pixels that shows over a
// paint where something was drawn into it. Under GTK the bitmap has an alpha channel, transparent
// where nothing was drawn: a mask made from a colour that nothing is drawn in (what Windows needs,
// below) converted the whole bitmap at each layer drawn, and took 45-60 ms the first time.
// It is drawn through a memory context made when drawing starts and let go when it ends: a bitmap
// held by one context cannot be shown through another.
// A layer is emptied for any size of the window that it holds: under wine the first paint at a
// new size took 80-150 ms in new bitmaps, whose memory the system hands over page by page.

#include <optional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "WxDrawingSurface.h"

namespace sorvanta {

class BitmapLayer : public SurfaceLayer {
public:
    BitmapLayer(int width, int height, GraphColour unused);

    DrawingSurface& Surface() override;
    void Finish() override;
    bool Empty(GraphColour unused, int width, int height) override;

    bool BeingDrawn() const { return drawing.has_value(); }
    // Shows the pixels that were drawn at the context's origin.
    void ShowOn(wxDC& dc) const;

private:
    struct Drawing {
        explicit Drawing(wxBitmap& bitmap) : dc(bitmap), surface(dc) {}
        wxMemoryDC dc;
        WxDrawingSurface surface;
    };

    void Clear();

    wxBitmap bitmap;
    wxSize used;  // the size of the surface it was last emptied for; the bitmap may be larger
    wxColour ground;  // where nothing was drawn (Windows)
    std::optional<Drawing> drawing;
#ifdef __WXMSW__
    // Windows' masked copy is slow where the system draws in software (wine: some 50 ms a paint).
    // Two raster operations take a few milliseconds: the paint is cleared where the layer has
    // pixels (white elsewhere in `holes`, ANDed), then they are ORed in (`drawn`, black elsewhere).
    // All three bitmaps are kept in memory of the program's own, 32 bits a pixel, in which the
    // two are made from the layer's pixels directly.
    void SplitForRasterOperations();
    wxBitmap holes;
    wxBitmap drawn;
#endif
};

}  // namespace sorvanta
