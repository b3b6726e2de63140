#include "BitmapLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <wx/brush.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#else
#include <wx/graphics.h>
#endif

namespace sorvanta {

namespace {

#ifdef __WXMSW__
// Bitmaps of an explicit depth of 24 bits or more are made in the program's memory (device
// independent), where their pixels can be read and written.
constexpr int kLayerDepth = 32;

// The pixels of such a bitmap, once the system has drawn all that it was asked to.
std::uint32_t* PixelsOf(const wxBitmap& bitmap) {
    ::GdiFlush();
    DIBSECTION section{};
    if (::GetObject(static_cast<HBITMAP>(bitmap.GetHBITMAP()), sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBitsPixel != 32) {
        return nullptr;
    }
    return static_cast<std::uint32_t*>(section.dsBm.bmBits);
}
#else
// With an alpha channel: transparent where nothing was drawn.
constexpr int kLayerDepth = 32;
#endif

}  // namespace

BitmapLayer::BitmapLayer(int width, int height, GraphColour unused)
    : bitmap(std::max(width, 1), std::max(height, 1), kLayerDepth), used(width, height), ground(ToWxColour(unused)) {
#ifdef __WXMSW__
    holes = wxBitmap(bitmap.GetWidth(), bitmap.GetHeight(), kLayerDepth);
    drawn = wxBitmap(bitmap.GetWidth(), bitmap.GetHeight(), kLayerDepth);
#endif
    Clear();
}

void BitmapLayer::Clear() {
    wxMemoryDC dc(bitmap);
#ifdef __WXMSW__
    dc.SetBackground(wxBrush(ground));
    dc.Clear();
#else
    dc.GetGraphicsContext()->ClearRectangle(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
#endif
}

DrawingSurface& BitmapLayer::Surface() {
    if (!drawing) drawing.emplace(bitmap);
    return drawing->surface;
}

void BitmapLayer::Finish() {
    drawing.reset();
#ifdef __WXMSW__
    SplitForRasterOperations();
#endif
}

bool BitmapLayer::Empty(GraphColour unused, int width, int height) {
    if (drawing || width > bitmap.GetWidth() || height > bitmap.GetHeight()) return false;
    used = wxSize(width, height);
    ground = ToWxColour(unused);
    Clear();
    return true;
}

#ifdef __WXMSW__
void BitmapLayer::SplitForRasterOperations() {
    const std::uint32_t* pixels = PixelsOf(bitmap);
    std::uint32_t* holePixels = PixelsOf(holes);
    std::uint32_t* drawnPixels = PixelsOf(drawn);
    wxCHECK_RET(pixels != nullptr && holePixels != nullptr && drawnPixels != nullptr,
                "a layer's bitmaps are kept in the program's memory, 32 bits a pixel");
    const std::uint32_t empty = (std::uint32_t{ground.Red()} << 16) | (std::uint32_t{ground.Green()} << 8) | ground.Blue();
    // The three have the same size and rows: pixel for pixel alike.
    const std::size_t count = static_cast<std::size_t>(bitmap.GetWidth()) * static_cast<std::size_t>(bitmap.GetHeight());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = pixels[i] & 0xFFFFFF;
        holePixels[i] = pixel == empty ? 0xFFFFFF : 0;
        drawnPixels[i] = pixel == empty ? 0 : pixel;
    }
}
#endif

void BitmapLayer::ShowOn(wxDC& dc) const {
#ifdef __WXMSW__
    wxMemoryDC source;
    source.SelectObjectAsSource(holes);
    dc.Blit(0, 0, used.x, used.y, &source, 0, 0, wxAND);
    source.SelectObjectAsSource(drawn);
    dc.Blit(0, 0, used.x, used.y, &source, 0, 0, wxOR);
#else
    dc.DrawBitmap(bitmap, 0, 0);
#endif
}

}  // namespace sorvanta
