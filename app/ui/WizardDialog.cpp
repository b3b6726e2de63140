/*
 * Runs one wizard page as a modal dialog: a derived page passes its fields to FinishLayout, which
 * adds the buttons, and ShowPage returns the code of the button that ended it.
 */
#include "WizardDialog.h"

namespace sorvanta {

namespace {

const char* ButtonLabel(int id) {
    switch (id) {
        case kWizardBack: return "< Back";
        case kWizardNext: return "Next >";
        case kWizardFinish: return "Finish";
        default: return "Cancel";
    }
}

}  // namespace

CWizardDialog::CWizardDialog(wxWindow* parent, const char* templateTitle)
    : wxDialog(parent, wxID_ANY, templateTitle) {
    // The lambdas call virtual methods, so a page's override runs.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNext(); }, kWizardNext);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBack(); }, kWizardBack);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFinish(); }, kWizardFinish);
}

int CWizardDialog::ShowPage() {
    const int code = ShowModal();
    // wxDialog itself ends Cancel and the close box with wxID_CANCEL, so neither is bound above.
    return code == wxID_CANCEL ? kWizardCancel : code;
}

void CWizardDialog::OnNext() { CloseWith(kWizardNext); }
void CWizardDialog::OnBack() { CloseWith(kWizardBack); }
void CWizardDialog::OnFinish() { CloseWith(kWizardFinish); }

void CWizardDialog::CloseWith(int code) {
    // A failed check leaves the page open, for Back as well.
    if (Validate() && TransferDataFromWindow()) EndModal(code);
}

// Null until FinishLayout has made that button, or when the page has none.
wxButton* CWizardDialog::Button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

void CWizardDialog::FinishLayout(wxSizer* contents, std::initializer_list<int> buttons) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int id : buttons) row->Add(new wxButton(this, id, ButtonLabel(id)), 0, wxLEFT, 8);
    row->Add(new wxButton(this, wxID_CANCEL, ButtonLabel(wxID_CANCEL)), 0, wxLEFT, 16);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(contents, 1, wxEXPAND | wxALL, 12);
    column->Add(row, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    // Centring needs the fitted size.
    CentreOnParent();
}

}  // namespace sorvanta
