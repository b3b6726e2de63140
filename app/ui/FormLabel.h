#pragma once
// A label of a graph window's form: the system's static text, which the toolkit sizes to each new
// text (the concentration's unit, a language's texts). Under Windows the system draws it, and
// where the text's glyphs are drawn beyond the width that its font measures (under wine a Linux
// font stands in for the form's, and the last glyph of "mmol/l" reached a pixel past it) the
// system left that glyph out: there the label is as wide as the text's drawing too.

#include <wx/stattext.h>

namespace sorvanta {

class FormLabel : public wxStaticText {
public:
    FormLabel(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position, const wxSize& size,
              long style = 0)
        : wxStaticText(parent, id, text, position, size, style) {}

#ifdef __WXMSW__
protected:
    wxSize DoGetBestClientSize() const override;
#endif
};

// The width that `text` (one line) takes where it is drawn in `font`: the width that the font
// measures, or further where its glyphs are drawn beyond it.
int DrawnTextWidth(const wxString& text, const wxFont& font);

}  // namespace sorvanta
