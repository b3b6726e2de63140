#include "SorvantaView.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "AppTexts.h"
#include "BeerlawHandler.h"
#include "ChildFrame.h"
#include "ConcentrationControls.h"
#include "ConcentrationWizard.h"
#include "DialogSupport.h"
#include "FieldCommit.h"
#include "FieldText.h"
#include "GraphWindow.h"
#include "KeyboardFocus.h"
#include "MainFrame.h"
#include "MeasurementWizard.h"
#include "MenuTexts.h"
#include "MessageBoxes.h"
#include "MessageTexts.h"
#include "ScanSettings.h"
#include "SorvantaApp.h"
#include "SpectrometerNode.h"
#include "ViewCommands.h"

namespace sorvanta {

namespace {

// The graph's own curves: the spectrum curve and the two cursor lines.
constexpr int kOwnCurves = 3;
constexpr int kVerticalCursorCurve = 1;
constexpr int kHorizontalCursorCurve = 2;
constexpr int kWizardPresetScans = 5;
constexpr int kWizardPresetBoxcar = 5;

struct PanelText {
    int id;
    const char* key;
    const char* defaultText;
};
constexpr PanelText kSidePanelTexts[] = {
    {kIdcIntegrationLabel, "IDC_STATIC_GPHINT", ""},     {kIdcIntegrationUnit, "IDC_LBL_GPHINTUNT", "nm"},
    {kIdcAverageLabel, "IDC_LBL_GPHAVR", "Average"},      {kIdcAverageUnit, "IDC_LBL_GPHAVRUNT", "Scans"},
    {kIdcBoxcarLabel, "IDC_LBL_GPHBOX", "Smooth"},        {kIdcBoxcarUnit, "IDC_LBL_GPHBOXUNT", "Pixels"},
    {kIdcUpdateButton, "IDC_BTN_CONUPDT", "Update"},      {kIdcConcentrationLabel, "IDC_STATIC_CONCAPTION", "Concentration"},
    {kIdcSingleUpdate, "IDC_RADIO_CONSGLUP", "Single Update"},
    {kIdcContinuousUpdate, "IDC_RADIO_CONMULUP", "Continuous Update"},
    {kIdcIntervalLabel, "IDC_STATIC_CONUPINT", "Update Interval"}, {kIdcIntervalUnit, "IDC_STATIC_CONUPSEC", "second"},
};

bool firstDrawDone = false;  // the first view that lays itself out relabels the main menu

// A scan-setting edit of the side panel: its up-down button, how its number reaches the node, and
// the node's value that it shows.
struct ScanEdit {
    int edit;
    int spin;
    void (*enter)(CSpectrometerNode& node, int value);
    int (*stored)(const CSpectrometerNode& node);
};
int StoredIntegrationMs(const CSpectrometerNode& node) { return MicrosecondsToMilliseconds(node.IntegrationTime()); }
int StoredScansToAverage(const CSpectrometerNode& node) { return node.ScansToAverage(); }
int StoredBoxcarWidth(const CSpectrometerNode& node) { return node.BoxcarWidth(); }
// In the order in which the settings message shows them.
constexpr ScanEdit kScanEdits[] = {
    {kIdcAverageEdit, kIdcAverageSpin, EnterScansToAverage, StoredScansToAverage},
    {kIdcBoxcarEdit, kIdcBoxcarSpin, EnterBoxcarWidth, StoredBoxcarWidth},
    {kIdcIntegrationEdit, kIdcIntegrationSpin, EnterIntegrationTime, StoredIntegrationMs},
};
const ScanEdit* ScanEditOf(int editId) {
    for (const ScanEdit& e : kScanEdits) {
        if (e.edit == editId) return &e;
    }
    return nullptr;
}

}  // namespace

// What the mode commands ask of this window and of the application.
class CSorvantaView::ModeHost : public ModeCommandHost {
public:
    explicit ModeHost(CSorvantaView& view) : view(view) {}

    int CurrentMode() const override { return view.HandlerModeType(); }
    void ReplaceHandler(std::unique_ptr<CSpectrumHandler> handler, double presetYTo) override {
        view.ReplaceHandler(std::move(handler), presetYTo);
    }
    int RunMeasurementWizard(bool presetSmoothing) override {
        MeasurementWizard wizard(wxGetTopLevelParent(&view), *view.node, view.App().SharedSpectra());
        if (presetSmoothing) {
            wizard.scanPage.settings.scansToAverage = kWizardPresetScans;
            wizard.scanPage.settings.boxcarWidth = kWizardPresetBoxcar;
        }
        return wizard.Run();
    }
    int RunConcentrationWizard(CConcentWizard& wizard) override {
        ConcentrationWizardWindows pages(wxGetTopLevelParent(&view), view.node, view.App().SharedSpectra());
        wizard.method = 0;
        return sorvanta::RunConcentrationWizard(wizard, pages);
    }
    int GraphWindowCount() const override { return CChildFrame::OpenCount(); }
    bool AnyAbsorbanceWindow() const override {
        CMainFrame* frame = view.App().MainFrame();
        if (frame == nullptr) return view.HandlerModeType() == kAbsorbanceMode;
        for (CGraphViewBase* other : frame->Views()) {
            if (other->HandlerModeType() == kAbsorbanceMode) return true;
        }
        return false;
    }
    void RefuseThirdWindow() override { ShowMessage(kTextTooManyGraphs, kCaptionWarning, wxOK, nullptr); }
    void OpenWindowWith(std::unique_ptr<CSpectrumHandler> handler) override {
        view.App().MakeGraphWindowInSteps(std::move(handler));
    }

private:
    CSorvantaView& view;
};

// ---- modes ----

void CSorvantaView::OnIntensityMode() {
    ModeHost host(*this);
    RunIntensityCommand(host, App().Handlers());
}

void CSorvantaView::OnAbsorbanceMode() {
    ModeHost host(*this);
    RunAbsorbanceCommand(host, App().Handlers());
}

void CSorvantaView::OnTransmissionMode() {
    ModeHost host(*this);
    RunTransmissionCommand(host, App().Handlers());
}

void CSorvantaView::OnConcentrationMode() {
    ModeHost host(*this);
    RunConcentrationCommand(host, App().Handlers());
}

CSorvantaView::CSorvantaView(wxWindow* parent, CSorvantaDoc& document, CSpectrometerNode* n)
    : CGraphViewBase(parent, document),
      node(n),
      form(new GraphFormPanel(this)),
      waitTicks(this),
      commands(n, [this](bool waiting) { ShowCommandsWaiting(waiting); }) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form, 1, wxEXPAND);
    SetSizer(sizer);
    form->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        RunLayout();
    });
    BindControls();
    BindCommands();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnWaitTick(); }, waitTicks.GetId());
}

CSorvantaView::~CSorvantaView() {
    // A wait ends with its window, without a word (its close box ends it).
    commands.Cancel();
}

CSorvantaApp& CSorvantaView::App() const { return wxGetApp(); }

wxTextCtrl* CSorvantaView::EditControl(int id) const { return dynamic_cast<wxTextCtrl*>(form->Control(id)); }

void CSorvantaView::OnInitialUpdate() {
    CreateFromStatic(graph, kIdcGraphHost, form);
    graph.SetParentForm(form);
    if (wxWindow* graphWindow = form->Control(kIdcGraphHost)) {
        graphWindow->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            event.Skip();
            OnGraphClick(event.GetX(), event.GetY());
        });
    }
    graph.backgroundColour = kGraphBackground;
    graph.showGrid = true;
    graph.showLabels = true;
    graph.SetRange(0, 1, 0, 1);
    for (int i = 0; i < kOwnCurves; ++i) graph.AppendEmptyElement();
    RunLayout();
    InitScanSpinControls();
    OnScanSettingsChanged(0, 0);
    const bool opened = node && node->IsOpened();
    for (int id : {kIdcIntegrationEdit, kIdcAverageEdit, kIdcBoxcarEdit}) {
        if (wxTextCtrl* edit = EditControl(id)) edit->Enable(opened);
    }
    if (auto* single = dynamic_cast<wxRadioButton*>(form->Control(kIdcSingleUpdate))) single->SetValue(true);
    if (CMainFrame* frame = App().MainFrame()) {
        frame->RelabelMenus();
        frame->ToolBar().UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    }
}

void CSorvantaView::InitScanSpinControls() {
    if (node == nullptr) return;
    auto set = [this](int id, int minimum, int maximum, int position) {
        if (auto* spin = dynamic_cast<wxSpinButton*>(form->Control(id))) {
            spin->SetRange(minimum, std::max(minimum, maximum));
            spin->SetValue(position);
        }
    };
    const MillisecondRange range = IntegrationRangeMs(*node);
    set(kIdcIntegrationSpin, range.minimum, range.maximum, MicrosecondsToMilliseconds(node->IntegrationTime()));
    set(kIdcAverageSpin, kMinimumScansToAverage, kMaximumScansToAverage, node->ScansToAverage());
    set(kIdcBoxcarSpin, kMinimumBoxcarWidth, node->PixelCount(), node->BoxcarWidth());
}

void CSorvantaView::BindControls() {
    // The edits commit by the fields' rule; their buttons step them.
    for (const ScanEdit& e : kScanEdits) {
        wxTextCtrl* edit = EditControl(e.edit);
        auto* spin = dynamic_cast<wxSpinButton*>(form->Control(e.spin));
        if (edit == nullptr || spin == nullptr) continue;
        const int editId = e.edit;
        // Typing: what the person changed in the edit (the program's own texts come without the
        // change notification), until it is committed.
        edit->Bind(wxEVT_TEXT, [this, editId](wxCommandEvent& event) {
            event.Skip();
            typedInto.insert(editId);
        });
        BindFieldCommit(edit, [this, editId] { CommitEdit(editId); });
        AttachSpinBuddy(spin, edit, [this, editId](int value) { EnterScanSetting(editId, value); });
    }
    if (wxTextCtrl* interval = EditControl(kIdcIntervalEdit)) BindFieldCommit(interval, [this] { CommitInterval(); });
    form->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSingleUpdate(); }, kIdcSingleUpdate);
    form->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnContinuousUpdate(); }, kIdcContinuousUpdate);
    form->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConcentrationUpdate(); }, kIdcUpdateButton);
    Bind(wxEVT_CHAR_HOOK, &CSorvantaView::OnCharHook, this);
}

void CSorvantaView::CommitEdit(int editId) {
    if (wxTextCtrl* edit = EditControl(editId)) EnterScanSetting(editId, ReadEditInteger(EditText(edit)));
}

void CSorvantaView::EnterScanSetting(int editId, int value) {
    const ScanEdit* e = ScanEditOf(editId);
    wxTextCtrl* edit = EditControl(editId);
    if (e == nullptr || edit == nullptr || node == nullptr) return;
    e->enter(*node, value);
    // The settings message leaves the edit alone while it has the focus and typing.
    ShowText(edit, FieldText(e->stored(*node)));
    typedInto.erase(editId);
}

void CSorvantaView::OnKillFocusIntegrationTime() { CommitEdit(kIdcIntegrationEdit); }
void CSorvantaView::OnKillFocusAverage() { CommitEdit(kIdcAverageEdit); }
void CSorvantaView::OnKillFocusBoxcar() { CommitEdit(kIdcBoxcarEdit); }

void CSorvantaView::OnScanSettingsChanged(long controlId, long value) {
    // An edit that has the focus keeps what is typed into it until it is committed. One that has
    // the focus but no typing shows the settings as they change: the focus rests in a field, and
    // a field left showing a value from before a dialog's settings put it back on the device when
    // it was next committed.
    auto show = [this](int editId, int number) {
        wxTextCtrl* edit = EditControl(editId);
        if (edit != nullptr && (edit != FindFocus() || typedInto.count(editId) == 0)) ShowText(edit, FieldText(number));
    };
    if (controlId == 0) {
        if (node == nullptr) return;
        for (const ScanEdit& e : kScanEdits) {
            show(e.edit, e.stored(*node));
            if (auto* spin = dynamic_cast<wxSpinButton*>(form->Control(e.spin))) spin->SetValue(e.stored(*node));
        }
    } else if (ScanEditOf(static_cast<int>(controlId)) != nullptr) {
        wxTextCtrl* edit = EditControl(static_cast<int>(controlId));
        if (value != -1 && edit && edit->IsShown()) show(static_cast<int>(controlId), static_cast<int>(value));
    }
}

void CSorvantaView::OnNewSpectrum() {
    // The handler takes the latest spectrum as it draws: at least this one.
    const std::uint64_t stored = node ? node->StoredSpectra() : 0;
    CSpectrumHandler* handler = GetDocument().Handler();
    if (handler == nullptr) {
        GetDocument().SetHandler(App().Handlers().MakeIntensity());
        handler = GetDocument().Handler();
    }
    // The titles go with the handler's first drawing too: at a long integration time the next
    // spectrum may be seconds away.
    graph.xAxisTitle = LookupText(kFormGraphSection, "COMBO_WAVELEN", "");
    if (handler->ModeType() == kConcentrationMode) {
        graph.xAxisTitle = LookupText(kFormGraphSection, "IDC_STATIC_CONCAPTION", "Concentration");
    } else if (const char* key = ModeLabelKey(handler->ModeType())) {
        graph.yAxisTitle = LookupText(kFormGraphSection, key, "");
    }
    handler->AttachGraph(&graph);
    handler->DrawSpectrum();
    // A layout serves the mode it was made for; the three measuring modes share one. The controls
    // move only when the layout is new or a text changed their sizes: a spectrum repaints the
    // graph alone.
    const bool concentration = handler->ModeType() == kConcentrationMode;
    bool placeControls = false;
    if (!layout || concentration != (layoutMode == kConcentrationMode)) {
        CreateLayoutForMode(handler->ModeType());
        placeControls = true;
    }
    if (RelabelSidePanel() || placeControls) RunLayout();
    // A window shown before its first spectrum (New) took the keyboard focus itself, having no
    // control shown yet: its first control takes it once the layout shows them.
    const wxWindow* focus = FindFocus();
    if (placeControls && (focus == this || focus == form)) {
        if (wxWindow* first = FirstKeyboardControl(this)) first->SetFocus();
    }
    graph.Invalidate();
    commands.SpectrumDrawn(stored);
}

void CSorvantaView::CreateLayoutForMode(int mode) {
    layout.reset();
    if (mode == kConcentrationMode) {
        layout = std::make_unique<CBeerlawLayout>(*form);
        if (auto* handler = dynamic_cast<CBeerlawHandler*>(GetDocument().Handler())) {
            form->SetControlText(kIdcConcentrationUnit, handler->ConcentrationUnits());
        }
    } else {
        layout = std::make_unique<CLayoutBase>(*form);
    }
    layoutMode = mode;
    layout->InitControls();
}

bool CSorvantaView::RelabelSidePanel() {
    bool changed = false;
    for (const PanelText& t : kSidePanelTexts) {
        if (!form->IsControlVisible(t.id)) continue;
        const wxString text = LookupWxText(kFormGraphSection, t.key, t.defaultText);
        if (form->Control(t.id)->GetLabel() != text) {
            form->Control(t.id)->SetLabel(text);
            changed = true;
        }
    }
    return changed;
}

void CSorvantaView::RunLayout() {
    if (!layout) return;
    if (!firstDrawDone) {
        firstDrawDone = true;
        if (CMainFrame* frame = App().MainFrame()) frame->RelabelMenus();
    }
    layout->RefreshClientRect();
    layout->PlaceSidePanel();
    layout->PlaceGraph();
    layout->PlaceBottomArea();
    // The labels may have taken new texts, and the window may be arranged anew.
    if (CMainFrame* frame = App().MainFrame()) frame->KeepViewsWhole();
}

int CSorvantaView::LeastWidth() const {
    return layout ? layout->LeastWidth() + GetClientSize().x - form->GetClientSize().x : 0;
}

void CSorvantaView::ReplaceHandler(std::unique_ptr<CSpectrumHandler> handler, double presetYTo) {
    // What the old handler drew goes with it: its overlay and element curves, its markers and its
    // band. The graph keeps its own curves.
    while (graph.Curves().size() > static_cast<std::size_t>(kOwnCurves)) {
        graph.RemoveElement(static_cast<short>(graph.Curves().back()->id));
    }
    graph.ClearMarkerPoints();
    graph.SetAllCurvesFill(0);
    GetDocument().SetHandler(std::move(handler));
    if (presetYTo > 0.0) graph.SetRange(graph.XFrom(), graph.XTo(), 0.0, presetYTo);
    graph.Invalidate();
}

void CSorvantaView::OnSingleUpdate() {
    for (int id : {kIdcIntervalEdit, kIdcIntervalLabel, kIdcIntervalUnit}) {
        if (wxWindow* control = form->Control(id)) control->Disable();
    }
}

void CSorvantaView::OnContinuousUpdate() {
    wxTextCtrl* interval = EditControl(kIdcIntervalEdit);
    if (interval == nullptr) return;
    interval->Enable();
    ShowText(interval, ContinuousIntervalText(EditText(interval)));
    for (int id : {kIdcIntervalLabel, kIdcIntervalUnit}) {
        if (wxWindow* control = form->Control(id)) control->Enable();
    }
}

void CSorvantaView::CommitInterval() {
    if (wxTextCtrl* interval = EditControl(kIdcIntervalEdit)) ShowText(interval, UpdateIntervalText(EditText(interval)));
}

void CSorvantaView::OnConcentrationUpdate() {
    wxWindow* button = form->Control(kIdcUpdateButton);
    auto* handler = dynamic_cast<CBeerlawHandler*>(GetDocument().Handler());
    auto* continuous = dynamic_cast<wxRadioButton*>(form->Control(kIdcContinuousUpdate));
    wxTextCtrl* interval = EditControl(kIdcIntervalEdit);
    if (button == nullptr || !button->IsShown() || handler == nullptr || continuous == nullptr || interval == nullptr) {
        return;
    }
    ShowText(interval, ApplyConcentrationUpdate(*handler, continuous->GetValue(), EditText(interval)));
}

void CSorvantaView::OnGraphClick(int x, int y) {
    double vx = x, vy = y;
    if (!graph.PixelToValue(vx, vy)) return;
    graph.SetLineElement(kVerticalCursorCurve, 1, vx);
    graph.SetLineElement(kHorizontalCursorCurve, 0, vy);
    if (layout) {
        layout->caption = CursorText(vx, vy, graph.xLabelDivisor);
        RunLayout();
    }
    graph.Invalidate();
}

void CSorvantaView::ClearCursor() {
    graph.SetElementData(kVerticalCursorCurve, 0, nullptr, nullptr);
    graph.SetElementData(kHorizontalCursorCurve, 0, nullptr, nullptr);
    if (layout) {
        layout->caption.clear();
        RunLayout();
    }
    graph.Invalidate();
}

void CSorvantaView::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Enter moves on like Tab: the edit left behind commits its value. Both go round the window's
    // controls: left to the toolkit, they went on from the last into the other graph window (its
    // close box, then its fields), which the person was not working in.
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    const bool tab = (key == WXK_TAB || key == WXK_NUMPAD_TAB) && !event.ControlDown() && !event.AltDown();
    if ((enter || tab) && MoveFocusWithin(this, !event.ShiftDown())) return;
    if (key == WXK_ESCAPE) ClearCursor();
    event.Skip();
}

}  // namespace sorvanta
