#include "WxDrawingSurface.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "AppTexts.h"
#include "BitmapLayer.h"

namespace sorvanta {

wxColour ToWxColour(GraphColour c) { return wxColour(RedOf(c), GreenOf(c), BlueOf(c)); }

namespace {

wxPenStyle PenStyleOf(int style) {
    switch (style) {
        case kPenDash: return wxPENSTYLE_SHORT_DASH;
        case kPenDot: return wxPENSTYLE_DOT;
        case kPenDashDot:
        case kPenDashDotDot: return wxPENSTYLE_DOT_DASH;
        case kPenNull: return wxPENSTYLE_TRANSPARENT;
        default: return wxPENSTYLE_SOLID;
    }
}

}  // namespace

WxDrawingSurface::WxDrawingSurface(wxDC& d) : dc(d) {
    // Curves and grid lines are one pixel wide and exact, as the layout computes them.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    }
    dc.SetFont(LabelFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

wxFont WxDrawingSurface::LabelFont() {
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName("Arial"));
}

void WxDrawingSurface::FillRect(const PixelRect& r, GraphColour colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(colour)));
    dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void WxDrawingSurface::SelectPen(int style, int width, GraphColour colour) {
    // Lines one pixel wide are drawn with the system's simple pens: under Windows the toolkit
    // otherwise strokes dotted ones (the grid) as shapes, which took up to half of a paint under
    // wine.
    dc.SetPen(wxPen(wxPenInfo(ToWxColour(colour), width < 1 ? 1 : width)
                        .Style(PenStyleOf(style))
                        .Quality(width <= 1 ? wxPEN_QUALITY_LOW : wxPEN_QUALITY_DEFAULT)));
}

void WxDrawingSurface::SelectBrush(GraphColour colour) { dc.SetBrush(wxBrush(ToWxColour(colour))); }

void WxDrawingSurface::SelectDefaultBrush() { dc.SetBrush(*wxWHITE_BRUSH); }

void WxDrawingSurface::DrawLine(PixelPoint from, PixelPoint to) { dc.DrawLine(from.x, from.y, to.x, to.y); }

void WxDrawingSurface::DrawEllipse(const PixelRect& b) { dc.DrawEllipse(b.left, b.top, b.Width(), b.Height()); }

std::unique_ptr<SurfaceLayer> WxDrawingSurface::NewLayer(int width, int height, GraphColour unusedColour) {
    return std::make_unique<BitmapLayer>(width, height, unusedColour);
}

bool WxDrawingSurface::ShowLayer(SurfaceLayer& layer) {
    auto* bitmapLayer = dynamic_cast<BitmapLayer*>(&layer);
    if (bitmapLayer == nullptr || bitmapLayer->BeingDrawn()) return false;
    bitmapLayer->ShowOn(dc);
    return true;
}

void WxDrawingSurface::SelectFont(GraphFont font) {
    turned = font == GraphFont::LabelTurned;
    dc.SetFont(LabelFont());
}

void WxDrawingSurface::SetTextColour(GraphColour colour) { dc.SetTextForeground(ToWxColour(colour)); }

TextSize WxDrawingSurface::MeasureText(const std::string& text) {
    const wxSize size = dc.GetTextExtent(FromUtf8(text));
    return {size.x, size.y};
}

void WxDrawingSurface::DrawTextRightTop(PixelPoint at, const std::string& text) {
    const wxString s = FromUtf8(text);
    const wxSize size = dc.GetTextExtent(s);
    if (turned) {
        // Turned 90 degrees about its unturned top-left corner, the text reads upward from it.
        dc.DrawRotatedText(s, at.x, at.y + size.x, 90.0);
    } else {
        dc.DrawText(s, at.x - size.x, at.y);
    }
}

}  // namespace sorvanta
