#pragma once
// A text label that draws itself in 10-point Arial on its parent's background, centred in its
// box, and that sizes itself to its text: the form's scan-parameter captions and units. Its
// width follows the current language.

#include <wx/control.h>

namespace sorvanta {

class CTransparentStatic : public wxControl {
public:
    CTransparentStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                       const wxSize& size);

    // A new text is stored and the label keeps its top-left corner and becomes 6 pixels wider
    // than the text and as high; the same text again changes nothing.
    void SetLabel(const wxString& text) override;
    wxString GetLabel() const override { return text; }
    // A label: the keyboard's focus passes it by.
    bool AcceptsFocus() const override { return false; }

private:
    void FitToText();
    void OnPaint(wxPaintEvent& event);

    wxString text;
};

}  // namespace sorvanta
