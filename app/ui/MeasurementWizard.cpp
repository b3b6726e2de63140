#include "MeasurementWizard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include <wx/dcmemory.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "AppTexts.h"
#include "DialogSupport.h"
#include "FieldCommit.h"
#include "FieldText.h"
#include "GraphWindow.h"
#include "MessageBoxes.h"
#include "MessageTexts.h"
#include "ScanSettings.h"
#include "SpectrometerNode.h"
#include "SpectrumWaitProgress.h"

namespace sorvanta {

namespace {

constexpr double kRangeHeadroom = 1.1;
constexpr double kRecommendedShare = 0.8;
constexpr int kDarkGroupId = 1160;
constexpr int kPreviewPollMs = 50;

std::uint32_t TickCount() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A preview graph: thick frame, the form's background, one empty curve.
GraphWindow* MakePreview(CBVGraphCtrl& graph, wxWindow* parent, int id) {
    auto* window = new GraphWindow(graph, parent, id, wxDefaultPosition, wxSize(360, 200), wxBORDER_SUNKEN);
    graph.backgroundColour = kGraphBackground;
    if (graph.Curves().empty()) graph.AppendEmptyElement();
    return window;
}

// The preview's range: the record's wavelengths and 0 to 1.1 x the device's maximum.
void ScalePreview(CBVGraphCtrl& graph, const SpectrumRecord& record, const CSpectrometerNode& node) {
    if (record.count > 0 && record.wavelengths.size() >= static_cast<std::size_t>(record.count)) {
        graph.SetRange(record.wavelengths.front(), record.wavelengths[record.count - 1], 0.0,
                       node.MaximumIntensity() * kRangeHeadroom);
    }
}

void ShowRecord(CBVGraphCtrl& graph, const SpectrumRecord& record) {
    if (record.wavelengths.size() >= static_cast<std::size_t>(record.count) &&
        record.values.size() >= static_cast<std::size_t>(record.count)) {
        graph.SetElementData(0, record.count, record.wavelengths.data(), record.values.data());
    }
    graph.Invalidate();
}

// The take buttons' pictures: a closed shutter for the dark, a lit lamp for the reference.
wxBitmap TakeButtonBitmap(bool dark) {
    wxBitmap bitmap(56, 56, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(dark ? wxColour(40, 40, 48) : wxColour(250, 250, 235)));
    dc.Clear();
    if (dark) {
        dc.SetBrush(wxBrush(wxColour(90, 90, 100)));
        dc.SetPen(wxPen(wxColour(150, 150, 160), 2));
        dc.DrawCircle(28, 28, 18);
        dc.DrawLine(10, 28, 46, 28);
    } else {
        dc.SetBrush(wxBrush(wxColour(255, 210, 40)));
        dc.SetPen(wxPen(wxColour(200, 140, 0), 2));
        dc.DrawCircle(28, 24, 14);
        dc.SetBrush(wxBrush(wxColour(120, 120, 120)));
        dc.DrawRectangle(22, 38, 12, 10);
    }
    return bitmap;
}

wxTextCtrl* SpinField(wxWindow* parent, wxSizer* row, int labelId, const char* label, int editId, int spinId,
                      int unitId, const char* unit, wxSpinButton*& spin) {
    row->Add(new wxStaticText(parent, labelId, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kDialogGap);
    auto* edit = new wxTextCtrl(parent, editId, wxString(), wxDefaultPosition, wxSize(80, -1));
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, unitId, unit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, kDialogGap);
    return edit;
}

}  // namespace

// ---- scan settings page ----

CDlgWzdScanParam::CDlgWzdScanParam(wxWindow* parent, CSpectrometerNode& n)
    : CWizardDialog(parent, "Configure Integration Time"), settings(NodeScanSettings(n)), node(n) {
    auto* time = new wxStaticBoxSizer(new wxStaticBox(this, 1118, "Integration Time"), wxVERTICAL);
    wxWindow* timeBox = time->GetStaticBox();
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    wxSpinButton* integrationSpin = nullptr;
    integration = SpinField(timeBox, timeRow, 1151, "Integration Time", kIntegrationId, kIntegrationSpinId, 1152, "ms",
                            integrationSpin);
    timeRow->Add(new wxButton(timeBox, kAutoId, "Set Automatically ..."), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                 kDialogGap);
    time->Add(timeRow, 0, wxALL, kDialogGap);
    auto* peaks = new wxBoxSizer(wxHORIZONTAL);
    peaks->Add(new wxStaticText(timeBox, 1119, "Peak Intensity:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kDialogGap);
    peak = new wxTextCtrl(timeBox, kPeakId, wxString(), wxDefaultPosition, wxSize(80, -1), wxTE_READONLY);
    peaks->Add(peak, 0, wxRIGHT, 2 * kDialogGap);
    peaks->Add(new wxStaticText(timeBox, 1120, "Recommended Peak:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kDialogGap);
    recommended = new wxTextCtrl(timeBox, kRecommendedId, wxString(), wxDefaultPosition, wxSize(80, -1), wxTE_READONLY);
    peaks->Add(recommended);
    time->Add(peaks, 0, wxLEFT | wxRIGHT | wxBOTTOM, kDialogGap);
    integrationNote = MakeNote(timeBox, kIntegrationNoteId, FromUtf8(IntegrationRangeMessage(IntegrationRangeMs(node))));
    time->Add(integrationNote, 0, wxLEFT | wxRIGHT | wxBOTTOM, kDialogGap);
    time->Add(new wxStaticText(timeBox, 1124, ""), 0, wxLEFT | wxRIGHT | wxBOTTOM, kDialogGap);

    auto* smoothing = new wxStaticBoxSizer(new wxStaticBox(this, 1121, "Smoothing"), wxHORIZONTAL);
    wxWindow* smoothBox = smoothing->GetStaticBox();
    wxSpinButton* averageSpin = nullptr;
    wxSpinButton* boxcarSpin = nullptr;
    average = SpinField(smoothBox, smoothing, 1153, "Average", kAverageId, kAverageSpinId, 1154, "Scans", averageSpin);
    boxcar = SpinField(smoothBox, smoothing, 1155, "Smooth", kBoxcarId, kBoxcarSpinId, 1156, "Pixels", boxcarSpin);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(time, 0, wxEXPAND | wxBOTTOM, kDialogGap);
    column->Add(smoothing, 0, wxEXPAND | wxBOTTOM, kDialogGap);
    column->Add(MakePreview(graph, this, kGraphId), 1, wxEXPAND);
    FinishLayout(column, {kWizardNext});
    Button(kWizardNext)->SetDefault();

    integrationSpin->SetRange(1, 10000);
    averageSpin->SetRange(1, 100);
    boxcarSpin->SetRange(0, 100);
    // A step writes the edit, and the edit's change applies the settings. A field that the
    // person leaves, or that a command finds being edited, shows what runs.
    for (auto [spin, edit] : {std::pair{integrationSpin, integration}, {averageSpin, average}, {boxcarSpin, boxcar}}) {
        wxTextCtrl* target = edit;
        AttachSpinBuddy(spin, edit, [target](int value) { target->SetValue(wxString::Format("%d", value)); });
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            if (IsShown()) ApplyScanSettings(0, 0, 0, true);
        });
        BindFieldCommit(edit, [this, target] {
            if (IsShown()) ShowWhatRuns(target);
        });
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (AutoSetIntegrationTime() == 0 && !searchGivenUp) {
            ShowMessage(kTextAutoIntegrationFailed, kApplicationTitle, wxOK, this);
        }
    }, kAutoId);
    previewTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CDlgWzdScanParam::OnPreviewTimer, this);
}

bool CDlgWzdScanParam::TransferDataToWindow() {
    ApplyTexts(this, "IDD_DLG_WZDPARAM",
               {{0, "DLG_CAPTION"}, {1118, "IDC_STATIC_GRPINTPP"}, {1151, "IDC_LBL_GPHINT"}, {1152, "IDC_LBL_GPHINTUNT"},
                {1119, "IDC_STATIC_LBPEAK"}, {1120, "IDC_STATIC_LBRECPEAK"}, {kAutoId, "IDC_BUTTON_WZDAUTO"},
                {1121, "IDC_STATIC_GRP_SMTH"}, {1153, "IDC_LBL_GPHAVR"}, {1154, "IDC_LBL_GPHAVRUNT"},
                {1155, "IDC_LBL_GPHBOX"}, {1156, "IDC_LBL_GPHBOXUNT"}, {1124, "IDC_STATIC_LBINTNOTE"},
                {kWizardNext, "IDNEXT"}, {wxID_CANCEL, "IDCANCEL"}});
    // Written without a change notification: nothing is applied while the page opens.
    ShowText(average, FieldText(settings.scansToAverage));
    ShowText(boxcar, FieldText(settings.boxcarWidth));
    ShowText(integration, FieldText(settings.integrationMs));
    integrationNote->SetLabel(wxString());
    SyncSpins();
    node.CopyLatestSpectrum(record);
    double largest = 0.0, smallest = 0.0;
    ShowText(peak, ComputeValueExtremes(record.values.data(), record.count, 0.0, largest, smallest)
                       ? FieldText(static_cast<int>(std::trunc(largest)))
                       : std::string());
    ShowText(recommended, FieldText(static_cast<int>(std::trunc(node.MaximumIntensity() * kRecommendedShare))));
    ScalePreview(graph, record, node);
    ShowRecord(graph, record);
    Layout();
    return true;
}

bool CDlgWzdScanParam::TransferDataFromWindow() {
    // Next leaves the fields as the focus does: a refused text shows what runs again. A time that
    // the device refuses, or a field that holds no number, keeps the page open with its message:
    // the next pages would take the page's values to the device.
    const bool timeRefused = !IntegrationTimeAllowed(node, ReadEditInteger(EditText(integration)));
    wxTextCtrl* notANumber = nullptr;
    for (wxTextCtrl* edit : {average, boxcar}) {
        int value = 0;
        if (notANumber == nullptr && !ParseFieldInteger(EditText(edit), value)) notANumber = edit;
    }
    for (wxTextCtrl* edit : {integration, average, boxcar}) ShowWhatRuns(edit);
    if (timeRefused) {
        RejectField(integration, IntegrationRangeMessage(IntegrationRangeMs(node)));
        return false;
    }
    if (notANumber != nullptr) {
        RejectField(notANumber, kTextEnterInteger);
        return false;
    }
    return ReadField(average, settings.scansToAverage) && ReadField(boxcar, settings.boxcarWidth);
}

void CDlgWzdScanParam::ApplyScanSettings(int integrationMs, int scansToAverage, int boxcarWidth, bool readEdits) {
    if (readEdits) {
        settings.integrationMs = ReadEditInteger(EditText(integration));
        settings.scansToAverage = ReadEditInteger(EditText(average));
        settings.boxcarWidth = ReadEditInteger(EditText(boxcar));
        ApplyScanPageSettings(node, settings);
        const bool refused = !IntegrationTimeAllowed(node, settings.integrationMs);
        integrationNote->SetLabel(refused ? FromUtf8(IntegrationRangeMessage(IntegrationRangeMs(node))) : wxString());
        // The preview shows the first spectrum taken with these settings when it comes; the page
        // does not wait for it.
        previewAfter = SpectraBeforeSettings(node.StoredSpectra());
        previewTimer.Start(kPreviewPollMs);
    } else {
        settings = {integrationMs, boxcarWidth, scansToAverage};
        // Each write notifies like typing does, so the device ends with the values shown.
        integration->SetValue(wxString::Format("%d", integrationMs));
        average->SetValue(wxString::Format("%d", scansToAverage));
        boxcar->SetValue(wxString::Format("%d", boxcarWidth));
    }
    SyncSpins();
    ShowPreview();
}

void CDlgWzdScanParam::ShowWhatRuns(wxTextCtrl* edit) {
    // A text that is no whole number, or a value that the node refused, gives way to what the node
    // keeps and the device runs with; the note why stays. Any other number is the page's setting,
    // also one not applied yet (the values the wizard was started with), shown as the page shows
    // numbers. During a search the node holds the search's settings, not the page's: the search
    // puts the page's back.
    if (searching) return;
    struct Rule {
        int& setting;
        int runs;
        std::function<bool(int)> allowed;
    };
    const Rule field =
        edit == integration ? Rule{settings.integrationMs, MicrosecondsToMilliseconds(node.IntegrationTime()),
                                   [this](int ms) { return IntegrationTimeAllowed(node, ms); }}
        : edit == average   ? Rule{settings.scansToAverage, node.ScansToAverage(), ScansToAverageAllowed}
                            : Rule{settings.boxcarWidth, node.BoxcarWidth(), BoxcarWidthAllowed};
    int typed = 0;
    if (ParseFieldInteger(EditText(edit), typed) && field.allowed(typed)) {
        ShowText(edit, FieldText(typed));
        return;
    }
    ShowText(edit, FieldText(field.runs));
    field.setting = field.runs;
    SyncSpins();
}

void CDlgWzdScanParam::SyncSpins() {
    // The up-down buttons show where their edits stand (their steps start from the edits anyway).
    for (auto [spinId, edit] : {std::pair{kIntegrationSpinId, integration}, {kAverageSpinId, average}, {kBoxcarSpinId, boxcar}}) {
        if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(spinId))) {
            spin->SetValue(std::clamp(ReadEditInteger(EditText(edit)), spin->GetMin(), spin->GetMax()));
        }
    }
}

void CDlgWzdScanParam::ShowPreview() {
    node.CopyLatestSpectrum(record);
    double largest = 0.0, smallest = 0.0;
    if (ComputeValueExtremes(record.values.data(), record.count, 0.0, largest, smallest)) {
        ShowText(peak, FieldText(static_cast<int>(std::trunc(largest))));
    }
    ShowRecord(graph, record);
}

void CDlgWzdScanParam::OnPreviewTimer(wxTimerEvent&) {
    if (!IsShown()) {
        previewTimer.Stop();
    } else if (node.StoredSpectra() > previewAfter) {
        previewTimer.Stop();
        ShowPreview();
    }
}

int CDlgWzdScanParam::AutoSetIntegrationTime() {
    previewTimer.Stop();  // the search fills the record itself
    int found = 0;
    {
        wxBusyCursor busy;
        searching = true;
        SpectrumWaitProgress wait(this, node, kTextSearchingIntegrationTime);
        found = sorvanta::AutoSetIntegrationTime(node, record, settings, TickCount, wait.Waiter());
        searchGivenUp = wait.GivenUp();
        searching = false;
    }
    ApplyScanSettings(settings.integrationMs, settings.scansToAverage, settings.boxcarWidth, false);
    return found;
}

// ---- dark and reference pages ----

CDlgWzdTake::CDlgWzdTake(wxWindow* parent, Kind k, CSpectrometerNode& n, DarkReferenceStore& s)
    : CWizardDialog(parent, k == kDark ? "Take Dark Spectrum" : "Take Reference"), kind(k), node(n), store(s) {
    // The take button comes first: it has the focus when the page opens.
    auto* take = new wxBitmapButton(this, TakeButtonId(), TakeButtonBitmap(kind == kDark));
    // The dark preview's frame has no id of its own (65535 is none); it takes one here for its text.
    const int groupId = kind == kDark ? kDarkGroupId : 1125;
    auto* group = new wxStaticBoxSizer(
        new wxStaticBox(this, groupId, kind == kDark ? "Dark Spectrum Preview" : "Reference Spectrum Preview "),
        wxVERTICAL);
    group->Add(MakePreview(graph, group->GetStaticBox(), kind == kDark ? 1074 : 1073), 1, wxEXPAND | wxALL, kDialogGap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(take, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * kDialogGap);
    row->Add(group, 1, wxEXPAND);
    FinishLayout(row, {kWizardBack, ForwardButtonId()});
    Button(ForwardButtonId())->SetDefault();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Take(); }, TakeButtonId());
}

bool CDlgWzdTake::TransferDataToWindow() {
    if (kind == kDark) {
        ApplyTexts(this, "IDD_DLG_WZDDARK",
                   {{0, "DLG_CAPTION"}, {kDarkGroupId, "ID_STATIC_GRPDKPV"}, {kWizardBack, "IDBACK"}, {kWizardNext, "IDNEXT"},
                    {wxID_CANCEL, "IDCANCEL"}});
    } else {
        ApplyTexts(this, "IDD_DLG_WZDREFER",
                   {{0, "DLG_CAPTION"}, {1125, "IDC_STATIC_GRPREFPRV"}, {kWizardBack, "IDBACK"},
                    {kWizardFinish, "IDFINISH"}, {wxID_CANCEL, "IDCANCEL"}});
    }
    Button(ForwardButtonId())->Disable();
    ApplyDarkReferenceSettings(node, settings);
    storedAtApply = node.StoredSpectra();
    node.CopyLatestSpectrum(record);
    ScalePreview(graph, record, node);
    graph.SetElementData(0, 0, nullptr, nullptr);
    graph.Invalidate();
    return true;
}

void CDlgWzdTake::Take() {
    node.CopyLatestSpectrum(record);
    SpectrumWaitProgress wait(this, node, kTextTakingSpectrum);
    if (wait.After(TakeWaitsAfter(storedAtApply, node.StoredSpectra()), record) == SpectrumWaitResult::GivenUp) {
        return;
    }
    ShowRecord(graph, record);
    Button(ForwardButtonId())->Enable();
    store.StoreDarkOrReference(kind == kDark ? kStoreDark : kStoreReference, &record);
}

// ---- the wizard ----

MeasurementWizard::MeasurementWizard(wxWindow* p, CSpectrometerNode& n, DarkReferenceStore& s)
    : node(n), scanPage(p, n), parent(p), store(s) {}

int MeasurementWizard::ShowTakePage(std::unique_ptr<CDlgWzdTake>& page, CDlgWzdTake::Kind kind,
                                    const PageScanSettings& settings) {
    if (!page) page = std::make_unique<CDlgWzdTake>(parent, kind, node, store);
    page->settings = settings;
    return page->ShowPage();
}

}  // namespace sorvanta
