#pragma once
// The drawing operations that the graph needs from a window system. The graph keeps the current
// position itself and hands the surface finished lines, so a surface only draws.

#include <memory>
#include <string>

#include "GraphElement.h"

namespace sorvanta {

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint& o) const { return x == o.x && y == o.y; }
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PixelRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct TextSize {
    int width = 0;
    int height = 0;
};

// Fonts the graph selects: the surface's own default font (used to measure the layout), the
// label font, and the label font turned by 90 degrees to read upward.
enum class GraphFont { Default, Label, LabelTurned };

class DrawingSurface;

// Pixels that a surface keeps from one paint to the next: drawn once, then shown in later paints
// over what lies below them, where something was drawn into them; elsewhere what lies below shows.
class SurfaceLayer {
public:
    virtual ~SurfaceLayer() = default;
    // Where what goes into the layer is drawn, in the coordinates of the surface that made it.
    virtual DrawingSurface& Surface() = 0;
    // What was drawn since the last call becomes part of what the layer shows.
    virtual void Finish() {}
    // Empties the layer to be drawn anew at a surface of this size, into which nothing will be drawn
    // in `unusedColour`; false where it cannot be (a new layer is made then). Emptied, a layer costs
    // less than a new one.
    virtual bool Empty(GraphColour unusedColour, int width, int height) {
        (void)unusedColour, (void)width, (void)height;
        return false;
    }
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void FillRect(const PixelRect& rect, GraphColour colour) = 0;
    // Selects a pen (width 0 draws one pixel wide) and a solid brush for what follows.
    virtual void SelectPen(int penStyle, int width, GraphColour colour) = 0;
    virtual void SelectBrush(GraphColour colour) = 0;
    // Selects the brush that the surface starts with (a white solid brush).
    virtual void SelectDefaultBrush() = 0;
    virtual void DrawLine(PixelPoint from, PixelPoint to) = 0;
    // An ellipse inside the rectangle: outline with the pen, inside with the brush.
    virtual void DrawEllipse(const PixelRect& bounds) = 0;

    virtual void SelectFont(GraphFont font) = 0;
    virtual void SetTextColour(GraphColour colour) = 0;
    // The size of the text in the selected font (unturned).
    virtual TextSize MeasureText(const std::string& text) = 0;
    // Draws the text with `at` as its right end and its top, in the text's own direction: with
    // the turned font the text reads upward and occupies x .. x + height, y .. y + width.
    virtual void DrawTextRightTop(PixelPoint at, const std::string& text) = 0;

    // A layer of the surface's size with nothing drawn in it yet, into which nothing will be drawn
    // in `unusedColour`; null from a surface that keeps none.
    virtual std::unique_ptr<SurfaceLayer> NewLayer(int width, int height, GraphColour unusedColour) {
        (void)width, (void)height, (void)unusedColour;
        return nullptr;
    }
    // Shows the layer's pixels at the surface's origin; false, showing nothing, for a layer that
    // another kind of surface made.
    virtual bool ShowLayer(SurfaceLayer& layer) {
        (void)layer;
        return false;
    }
};

}  // namespace sorvanta
