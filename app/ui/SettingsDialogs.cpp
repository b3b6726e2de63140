/*
 * Builds modal dialogs in two phases: a constructor creates and lays out the controls, then hands
 * the layout to Finish, and the toolkit calls TransferDataToWindow when the dialog opens. A caller
 * can therefore set the public members between construction and ShowModal, and the texts are
 * looked up at each opening. OK runs TransferDataFromWindow, which writes the fields back into the
 * same members; Cancel skips it. Nothing is applied here: the caller reads the members after
 * ShowModal has returned wxID_OK.
 */
#include "SettingsDialogs.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "AppTexts.h"
#include "BVGraphCtrl.h"
#include "DialogSupport.h"
#include "FieldText.h"
#include "LanguageChoice.h"
#include "LanguageLoader.h"
#include "ViewCommands.h"

namespace sorvanta {

namespace {

constexpr int kNumberFieldWidth = 90;

// A row: label, edit and an optional unit.
wxSizer* FieldRow(wxWindow* parent, int labelId, const char* label, wxWindow* edit, const char* unit = nullptr) {
    // The edit must already be a child of the same parent: the row makes the labels but only
    // positions the edit. The returned sizer belongs to whichever sizer it is added to.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kDialogGap);
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    if (unit) row->Add(new wxStaticText(parent, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kDialogGap);
    return row;
}

}  // namespace

ValueDialog::ValueDialog(wxWindow* parent, const char* templateTitle)
    : wxDialog(parent, wxID_ANY, templateTitle) {}

// Comes last in a derived constructor, since the dialog is fitted to what the contents hold at
// this moment. The standard ids wxID_OK and wxID_CANCEL give the buttons their behaviour without
// handlers: wxDialog closes on OK only if TransferDataFromWindow returns true.
void ValueDialog::Finish(wxSizer* contents) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, kDialogGap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(contents, 1, wxEXPAND | wxALL, 2 * kDialogGap);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 2 * kDialogGap);
    SetSizerAndFit(column);
    // Centring uses the dialog's size, so it follows the fit.
    CentreOnParent();
}

// ---- graph target ----

CDlgGraphTarget::CDlgGraphTarget(wxWindow* parent) : ValueDialog(parent, "Data Target") {
    // wxRB_GROUP starts a group and the next button, made without it, joins that group, so
    // checking one unchecks the other. Another radio button put between them would join too.
    newWindow = new wxRadioButton(this, kNewWindowId, "Show data in a new window", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    currentWindow = new wxRadioButton(this, kCurrentWindowId, "Show data in current window");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(newWindow, 0, wxBOTTOM, kDialogGap);
    column->Add(currentWindow);
    Finish(column);
}

bool CDlgGraphTarget::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLG_DTARGET",
               {{0, "DLG_CAPTION"}, {kNewWindowId, "IDC_GDTARGET_RADIO1"}, {kCurrentWindowId, "IDC_GDTARGET_RADIO2"},
                {wxID_OK, "IDOK"}, {wxID_CANCEL, "IDCANCEL"}});
    // At most one button is given true: target 0 checks the first, 1 the second, and -1 neither.
    newWindow->SetValue(target == 0);
    currentWindow->SetValue(target == 1);
    return true;
}

bool CDlgGraphTarget::TransferDataFromWindow() {
    // The application's open command takes a negative target as a cancel, so OK with neither
    // button checked opens no file.
    target = newWindow->GetValue() ? 0 : currentWindow->GetValue() ? 1 : -1;
    return true;
}

// ---- integration time ----

CDlgIntTime::CDlgIntTime(wxWindow* parent) : ValueDialog(parent, "Set Integration Time") {
    edit = MakeNumberField<int>(this, kEditId, kNumberFieldWidth);
    Finish(FieldRow(this, kLabelId, "Integration Time : ", edit, "ms"));
}

bool CDlgIntTime::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLGINTTIME",
               {{0, "DLG_CAPTION"}, {kLabelId, "IDC_STATIC_LBINTPARA"}, {wxID_OK, "IDOK"}, {wxID_CANCEL, "IDCANCEL"}});
    ShowText(edit, FieldText(integrationTime));
    return true;
}

bool CDlgIntTime::TransferDataFromWindow() { return ReadField(edit, integrationTime); }

// ---- language ----

CDlgLanguageSelect::CDlgLanguageSelect(wxWindow* parent) : ValueDialog(parent, "Select Language") {
    // The list is still empty when Finish fits the dialog, so the width comes from this 180 and
    // not from the language names.
    choice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxSize(180, -1));
    Finish(FieldRow(this, kLabelId, "Language:", choice));
}

bool CDlgLanguageSelect::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLG_LANSET",
               {{0, "DLG_CAPTION"}, {kLabelId, "IDC_STATIC_LAN"}, {wxID_OK, "IDOK"}, {wxID_CANCEL, "IDCANCEL"}});
    // The loader is null when the application was connected without one; the choices then come
    // from an empty list, with English as the current language.
    const CLanguageLoader* loader = TextSource();
    // Without this, a second transfer would append the names again.
    choice->Clear();
    const std::vector<std::string> names = LanguageChoices(loader ? loader->LanguageNames() : std::vector<std::string>{});
    for (const std::string& name : names) choice->Append(FromUtf8(name));
    // The result is an index into names and serves for the control as well, because the names were
    // appended in that same order. A negative one leaves nothing selected.
    const int selected = PreselectedLanguage(names, loader ? loader->CurrentLanguage() : std::string(kEnglish));
    if (selected >= 0) choice->SetSelection(selected);
    return true;
}

bool CDlgLanguageSelect::TransferDataFromWindow() {
    // Names went in through FromUtf8 and come back as UTF-8, so the result matches the entry in
    // names. With nothing selected it is empty, and OK still closes the dialog.
    language = choice->GetStringSelection().utf8_string();
    return true;
}

// ---- scans to average, boxcar ----

CDlgAverage::CDlgAverage(wxWindow* parent) : ValueDialog(parent, "Average Scan") {
    edit = MakeNumberField<int>(this, kEditId, kNumberFieldWidth);
    Finish(FieldRow(this, kLabelId, "Scans to Average :", edit));
}

bool CDlgAverage::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLGAVER",
               {{0, "DLG_CAPTION"}, {kLabelId, "IDC_STATIC_AVER"}, {wxID_OK, "IDOK"}, {wxID_CANCEL, "IDCANCEL"}});
    ShowText(edit, FieldText(scansToAverage));
    return true;
}

bool CDlgAverage::TransferDataFromWindow() { return ReadField(edit, scansToAverage); }

CDlgBoxcar::CDlgBoxcar(wxWindow* parent) : ValueDialog(parent, "Set Boxcar Width") {
    width = MakeNumberField<int>(this, kWidthId, kNumberFieldWidth);
    average = MakeNumberField<int>(this, kAverageId, kNumberFieldWidth);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(FieldRow(this, kWidthLabelId, "Boxcar Width :", width), 0, wxBOTTOM, kDialogGap);
    column->Add(FieldRow(this, kAverageLabelId, "Scans to Average :", average));
    Finish(column);
}

bool CDlgBoxcar::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLGBOXCAR",
               {{0, "DLG_CAPTION"}, {kWidthLabelId, "IDC_STATIC_LBBOXPARA"}, {wxID_OK, "IDOK"}, {wxID_CANCEL, "IDCANCEL"}});
    // The scans label shares its id and text key with the Average Scan dialog, so its text is
    // taken from that dialog's section and one translation serves both.
    ApplyTexts(this, "IDD_DLGAVER", {{kAverageLabelId, "IDC_STATIC_AVER"}});
    ShowText(width, FieldText(boxcarWidth));
    ShowText(average, FieldText(scansToAverage));
    return true;
}

// Reading stops at the first field that fails. With 12 as the width and letters as the scans,
// boxcarWidth is already 12 while the dialog stays open, so the members count only after OK.
bool CDlgBoxcar::TransferDataFromWindow() { return ReadField(width, boxcarWidth) && ReadField(average, scansToAverage); }

// ---- display range ----

CDlgZoomWavelength::CDlgZoomWavelength(wxWindow* parent, const CBVGraphCtrl& graph)
    : ValueDialog(parent, "Set Display Range") {
    // The graph is read only here and not kept; later changes to its range do not reach the
    // dialog. The four values must stay in the order x from, x to, y from, y to.
    const GraphRange start = DisplayRangeStart({graph.XFrom(), graph.XTo(), graph.YFrom(), graph.YTo()});
    xFrom = start.xFrom;
    xTo = start.xTo;
    yFrom = start.yFrom;
    yTo = start.yTo;
    // Each axis: a group box framing its two fields, which belong to the box.
    auto axis = [this](int groupId, const char* title, int fromLabel, int toLabel, int fromId, int toId,
                       wxTextCtrl*& from, wxTextCtrl*& to) {
        // The box is the parent of both labels and edits, so it has to exist before them.
        auto* group = new wxStaticBoxSizer(new wxStaticBox(this, groupId, title), wxHORIZONTAL);
        wxWindow* box = group->GetStaticBox();
        from = MakeNumberField<double>(box, fromId, kNumberFieldWidth);
        to = MakeNumberField<double>(box, toId, kNumberFieldWidth);
        group->Add(FieldRow(box, fromLabel, "From:", from), 0, wxALL, kDialogGap);
        group->Add(FieldRow(box, toLabel, "To:", to), 0, wxALL, kDialogGap);
        return group;
    };
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The transfer functions rely on this order of edits: 0 and 1 are X from and to, 2 and 3 are Y
    // from and to. The label ids do not run in step with it (X has 1128 and 1131, Y has 1129 and
    // 1130) and must match those in TransferDataToWindow.
    column->Add(axis(1126, "X Axis", 1128, 1131, kXFromId, kXToId, edits[0], edits[1]), 0, wxEXPAND | wxBOTTOM,
                kDialogGap);
    column->Add(axis(1127, "Y Axis", 1129, 1130, kYFromId, kYToId, edits[2], edits[3]), 0, wxEXPAND);
    Finish(column);
}

bool CDlgZoomWavelength::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLG_ZOOMWV",
               {{0, "DLG_CAPTION"}, {1126, "IDC_STATIC_LBXAXIS"}, {1127, "IDC_STATIC_LBYAXIS"},
                {1128, "IDC_STATIC_LBXFROM"}, {1131, "IDC_STATIC_LBXTO"}, {1129, "IDC_STATIC_LBYFROM"},
                {1130, "IDC_STATIC_LBYTO"}, {wxID_OK, "IDOK"}, {wxID_CANCEL, "IDCANCEL"}});
    // Same order as edits, so that values[2], the lower Y end, lands in edits[2].
    const double values[4] = {xFrom, xTo, yFrom, yTo};
    for (int i = 0; i < 4; ++i) ShowText(edits[i], FieldText(values[i]));
    return true;
}

bool CDlgZoomWavelength::TransferDataFromWindow() {
    // Fields are taken from left to right up to the first failure: if Y from fails, both X members
    // already hold the typed values and Y to has not been read.
    return ReadField(edits[0], xFrom) && ReadField(edits[1], xTo) && ReadField(edits[2], yFrom) &&
           ReadField(edits[3], yTo);
}

}  // namespace sorvanta
