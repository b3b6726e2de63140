#pragma once
// The drawing operations that the graph needs from a window system. The graph keeps the current
// position itself and hands the surface finished lines, so a surface only draws.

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
};

}  // namespace sorvanta
