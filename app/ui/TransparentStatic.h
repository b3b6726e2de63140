#pragma once
// A text label in 10-point Arial on its parent's background that sizes itself to its text: the
// form's scan-parameter captions and units. Its width follows the current language.

#include <wx/stattext.h>

namespace sorvanta {

class CTransparentStatic : public wxStaticText {
public:
    CTransparentStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                       const wxSize& size);

    // A new text is stored and the label keeps its top-left corner and becomes 6 pixels wider
    // than the text and as high; the same text again changes nothing.
    void SetLabel(const wxString& text) override;
    wxString GetLabel() const override { return text; }

private:
    void FitToText();

    wxString text;
};

}  // namespace sorvanta
