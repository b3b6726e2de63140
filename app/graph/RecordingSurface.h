#pragma once
// A drawing surface for tests: it keeps every line, ellipse and text with the pen, brush and font
// in force, and measures text as 7 pixels per character by 12 pixels. Its layers record what is
// drawn into them the same way; a layer shown is counted.

#include <memory>
#include <string>
#include <vector>

#include "DrawingSurface.h"

namespace sorvanta::testing {

struct RecordedLine {
    PixelPoint from, to;
    int penStyle, width;
    GraphColour colour;
};

struct RecordedEllipse {
    PixelRect bounds;
    GraphColour pen;
    GraphColour brush;  // kNoColour: the surface's default brush
};

struct RecordedText {
    PixelPoint at;
    std::string text;
    GraphFont font;
};

class RecordingSurface : public DrawingSurface {
public:
    void FillRect(const PixelRect& rect, GraphColour colour) override { fills.push_back(rect); }
    void SelectPen(int style, int w, GraphColour colour) override {
        penStyle = style;
        width = w;
        penColour = colour;
    }
    void SelectBrush(GraphColour colour) override { brush = colour; }
    void SelectDefaultBrush() override { brush = kNoColour; }
    void DrawLine(PixelPoint from, PixelPoint to) override { lines.push_back({from, to, penStyle, width, penColour}); }
    void DrawEllipse(const PixelRect& bounds) override { ellipses.push_back({bounds, penColour, brush}); }
    void SelectFont(GraphFont f) override { font = f; }
    void SetTextColour(GraphColour) override {}
    TextSize MeasureText(const std::string& text) override { return {7 * static_cast<int>(text.size()), 12}; }
    void DrawTextRightTop(PixelPoint at, const std::string& text) override { texts.push_back({at, text, font}); }

    std::vector<RecordedLine> LinesOf(int style, GraphColour colour) const {
        std::vector<RecordedLine> found;
        for (const auto& l : lines) {
            if (l.penStyle == style && l.colour == colour) found.push_back(l);
        }
        return found;
    }

    std::unique_ptr<SurfaceLayer> NewLayer(int, int, GraphColour) override;
    bool ShowLayer(SurfaceLayer& layer) override;

    std::vector<PixelRect> fills;
    std::vector<RecordedLine> lines;
    std::vector<RecordedEllipse> ellipses;
    std::vector<RecordedText> texts;
    int layersShown = 0;

private:
    int penStyle = kPenSolid, width = 0;
    GraphColour penColour = 0, brush = kNoColour;
    GraphFont font = GraphFont::Default;
};

struct RecordingLayer : SurfaceLayer {
    DrawingSurface& Surface() override { return drawn; }
    RecordingSurface drawn;
};

inline std::unique_ptr<SurfaceLayer> RecordingSurface::NewLayer(int, int, GraphColour) {
    return std::make_unique<RecordingLayer>();
}

inline bool RecordingSurface::ShowLayer(SurfaceLayer& layer) {
    if (dynamic_cast<RecordingLayer*>(&layer) == nullptr) return false;
    ++layersShown;
    return true;
}

}  // namespace sorvanta::testing
