#pragma once
// A drawing surface for tests and benchmarks that sets pixels as the Windows graphics interface
// draws with its pens: a line covers its first pixel and every pixel up to, but not, its last; a
// pen wider than one pixel covers a square of its width around each of them, a dotted or dashed
// one every second of them; a null pen nothing. Rectangles are filled without their right and
// bottom edge, an ellipse as its bounding rectangle, and text is left out (measured as 7 pixels
// per character by 12). Two pictures compare pixel by pixel. It keeps layers: a layer is a picture
// of its own whose pixels that nothing was drawn on let the picture below show.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DrawingSurface.h"

namespace sorvanta::testing {

class RasterSurface : public DrawingSurface {
public:
    RasterSurface(int width, int height, GraphColour ground = Rgb(255, 255, 255))
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, ground) {}

    void FillRect(const PixelRect& rect, GraphColour colour) override {
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, height); ++y) {
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, width); ++x) Set(x, y, colour);
        }
    }
    void SelectPen(int style, int w, GraphColour colour) override {
        penStyle = style;
        penWidth = std::max(w, 1);
        penColour = colour;
    }
    void SelectBrush(GraphColour colour) override { brush = colour; }
    void SelectDefaultBrush() override { brush = Rgb(255, 255, 255); }
    // Bresenham's line from `from` towards `to`, without `to`.
    void DrawLine(PixelPoint from, PixelPoint to) override {
        if (penStyle == kPenNull) return;
        const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
        const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
        int error = dx + dy;
        PixelPoint p = from;
        for (int step = 0; !(p == to); ++step) {
            if (penStyle == kPenSolid || step % 2 == 0) Plot(p);
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                p.x += sx;
            }
            if (twice <= dx) {
                error += dx;
                p.y += sy;
            }
        }
    }
    void DrawEllipse(const PixelRect& bounds) override { FillRect(bounds, brush); }
    void SelectFont(GraphFont) override {}
    void SetTextColour(GraphColour) override {}
    TextSize MeasureText(const std::string& text) override { return {7 * static_cast<int>(text.size()), 12}; }
    void DrawTextRightTop(PixelPoint, const std::string&) override {}

    std::unique_ptr<SurfaceLayer> NewLayer(int w, int h, GraphColour) override;
    bool ShowLayer(SurfaceLayer& layer) override;

    GraphColour Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The pixels where the two pictures differ.
    std::vector<PixelPoint> Differences(const RasterSurface& other) const {
        std::vector<PixelPoint> found;
        for (int y = 0; y < std::min(height, other.height); ++y) {
            for (int x = 0; x < std::min(width, other.width); ++x) {
                if (Pixel(x, y) != other.Pixel(x, y)) found.push_back({x, y});
            }
        }
        return found;
    }

    const int width;
    const int height;
    int layersMade = 0;

private:
    void Set(int x, int y, GraphColour colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<std::size_t>(y) * width + x] = colour;
    }
    void Plot(PixelPoint p) {
        const int first = -(penWidth / 2);
        for (int dy = first; dy < first + penWidth; ++dy) {
            for (int dx = first; dx < first + penWidth; ++dx) Set(p.x + dx, p.y + dy, penColour);
        }
    }

    std::vector<GraphColour> pixels;
    int penStyle = kPenSolid, penWidth = 1;
    GraphColour penColour = 0, brush = Rgb(255, 255, 255);
};

// A picture of its own, on a ground of no colour.
struct RasterLayer : SurfaceLayer {
    RasterLayer(int width, int height) : picture(width, height, kNoColour) {}
    DrawingSurface& Surface() override { return picture; }
    bool Empty(GraphColour, int width, int height) override {
        if (width != picture.width || height != picture.height) return false;
        picture.FillRect({0, 0, picture.width, picture.height}, kNoColour);
        return true;
    }
    RasterSurface picture;
};

inline std::unique_ptr<SurfaceLayer> RasterSurface::NewLayer(int w, int h, GraphColour) {
    ++layersMade;
    return std::make_unique<RasterLayer>(w, h);
}

inline bool RasterSurface::ShowLayer(SurfaceLayer& layer) {
    auto* raster = dynamic_cast<RasterLayer*>(&layer);
    if (raster == nullptr) return false;
    for (int y = 0; y < std::min(height, raster->picture.height); ++y) {
        for (int x = 0; x < std::min(width, raster->picture.width); ++x) {
            if (raster->picture.Pixel(x, y) != kNoColour) Set(x, y, raster->picture.Pixel(x, y));
        }
    }
    return true;
}

}  // namespace sorvanta::testing
