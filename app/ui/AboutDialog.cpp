/*
 * Builds the about box as a row of icon and version text above an OK button, then sizes and places
 * it.
 */
#include "AboutDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "AboutText.h"
#include "MessageTexts.h"
#include "ProgramVersion.h"
#include "TitleRoom.h"
#include "TrueColorToolBar.h"

extern const unsigned char kToolbarNormalBmp[];
extern const unsigned kToolbarNormalBmpSize;

namespace sorvanta {

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, kAboutCaption) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The program's icon: the image of its "new graph window" button.
    const std::vector<wxBitmap> images = CutButtonStrip(kToolbarNormalBmp, kToolbarNormalBmpSize);
    // With no images cut from the strip, the box opens with its text alone.
    if (!images.empty()) row->Add(new wxStaticBitmap(this, wxID_ANY, images.front()), 0, wxALL, 10);
    row->Add(new wxStaticText(this, kVersionTextId, AboutVersionText(ProgramProductVersion())), 1,
             wxALIGN_CENTER_VERTICAL | wxALL, 10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND);
    // wxDialog itself closes on wxID_OK, so no handler is bound.
    column->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(column);
    // Comes after the fit, which sets the size, and before centring, which depends on the final
    // width.
    WidenToTitle(*this);
    CentreOnParent();
}

}  // namespace sorvanta
