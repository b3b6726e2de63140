#include "TransparentStatic.h"

#include <wx/dcclient.h>

#include "WxDrawingSurface.h"

namespace sorvanta {

CTransparentStatic::CTransparentStatic(wxWindow* parent, wxWindowID id, const wxString& initial,
                                       const wxPoint& position, const wxSize& size)
    : wxControl(parent, id, position, size, wxBORDER_NONE), text(initial) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(WxDrawingSurface::LabelFont());
    SetForegroundColour(*wxBLACK);
    Bind(wxEVT_PAINT, &CTransparentStatic::OnPaint, this);
    FitToText();
}

void CTransparentStatic::SetLabel(const wxString& newText) {
    if (newText == text) {
        return;
    }
    text = newText;
    FitToText();
}

void CTransparentStatic::FitToText() {
    // Measured in the font the label draws in, so the text is never cut.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint corner = GetPosition();
    SetSize(corner.x, corner.y, extent.x + 6, extent.y, wxSIZE_ALLOW_MINUS_ONE);
    Refresh();
}

void CTransparentStatic::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The parent's background shows through: the label paints nothing but its text on it.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    // Text format 37: one line, centred both ways.
    dc.DrawLabel(text, wxRect(GetClientSize()), wxALIGN_CENTRE);
}

}  // namespace sorvanta
