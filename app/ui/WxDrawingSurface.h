#pragma once
// The graph's drawing surface over a wx drawing context: pens, brushes, lines without smoothing,
// ellipses and text in 10-point Arial, plain or turned to read upward. Its layers are bitmaps
// (`BitmapLayer`).

#include <wx/dc.h>
#include <wx/font.h>

#include "DrawingSurface.h"

namespace sorvanta {

wxColour ToWxColour(GraphColour colour);

class WxDrawingSurface : public DrawingSurface {
public:
    explicit WxDrawingSurface(wxDC& dc);

    void FillRect(const PixelRect& rect, GraphColour colour) override;
    void SelectPen(int penStyle, int width, GraphColour colour) override;
    void SelectBrush(GraphColour colour) override;
    void SelectDefaultBrush() override;
    void DrawLine(PixelPoint from, PixelPoint to) override;
    void DrawEllipse(const PixelRect& bounds) override;
    void SelectFont(GraphFont font) override;
    void SetTextColour(GraphColour colour) override;
    TextSize MeasureText(const std::string& text) override;
    void DrawTextRightTop(PixelPoint at, const std::string& text) override;
    std::unique_ptr<SurfaceLayer> NewLayer(int width, int height, GraphColour unusedColour) override;
    bool ShowLayer(SurfaceLayer& layer) override;

    // The graph's label font. It also stands for the surface's default font: the layout measures
    // in the font that it draws in, so labels never overlap the plot.
    static wxFont LabelFont();

private:
    wxDC& dc;
    bool turned = false;
};

}  // namespace sorvanta
