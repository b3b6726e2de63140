/*
 * Moves the wizard's values between plain field structs and the controls of its pages.
 * ConcentrationWizardWindows makes a page for a step, puts the caller's fields into it, runs it
 * with ShowPage and copies the fields back. Inside a page, TransferDataToWindow sets the
 * language's texts and then the values; on the pages with number fields, TransferDataFromWindow
 * reads into a copy, so a refused field leaves the stored values whole. The calibration page has
 * no such exchange: its results come from its table, and only after Finish.
 */
#include "ConcentrationWizard.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CalibrationPage.h"
#include "DialogSupport.h"
#include "FieldText.h"

namespace sorvanta {

namespace {

// Fills one row of a three-column grid: label, edit, unit. A row without a unit passes unitId 0
// and still gets an empty text as its third cell, since the grid fills cell by cell and the next
// label would otherwise slide into the unit column. In that case `unit` is not read and may be
// null.
wxTextCtrl* AddField(wxWindow* parent, wxFlexGridSizer* grid, int labelId, const char* label, int editId, int unitId,
                     const char* unit) {
    grid->Add(new wxStaticText(parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(parent, editId, wxString(), wxDefaultPosition, wxSize(120, -1));
    grid->Add(edit, 0, wxEXPAND);
    grid->Add(unitId ? new wxStaticText(parent, unitId, unit) : new wxStaticText(parent, wxID_ANY, ""), 0,
              wxALIGN_CENTER_VERTICAL);
    return edit;
}

}  // namespace

// ---- method ----

CDlgConcentration::CDlgConcentration(wxWindow* parent) : CWizardDialog(parent, "Concentration Measurement Setup") {
    // wxRB_GROUP opens the group and the next radio button joins it, so that choosing one clears
    // the other.
    law = new wxRadioButton(this, kLawId, "Beer-Lambert Law", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    calibration = new wxRadioButton(this, kCalibrationId, "Calibrate from solutions of known concentration");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(law, 0, wxBOTTOM, kDialogGap);
    column->Add(calibration);
    FinishLayout(column, {kWizardNext});
    Button(kWizardNext)->SetDefault();
}

bool CDlgConcentration::TransferDataToWindow() {
    // The constructor's labels stand only until here, where the language section's texts replace
    // them.
    ApplyTexts(this, "IDD_DLGCONCEN",
               {{0, "DLG_CAPTION"}, {kLawId, "IDC_CONCEN_RADIO1"}, {kCalibrationId, "IDC_CONCEN_RADIO2"},
                {kWizardNext, "IDNEXT"}, {wxID_CANCEL, "IDCANCEL"}});
    law->SetValue(method == 0);
    calibration->SetValue(method == 1);
    return true;
}

bool CDlgConcentration::TransferDataFromWindow() {
    // -1 means that neither button is on; the page accepts that and leaves it to the caller to
    // deal with.
    method = law->GetValue() ? 0 : calibration->GetValue() ? 1 : -1;
    return true;
}

// ---- Beer-Lambert parameters ----

CDlgBeerPara::CDlgBeerPara(wxWindow* parent) : CWizardDialog(parent, "Beer-Lambert Law") {
    // Three columns, to match the three cells that AddField adds for each row.
    auto* grid = new wxFlexGridSizer(3, kDialogGap, kDialogGap);
    // The numbers are floats: each field shows, once left, the float that the page takes from it.
    BindNumberField<float>(AddField(this, grid, 1085, "Extinction Coefficient:", kCoefficientId, 1097, ""));
    BindNumberField<float>(AddField(this, grid, 1086, "Light Path Length:", kPathId, 1098, "cm"));
    BindNumberField<float>(AddField(this, grid, 1087, "Wavelength:", kWavelengthId, 1099, "nm"));
    AddField(this, grid, 1088, "Compound Name:", kCompoundId, 0, nullptr);
    AddField(this, grid, 1089, "Concentration Units:", kUnitsId, 0, nullptr);
    FinishLayout(grid, {kWizardBack, kWizardFinish});
    Button(kWizardFinish)->SetDefault();
}

bool CDlgBeerPara::TransferDataToWindow() {
    // The label ids are bare numbers that must agree with those in the constructor: ApplyTexts
    // passes over an id it does not find, so a mismatch would show only as a label left
    // untranslated.
    ApplyTexts(this, "IDD_DLG_BEERPARA",
               {{0, "DLG_CAPTION"}, {1085, "IDC_STATIC_COEFF"}, {1097, "IDC_STATIC_ECUNIT"}, {1086, "IDC_STATIC_LTPTH"},
                {1098, "IDC_STATIC_LPUNIT"}, {1087, "IDC_STATIC_WVLNTH"}, {1099, "IDC_STATIC_WVUNIT"},
                {1088, "IDC_STATIC_CMD"}, {1089, "IDC_STATIC_UNIT"}, {kWizardBack, "IDBACK"},
                {kWizardFinish, "IDFINISH"}, {wxID_CANCEL, "IDCANCEL"}});
    ShowText(Edit(kCoefficientId), FieldText(fields.extinctionCoefficient));
    ShowText(Edit(kPathId), FieldText(fields.pathLength));
    ShowText(Edit(kWavelengthId), FieldText(fields.wavelength));
    ShowText(Edit(kCompoundId), fields.compoundName);
    ShowText(Edit(kUnitsId), fields.concentrationUnits);
    return true;
}

bool CDlgBeerPara::TransferDataFromWindow() {
    // All or nothing: the numbers and texts gather in this copy, and `fields` changes only once
    // every number has been taken.
    BeerLambertFields read = fields;
    if (validate) {
        auto inRange = [this](int id, float& value, FieldRange range) {
            return ReadFieldInRange(Edit(id), value, range.minimum, range.maximum);
        };
        // The chain stops at the first field that fails, so the user gets one message and the
        // focus lands on that field. The limits themselves are accepted.
        if (!inRange(kCoefficientId, read.extinctionCoefficient, kExtinctionCoefficientRange) ||
            !inRange(kPathId, read.pathLength, kPathLengthRange) ||
            !inRange(kWavelengthId, read.wavelength, kBeerWavelengthRange)) {
            return false;
        }
    } else if (!ReadField(Edit(kCoefficientId), read.extinctionCoefficient) ||
               !ReadField(Edit(kPathId), read.pathLength) || !ReadField(Edit(kWavelengthId), read.wavelength)) {
        return false;
    }
    read.compoundName = EditText(Edit(kCompoundId));
    read.concentrationUnits = EditText(Edit(kUnitsId));
    fields = read;
    return true;
}

void CDlgBeerPara::OnBack() {
    // Set before the base handler runs, so that a transfer made from there already skips the
    // ranges.
    validate = false;
    CWizardDialog::OnBack();
}

void CDlgBeerPara::OnFinish() {
    // Set anew each time: a Back refused over a bad number leaves the page open with the flag off.
    validate = true;
    CWizardDialog::OnFinish();
}

// ---- range ----

CDlgConcentRange::CDlgConcentRange(wxWindow* parent) : CWizardDialog(parent, "Range Selection") {
    auto* group = new wxStaticBoxSizer(new wxStaticBox(this, 1101, "Absorbance Wavelength"), wxVERTICAL);
    // The controls are children of the static box, not of the page; Edit still finds them because
    // FindWindow searches all descendants.
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, kDialogGap, kDialogGap);
    grid->Add(new wxRadioButton(box, kOneId, "One Wavelength: ", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
              wxALIGN_CENTER_VERTICAL);
    auto wavelengthField = [box](int id) { return MakeNumberField<double>(box, id, 90); };
    grid->Add(wavelengthField(kWavelengthId));
    // Two empty cells complete the four-column row, so that the second radio button starts a row
    // of its own.
    grid->AddSpacer(0);
    grid->AddSpacer(0);
    grid->Add(new wxRadioButton(box, kAverageId, "Average From: "), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(wavelengthField(kFromId));
    grid->Add(new wxStaticText(box, 1102, "To:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(wavelengthField(kToId));
    group->Add(grid, 0, wxALL, kDialogGap);
    FinishLayout(group, {kWizardBack, kWizardNext});
    Button(kWizardNext)->SetDefault();
    // Button events travel up from the box to the page, which tells them apart by id.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableEdits(true); }, kOneId);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableEdits(false); }, kAverageId);
}

// Besides greying fields, this decides what is read back: TransferDataFromWindow takes a number
// only from an enabled edit.
void CDlgConcentRange::EnableEdits(bool oneWavelength) {
    Edit(kWavelengthId)->Enable(oneWavelength);
    Edit(kFromId)->Enable(!oneWavelength);
    Edit(kToId)->Enable(!oneWavelength);
}

bool CDlgConcentRange::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLG_RANGECON",
               {{0, "DLG_CAPTION"}, {1101, "IDC_STATIC_GRPRGSEL"}, {kOneId, "IDC_RADIO_BSCDFULL"},
                {kAverageId, "IDC_RADIO_BSCDRANGEW"}, {1102, "IDC_STATIC_WVTO"}, {kWizardBack, "IDBACK"},
                {kWizardNext, "IDNEXT"}, {wxID_CANCEL, "IDCANCEL"}});
    static_cast<wxRadioButton*>(FindWindow(kOneId))->SetValue(fields.mode == 0);
    static_cast<wxRadioButton*>(FindWindow(kAverageId))->SetValue(fields.mode == 1);
    ShowText(Edit(kWavelengthId), FieldText(fields.wavelength));
    ShowText(Edit(kFromId), FieldText(fields.from));
    ShowText(Edit(kToId), FieldText(fields.to));
    // The edits open as the page was drawn, whatever the mode: the radio buttons switch them.
    EnableEdits(true);
    return true;
}

bool CDlgConcentRange::TransferDataFromWindow() {
    RangeFields read = fields;
    read.mode = static_cast<wxRadioButton*>(FindWindow(kOneId))->GetValue()      ? 0
                : static_cast<wxRadioButton*>(FindWindow(kAverageId))->GetValue() ? 1
                                                                                  : -1;
    // A greyed field is not the chosen way's: it is not checked (a bad number left in it refused
    // Next, and its message could not give it the focus), and its value stays as it was.
    auto readEnabled = [this](int id, double& value) { return !Edit(id)->IsEnabled() || ReadField(Edit(id), value); };
    // With only the single wavelength enabled and 500 typed in it, read.wavelength becomes 500
    // while from and to keep the values copied from `fields`.
    if (!readEnabled(kWavelengthId, read.wavelength) || !readEnabled(kFromId, read.from) ||
        !readEnabled(kToId, read.to)) {
        return false;
    }
    fields = read;
    return true;
}

// ---- the steps ----

namespace {

// A fresh page that starts from the fields and hands back what it ends with.
template <class Page, class Fields>
int ShowFreshPage(wxWindow* parent, Fields& fields, Fields Page::*pageFields) {
    Page page(parent);
    // The fields must be in place before ShowPage, as the page fills its controls from them.
    page.*pageFields = fields;
    const int code = page.ShowPage();
    // Copied back whatever the code; if no transfer from the window succeeded, these are the
    // values that went in.
    fields = page.*pageFields;
    return code;
}

}  // namespace

int ConcentrationWizardWindows::ShowMethodPage(int& method) {
    return ShowFreshPage(parent, method, &CDlgConcentration::method);
}

int ConcentrationWizardWindows::ShowBeerLambertPage(BeerLambertFields& fields) {
    return ShowFreshPage(parent, fields, &CDlgBeerPara::fields);
}

int ConcentrationWizardWindows::ShowRangePage(RangeFields& fields) {
    return ShowFreshPage(parent, fields, &CDlgConcentRange::fields);
}

int ConcentrationWizardWindows::ShowCalibrationPage(double rangeFrom, double rangeTo, CalibrationResult& result) {
    CDlgConcentReg page(parent, node, store);
    // The table gets its wavelength range before the page is shown.
    page.Table().SetWavelengthRange(rangeFrom, rangeTo);
    const int code = page.ShowPage();
    // Any other way out leaves `result` as the caller passed it. The curve and samples are fetched
    // here because the page is destroyed on return.
    if (code == kWizardFinish) {
        result.concentrationCurve = page.Table().ConcentrationCurve();
        result.samples = page.Table().SamplePoints();
    }
    return code;
}

}  // namespace sorvanta
