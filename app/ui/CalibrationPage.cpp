/*
 * Builds the page and ties its controls to a CalibrationTable, which holds the samples and the
 * fit. Number fields pass through a commit step before the table gets their text, and the handlers
 * that change the table end in ShowTable, which refills the lists, the result fields and the state
 * of Finish from it. The constructor makes and binds the controls with English labels;
 * TransferDataToWindow then puts in the texts of the current language and sizes the list columns.
 */
#include "CalibrationPage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

#include "AppTexts.h"
#include "DialogSupport.h"
#include "FieldCommit.h"
#include "FieldText.h"
#include "GraphWindow.h"
#include "LanguageLoader.h"
#include "ListColumns.h"
#include "ScanSettings.h"

namespace sorvanta {

namespace {

constexpr const char* kSection = "IDD_DLG_CONCENREG";
constexpr int kGap = 6;

}  // namespace

// In the class `plot` is declared before `table` and must stay so: members are constructed in that
// order, and the table is handed the plot's address. The page keeps `store` as a reference and
// `node` as a plain pointer, so the caller must keep both alive while an absorbance can be read.
CDlgConcentReg::CDlgConcentReg(wxWindow* parent, CSpectrometerNode* n, const DarkReferenceStore& s)
    : CWizardDialog(parent, "Calibration"), node(n), store(s), table(&plot, TextSource()) {
    // Samples: entry fields, buttons and the list.
    auto* sampleGroup = new wxStaticBoxSizer(new wxStaticBox(this, 1103, "Samples"), wxVERTICAL);
    wxWindow* sampleBox = sampleGroup->GetStaticBox();
    // Three columns, filled from left to right in the order of the Add calls. The Tab key follows
    // the order in which the controls are created, so moving a line here changes both.
    auto* entry = new wxFlexGridSizer(3, kGap, kGap);
    entry->Add(new wxStaticText(sampleBox, 1104, "Concentration:"), 0, wxALIGN_CENTER_VERTICAL);
    entry->Add(new wxTextCtrl(sampleBox, kConcentrationId, wxString(), wxDefaultPosition, wxSize(100, -1)));
    // Fills the third cell of the concentration's row, which has no button; without it the
    // absorbance label would move up into this row.
    entry->AddSpacer(0);
    entry->Add(new wxStaticText(sampleBox, 1105, "Absorbance:"), 0, wxALIGN_CENTER_VERTICAL);
    entry->Add(new wxTextCtrl(sampleBox, kAbsorbanceId, wxString(), wxDefaultPosition, wxSize(100, -1)));
    entry->Add(new wxButton(sampleBox, kReadId, "Read a Absorbance"));
    entry->Add(new wxStaticText(sampleBox, 1106, "Note:"), 0, wxALIGN_CENTER_VERTICAL);
    entry->Add(new wxTextCtrl(sampleBox, kNoteId, wxString(), wxDefaultPosition, wxSize(100, -1)), 0, wxEXPAND);
    auto* sampleButtons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(sampleBox, kAddId, "Add Sample");
    auto* remove = new wxButton(sampleBox, kDeleteId, "Delete Sample");
    add->Disable();
    remove->Disable();
    sampleButtons->Add(add, 0, wxRIGHT, kGap);
    sampleButtons->Add(remove);
    entry->Add(sampleButtons);
    sampleGroup->Add(entry, 0, wxALL, kGap);
    samples = new wxListCtrl(sampleBox, kSampleListId, wxDefaultPosition, wxSize(420, 160),
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    sampleGroup->Add(samples, 1, wxEXPAND | wxALL, kGap);

    // Regression settings and results.
    auto* lineGroup = new wxStaticBoxSizer(new wxStaticBox(this, 1107, "Calibration Curve"), wxVERTICAL);
    wxWindow* lineBox = lineGroup->GetStaticBox();
    auto* settingsGroup = new wxStaticBoxSizer(new wxStaticBox(lineBox, 1108, "Regression"), wxHORIZONTAL);
    wxWindow* settingsBox = settingsGroup->GetStaticBox();
    settingsGroup->Add(new wxStaticText(settingsBox, 1109, "Order:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kGap);
    auto* order = new wxTextCtrl(settingsBox, kOrderId, "1", wxDefaultPosition, wxSize(40, -1));
    settingsGroup->Add(order, 0, wxALIGN_CENTER_VERTICAL);
    orderSpin = new wxSpinButton(settingsBox, kOrderSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    orderSpin->SetRange(CalibrationTable::kMinimumOrder, CalibrationTable::kMaximumOrder);
    settingsGroup->Add(orderSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kGap);
    zero = new wxCheckBox(settingsBox, kZeroId, "Zero Intercept");
    settingsGroup->Add(zero, 0, wxALIGN_CENTER_VERTICAL | wxALL, kGap);
    lineGroup->Add(settingsGroup, 0, wxEXPAND | wxALL, kGap);
    auto* resultGroup = new wxStaticBoxSizer(new wxStaticBox(lineBox, 1110, "Result"), wxVERTICAL);
    wxWindow* resultBox = resultGroup->GetStaticBox();
    auto* resultRow = new wxBoxSizer(wxHORIZONTAL);
    resultRow->Add(new wxStaticText(resultBox, 1111, "Samples:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    resultRow->Add(new wxTextCtrl(resultBox, kCountId, wxString(), wxDefaultPosition, wxSize(50, -1), wxTE_READONLY), 0,
                   wxRIGHT, 2 * kGap);
    resultRow->Add(new wxStaticText(resultBox, wxID_ANY, wxString::FromUTF8("R\u00B2:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    resultRow->Add(new wxTextCtrl(resultBox, kRSquaredId, wxString(), wxDefaultPosition, wxSize(80, -1), wxTE_READONLY));
    resultGroup->Add(resultRow, 0, wxALL, kGap);
    // Holds this text only until TransferDataToWindow blanks it; after that ShowTable sets it from
    // the table.
    noFit = MakeNote(resultBox, kNoFitId, "No fit: order 2 needs more different concentrations.");
    resultGroup->Add(noFit, 0, wxLEFT | wxRIGHT, kGap);
    coefficients = new wxListCtrl(resultBox, kCoefficientListId, wxDefaultPosition, wxSize(240, 90),
                                  wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    resultGroup->Add(coefficients, 1, wxEXPAND | wxALL, kGap);
    lineGroup->Add(resultGroup, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sampleGroup, 1, wxEXPAND | wxRIGHT, kGap);
    top->Add(lineGroup, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxBOTTOM, kGap);
    column->Add(new GraphWindow(plot, this, kPlotId, wxDefaultPosition, wxSize(600, 220), wxBORDER_SUNKEN), 1,
                wxEXPAND);
    FinishLayout(column, {kWizardBack, kWizardFinish});

    // The fields keep what is typed into them; left, or found being edited by a command, they show
    // what the page takes from them.
    for (int id : {kConcentrationId, kAbsorbanceId}) {
        wxTextCtrl* edit = Edit(id);
        // Runs at each keystroke, while the commit below waits until the field is left.
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { EnableAdd(); });
        BindFieldCommit(edit, [this, edit] { CommitSampleField(edit); });
    }
    order->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnOrderText(); });
    BindFieldCommit(order, [this] { CommitOrder(); });
    // SetValue sends a text event, so an order set by the arrows reaches OnOrderText and is fitted
    // there, just like a typed one.
    AttachSpinBuddy(orderSpin, order, [order](int value) { order->SetValue(wxString::Format("%d", value)); });
    zero->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        table.SetZeroIntercept(zero->GetValue());
        ShowTable();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddSample(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelectedSamples(); }, kDeleteId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ReadAbsorbance(); }, kReadId);
    // Bound to selecting and deselecting alike, and it counts the selected rows instead of
    // trusting the event: deselecting one of two rows must leave the button enabled.
    auto selection = [this](wxListEvent& e) {
        EnableMovingFocus(FindWindow(kDeleteId), samples->GetSelectedItemCount() > 0);
        e.Skip();
    };
    samples->Bind(wxEVT_LIST_ITEM_SELECTED, selection);
    samples->Bind(wxEVT_LIST_ITEM_DESELECTED, selection);
    Bind(wxEVT_CHAR_HOOK, &CDlgConcentReg::OnEnterKey, this);
}

bool CDlgConcentReg::TransferDataToWindow() {
    // The numbers from 1103 to 1111 are the ids that the constructor gave to the labels and group
    // boxes; change them in both places together.
    ApplyTexts(this, kSection,
               {{0, "DLG_CAPTION"}, {1103, "IDC_STATIC_GRPLST"}, {1104, "IDC_STATIC_CONCEN"}, {1105, "IDC_STATIC_ABSORB"},
                {kReadId, "IDC_BTN_LASTSCAN"}, {1106, "IDC_STATIC_NOTE"}, {kAddId, "IDC_BTN_ADDSMP"},
                {kDeleteId, "IDC_BTN_DELSMP"}, {1107, "IDC_STATIC_GRPLN"}, {1108, "IDC_STATIC_GRPRGSET"},
                {1109, "IDC_STATIC_RGORDER"}, {kZeroId, "IDC_CHECK_REGZERO"}, {1110, "IDC_STATIC_GRPRESULT"},
                {1111, "IDC_STATIC_REGSMP"}, {kWizardBack, "IDBACK"}, {kWizardFinish, "IDFINISH"},
                {wxID_CANCEL, "IDCANCEL"}});
    const int sampleWidth = samples->GetClientSize().x;
    // The width is split into 26 parts: one for the number, five for each of the next three
    // columns, and the rest for the note, which also takes what the division leaves over. A width
    // of 420 gives u = 16, columns of 16, 80, 80 and 80, and 420 - 256 = 164 for the note.
    const int u = sampleWidth / 26;
    SetListColumns(samples, {{"#", u},
                             {LookupWxText(kSection, "IDC_HEADER_CONCENT", ""), 5 * u},
                             {LookupWxText(kSection, "IDC_HEADER_ABSORB", ""), 5 * u},
                             {LookupWxText(kSection, "IDC_HEADER_RESID", ""), 5 * u},
                             {LookupWxText(kSection, "IDC_HEADER_NOTE", ""), sampleWidth - 16 * u}});
    const int coefficientWidth = coefficients->GetClientSize().x;
    // A third for the order and the rest for the coefficient: a width of 236 gives 78 and 158, so
    // no pixel is lost to rounding.
    const int v = coefficientWidth / 3;
    SetListColumns(coefficients, {{LookupWxText(kSection, "IDC_HEADER_ORDER", ""), v},
                                  {LookupWxText(kSection, "IDC_HEADER_COFF", ""), coefficientWidth - v}});
    // Stays greyed until ShowTable finds a fit that the table lets finish.
    Button(kWizardFinish)->Disable();
    noFit->SetLabel(wxString());
    plot.backgroundColour = kGraphBackground;
    // The check keeps a repeated call from adding a second element.
    if (plot.Curves().empty()) plot.AppendEmptyElement();
    plot.showLabels = true;
    return true;
}

// Looks only for text, not for a number: "abc" in both fields enables the button too, and
// AddSample then refuses it after committing the fields.
void CDlgConcentReg::EnableAdd() {
    EnableMovingFocus(FindWindow(kAddId),
                      !EditText(Edit(kConcentrationId)).empty() && !EditText(Edit(kAbsorbanceId)).empty());
}

// The commit may change or empty the field, so the button is judged again afterwards.
void CDlgConcentReg::CommitSampleField(wxTextCtrl* edit) {
    ShowText(edit, SampleFieldText(EditText(edit)));
    EnableAdd();
}

void CDlgConcentReg::OnOrderText() {
    // An order typed as the field shows it once left (1 or 2) is fitted at once; any other text
    // waits for the field to be left.
    const std::string text = EditText(Edit(kOrderId));
    // The text must come back unchanged from the trip to a number and back: "2" does and is
    // fitted, while "02" does not and waits for CommitOrder.
    if (FieldText(OrderOfText(text)) == text) ApplyOrder(OrderOfText(text));
}

// Applies the order whatever the field held, so that the field, the arrows and the fit agree even
// after a text that OnOrderText had passed over.
void CDlgConcentReg::CommitOrder() {
    const int order = OrderOfText(EditText(Edit(kOrderId)));
    ShowText(Edit(kOrderId), FieldText(order));
    ApplyOrder(order);
}

// Typing, leaving the field and Finish all come through here. The arrows take their value back
// from the table, not from the argument, so they show the order that the table holds.
void CDlgConcentReg::ApplyOrder(int order) {
    table.SetOrder(order);
    // The arrows follow a typed order: at the highest order "+" has nowhere to go.
    orderSpin->SetValue(table.Order());
    ShowTable();
}

void CDlgConcentReg::AddSample() {
    wxTextCtrl* concentration = Edit(kConcentrationId);
    wxTextCtrl* absorbance = Edit(kAbsorbanceId);
    // Both fields as the sample takes them; one that holds no number adds nothing.
    CommitSampleField(concentration);
    CommitSampleField(absorbance);
    // Checked after the commits, since these can empty a field that held text when the button was
    // pressed.
    if (EditText(concentration).empty() || EditText(absorbance).empty()) return;
    // On a refusal nothing is cleared, so the user can correct what was typed.
    if (!table.AddSample(EditText(concentration), EditText(absorbance), EditText(Edit(kNoteId)))) {
        RejectField(concentration, kTextEnterNumber);
        return;
    }
    // The note stays for the next sample. Clear sends a text event, which runs EnableAdd and greys
    // "Add Sample" again.
    concentration->Clear();
    absorbance->Clear();
    ShowTable();
}

void CDlgConcentReg::OnFinish() {
    // Finish takes the fit of the order that the field shows: one being typed is committed first,
    // and a fit that it leaves impossible keeps the page open.
    CommitOrder();
    // CommitOrder has just fitted the table anew, so this judges the current fit. With an
    // intercept, samples at concentrations 1, 1 and 2 determine a line but no parabola: changing
    // to order 2 keeps the page open.
    if (table.FinishEnabled()) CWizardDialog::OnFinish();
}

void CDlgConcentReg::DeleteSelectedSamples() {
    // The rows are gathered first and deleted in one call, because each deletion moves the later
    // ones: with row 1 gone, the old row 3 would be row 2. List rows serve as table rows, as
    // ShowTable fills the list in the table's order.
    std::vector<int> rows;
    for (long row = samples->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = samples->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        rows.push_back(static_cast<int>(row));
    }
    table.DeleteSamples(rows);
    ShowTable();
    // Refilling the list has dropped the selection, so the button is set here without waiting for
    // a deselect event.
    EnableMovingFocus(FindWindow(kDeleteId), samples->GetSelectedItemCount() > 0);
}

void CDlgConcentReg::ReadAbsorbance() {
    const std::optional<double> value = table.ReadAbsorbance(node, store);
    if (!value) {
        return;  // no usable range, no absorbance or no point in the range: the field stays
    }
    // AddSample reads the field, not this number, so the table receives the absorbance with the
    // digits shown here.
    ShowText(Edit(kAbsorbanceId), CalibrationTable::AbsorbanceText(*value));
    EnableAdd();
    const wxString concentration = Edit(kConcentrationId)->GetValue();
    // With a concentration already typed, one press reads and adds the sample; otherwise the
    // absorbance waits in its field. Trim changes the string it is called on, hence the copy; a
    // field of blanks counts as empty.
    if (!wxString(concentration).Trim(true).Trim(false).empty()) AddSample();
}

// As a char hook this sees a key before the control that has the focus. Other keys are passed on
// with Skip; Enter is not, so it presses no button by itself, and in the order field it only
// commits.
void CDlgConcentReg::OnEnterKey(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    // Enter commits the field as leaving it does, and then adds or finishes with what it shows.
    CommitFocusedField();
    const wxWindow* focus = FindFocus();
    const int id = focus ? focus->GetId() : wxID_NONE;
    if (id == kConcentrationId || id == kAbsorbanceId || id == kNoteId) {
        // Adding comes before finishing. The first Enter adds the sample and clears the number
        // fields, which greys "Add Sample"; a second Enter then finishes, if the fit allows it.
        if (FindWindow(kAddId)->IsEnabled()) {
            AddSample();
        } else if (Button(kWizardFinish)->IsEnabled()) {
            OnFinish();
        }
    }
}

// Rebuilds everything from the table instead of changing single rows, since one sample more or
// less alters every residual and coefficient. Call it after each change to the table.
void CDlgConcentReg::ShowTable() {
    // Filled frozen: under wine a list filled row by row took four times as long.
    wxWindowUpdateLocker samplesFilledFrozen(samples), coefficientsFilledFrozen(coefficients);
    samples->DeleteAllItems();
    for (const auto& row : table.SampleRows()) {
        // Appended at the end, to keep the table's order. InsertItem sets the first column and
        // returns the row's index, which the other four columns need.
        const long at = samples->InsertItem(samples->GetItemCount(), FromUtf8(row[0]));
        for (int column = 1; column < 5; ++column) samples->SetItem(at, column, FromUtf8(row[column]));
    }
    coefficients->DeleteAllItems();
    for (const auto& row : table.CoefficientRows()) {
        const long at = coefficients->InsertItem(coefficients->GetItemCount(), FromUtf8(row[0]));
        coefficients->SetItem(at, 1, FromUtf8(row[1]));
    }
    ShowText(Edit(kCountId), table.SampleCountText());
    ShowText(Edit(kRSquaredId), table.RSquaredText());
    noFit->SetLabel(FromUtf8(table.NoFitText()));
    Button(kWizardFinish)->Enable(table.FinishEnabled());
    // Asks for a redraw only; no points are handed over here, as the table has the plot's address
    // from the constructor.
    plot.Invalidate();
}

}  // namespace sorvanta
