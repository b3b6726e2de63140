#include "TransparentStatic.h"

#include <wx/dcclient.h>

#include "WxDrawingSurface.h"

namespace sorvanta {

CTransparentStatic::CTransparentStatic(wxWindow* parent, wxWindowID id, const wxString& initial,
                                       const wxPoint& position, const wxSize& size)
    // Format 37 of the original label: one line, vertically and horizontally centred.
    : wxStaticText(parent, id, wxString(), position, size, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE) {
    SetFont(WxDrawingSurface::LabelFont());
    SetForegroundColour(*wxBLACK);
    text = initial;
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
    wxStaticText::SetLabel(text);
    SetSize(corner.x, corner.y, extent.x + 6, extent.y, wxSIZE_ALLOW_MINUS_ONE);
}

}  // namespace sorvanta
