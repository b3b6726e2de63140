#include "MainFrame.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include <wx/statusbr.h>
#include <wx/utils.h>

#include "AppTexts.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "GraphViewBase.h"
#include "LanguageLoader.h"
#include "MessageTexts.h"
#include "SpectrometerNode.h"
#include "WxMenus.h"

namespace sorvanta {

wxDEFINE_EVENT(EVT_NEW_SPECTRUM, wxThreadEvent);

namespace {

enum StatusPane { kMessagePane, kCapsPane, kNumPane, kScrollPane };
// What the message pane says while nothing is under way.
constexpr char kReadyText[] = "Ready";

// A spectrum drawn within this time is followed by the next at once; a longer drawing by a pause
// as long as it (at most the longest pause, after an action that held the program meanwhile).
constexpr std::chrono::milliseconds kLongDrawing{10};
constexpr std::chrono::milliseconds kLongestDrawingPause{250};

// Whether a command id is one of the menus' or the tool bar's.
bool IsFrameCommand(int windowId) {
    const int id = CommandOf(windowId);
    if (id >= kCmdNewGraph && id <= kCmdCopyData) return true;
    switch (id) {
        case kCmdLanguage: case kCmdIntegrationTimeDialog: case kCmdAverageDialog: case kCmdBoxcarDialog:
        case kCmdPrintSetup: case kCmdPrint: case kCmdPrintDirect: case kCmdPrintPreview:
        case kCmdWindowCascade: case kCmdWindowTile: case kCmdAppAbout: case kCmdAppExit:
            return true;
        default:
            return false;
    }
}

TextLookup CurrentLookup() {
    return [](const char* section, const char* key, const char* def) { return LookupText(section, key, def); };
}

}  // namespace

// The target of the node's new-spectrum callback, for the process's life (the node keeps its
// callbacks until it shuts down): a frame attaches itself and detaches when it goes, and a
// spectrum that arrives without a frame posts nothing. At most one event is on its way: from its
// posting until the frame says the views took it, the toolkit has been idle since and the views'
// pause after a long drawing has ended; the views copy the latest spectrum anyway.
class SpectrumPoster {
public:
    static SpectrumPoster& Instance() {
        static SpectrumPoster poster;
        return poster;
    }
    // Registers the poster with the node once.
    void Connect(CSpectrometerNode* node) {
        std::lock_guard<std::mutex> lock(mutex);
        if (node != nullptr && node != registered) {
            registered = node;
            node->RegisterSpectrumCallback(&SpectrumPoster::Callback, this);
        }
    }
    void Attach(CMainFrame* target) {
        std::lock_guard<std::mutex> lock(mutex);
        frame = target;
        pending = false;
    }
    void Detach(CMainFrame* target) {
        std::lock_guard<std::mutex> lock(mutex);
        if (frame == target) frame = nullptr;
    }
    void Post() {
        std::lock_guard<std::mutex> lock(mutex);
        if (frame && !pending.exchange(true)) {
            wxQueueEvent(frame, new wxThreadEvent(EVT_NEW_SPECTRUM));
        }
    }
    // Lets the next spectrum post an event.
    void Rearm() { pending = false; }

private:
    static int Callback(void* poster) {
        static_cast<SpectrumPoster*>(poster)->Post();
        return 0;
    }
    std::mutex mutex;
    CMainFrame* frame = nullptr;
    CSpectrometerNode* registered = nullptr;
    std::atomic<bool> pending{false};
};

CMainFrame::CMainFrame(CSpectrometerNode* n, CLanguageLoader* loader)
    : wxFrame(nullptr, wxID_ANY, kApplicationTitle, wxDefaultPosition, wxSize(1024, 768)),
      node(n),
      languages(loader) {
    mainMenu = MakeMenuBar(MainMenuTemplate());
    graphMenu = MakeMenuBar(GraphMenuTemplate());
    SetMenuBar(mainMenu);

    toolBar = new CTrueColorToolBar(this, wxID_ANY);
    toolBar->LoadToolBar();
    toolBar->LoadTrueColorImages();
    toolBar->Realize();
    SetToolBar(toolBar);

    wxStatusBar* status = CreateStatusBar(4);
    const int widths[] = {-1, 48, 48, 48};
    status->SetStatusWidths(4, widths);
    SetStatusText(kReadyText, kMessagePane);

    area = new GraphArea(this);
    area->onChildrenChanged = [this] { OnChildrenChanged(); };

    SetToolTips();
    Bind(EVT_NEW_SPECTRUM, &CMainFrame::OnNewSpectrumEvent, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdleIndicators, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdlePostNextSpectrum, this);
    drawingPause.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PostNextSpectrum(); }, drawingPause.GetId());
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnLanguage(); }, WindowIdOf(kCmdLanguage));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { area->Cascade(); }, WindowIdOf(kCmdWindowCascade));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { area->Tile(); }, WindowIdOf(kCmdWindowTile));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, WindowIdOf(kCmdAppExit));
    // When the main window is active again (a dialog closed, the person comes back from another
    // program) the keys go to the graph window being worked. Under Windows the toolkit gave the
    // focus back to the control that had it last, or without one to the first graph window's
    // first control: the other window became the active one (the next Open added its file there),
    // or its close box took the next Enter. Under GTK a window can be left with no focus at all.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive() && !IsIconized()) {
            if (CChildFrame* active = area->ActiveChild()) active->TakeFocus();
        }
        event.Skip();
    });
    // Escape gives up the commands that wait for a spectrum, wherever the focus is in the window,
    // but for Escape that closes an open menu, which only closes it: under GTK the menu bar passes
    // that key on to the window as it closes its menu. (A menu of Windows keeps its keys.)
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetEventObject() != GetMenuBar()) {
            for (CGraphViewBase* view : Views()) view->CancelWaitingCommands();
        }
        event.Skip();
    });
    // The frame's own commands need their states said too: a frame command that no state
    // handler answers is shown disabled (TryAfter). The language and Exit can always run; the
    // arrangement commands while a graph window is open.
    for (int id : {kCmdLanguage, kCmdAppExit}) {
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, WindowIdOf(id));
    }
    for (int id : {kCmdWindowCascade, kCmdWindowTile}) {
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(area->ActiveChild() != nullptr); }, WindowIdOf(id));
    }

    SpectrumPoster::Instance().Attach(this);
    SpectrumPoster::Instance().Connect(node);
    if (node) {
        node->SetSettingsChangedNotifier([](void* frame) { static_cast<CMainFrame*>(frame)->RelayScanSettings(0, 0); },
                                         this);
    }
}

CMainFrame::~CMainFrame() {
    SpectrumPoster::Instance().Detach(this);
    if (node) node->SetSettingsChangedNotifier(nullptr, nullptr);
    // The frame deletes the menu bar it shows; the other one is ours.
    delete (GetMenuBar() == mainMenu ? graphMenu : mainMenu);
}

CGraphViewBase* CMainFrame::ActiveView() const {
    CChildFrame* child = area->ActiveChild();
    return child ? child->View() : nullptr;
}

std::vector<CGraphViewBase*> CMainFrame::Views() const {
    std::vector<CGraphViewBase*> views;
    for (CChildFrame* child : area->Children()) {
        if (child->View()) views.push_back(child->View());
    }
    return views;
}

void CMainFrame::PostNewSpectrumToViews() { SpectrumPoster::Instance().Post(); }

void CMainFrame::OnNewSpectrumEvent(wxThreadEvent&) {
    spectrumTaken = std::chrono::steady_clock::now();
    shownSpectra = node ? node->StoredSpectra() : 0;
    for (CGraphViewBase* view : Views()) view->OnNewSpectrum();
    viewsTookSpectrum = true;
}

void CMainFrame::OnIdlePostNextSpectrum(wxIdleEvent& event) {
    event.Skip();
    // The next spectrum is posted only now, with nothing else waiting. Windows hands a timer over
    // only when no other message waits, and the toolkit handles queued events until none is left:
    // a device that delivers faster than the views draw would otherwise always have an event or a
    // window to paint waiting, and no timer, no click, no dialog's end would ever get its turn. A
    // spectrum that came meanwhile posts its event here.
    if (!viewsTookSpectrum) return;
    viewsTookSpectrum = false;
    // Where drawing a spectrum takes long (a busy machine, large curves, wine), the program
    // would draw all the time it handles no input, and its queue would never run empty. The views
    // therefore pause as long as they drew, drawing at most half the time, so that input and the
    // window system's own messages always get their turn; a quick drawing passes the next spectrum
    // on at once.
    const auto drew = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           spectrumTaken);
    if (drew < kLongDrawing) {
        PostNextSpectrum();
    } else {
        drawingPause.StartOnce(static_cast<int>(std::min(drew, kLongestDrawingPause).count()));
    }
}

void CMainFrame::PostNextSpectrum() {
    SpectrumPoster::Instance().Rearm();
    if (node && node->StoredSpectra() != shownSpectra) SpectrumPoster::Instance().Post();
}

void CMainFrame::RelayScanSettings(long wParam, long lParam) {
    for (CGraphViewBase* view : Views()) view->OnScanSettingsChanged(wParam, lParam);
}

void CMainFrame::SetToolTips() {
    for (const ToolTipEntry& tip : ToolTipTable()) {
        toolBar->SetToolTipText(LookupWxText(kToolTipSection, tip.key, tip.defaultText), tip.commandId);
    }
}

void CMainFrame::RelabelMenus() {
    sorvanta::RelabelMenuBar(*mainMenu, CurrentLookup());
    sorvanta::RelabelMenuBar(*graphMenu, CurrentLookup());
}

void CMainFrame::RelabelViews() {
    const std::vector<CGraphViewBase*> views = Views();
    if (!views.empty()) {
        wxQueueEvent(this, new wxThreadEvent(EVT_NEW_SPECTRUM));  // reaches every view once
    }
    for (CGraphViewBase* view : views) {
        if (const char* key = ModeLabelKey(view->HandlerModeType())) {
            view->Graph().yAxisTitle = LookupText(kFormGraphSection, key, "");
            view->Graph().Invalidate();
        }
    }
}

void CMainFrame::OnLanguage() {
    std::string chosen;
    if (!selectLanguage || !selectLanguage(chosen)) {
        return;
    }
    if (languages) languages->SetCurrentLanguage(chosen.c_str());
    SetToolTips();
    RelabelMenus();
    RelabelViews();
}

void CMainFrame::OnChildrenChanged() {
    wxMenuBar* wanted = area->Children().empty() ? mainMenu : graphMenu;
    if (GetMenuBar() != wanted) {
        SetMenuBar(wanted);
    }
    CChildFrame* active = area->ActiveChild();
    SetTitle(active ? wxString(kApplicationTitle) + " - " + active->Title() : wxString(kApplicationTitle));
    // The tool bar's states follow the active graph window.
    toolBar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    KeepViewsWhole();
}

void CMainFrame::KeepViewsWhole() {
    // Looked at once the windows have taken their sizes: amid a resize the graph windows' sizes
    // and the window's do not yet agree.
    if (viewsToKeepWhole) return;
    viewsToKeepWhole = true;
    CallAfter([this] {
        viewsToKeepWhole = false;
        // What lies around each view in the window (its graph window's frame, the steps of a
        // cascade) is what the window is wider than the view.
        int least = 0;
        for (CGraphViewBase* view : Views()) {
            const int around = GetClientSize().x - view->GetSize().x;
            if (view->LeastWidth() > 0) least = std::max(least, view->LeastWidth() + around);
        }
        if (least == leastClientWidth) return;
        leastClientWidth = least;
        SetMinClientSize(wxSize(least > 0 ? least : wxDefaultCoord, GetMinClientSize().y));
        if (GetClientSize().x < least) SetClientSize(least, GetClientSize().y);
    });
}

bool CMainFrame::TryBefore(wxEvent& event) {
    // Commands go to the active view first, as in a document-view program.
    const wxEventType type = event.GetEventType();
    if (!routing && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI) && IsFrameCommand(event.GetId())) {
        if (CGraphViewBase* view = ActiveView()) {
            routing = true;
            const bool handled = view->ProcessWindowEventLocally(event);
            routing = false;
            if (handled) return true;
        }
    }
    return wxFrame::TryBefore(event);
}

bool CMainFrame::TryAfter(wxEvent& event) {
    if (wxFrame::TryAfter(event)) {
        return true;
    }
    // A command that nobody handles is shown disabled.
    if (event.GetEventType() == wxEVT_UPDATE_UI && IsFrameCommand(event.GetId())) {
        static_cast<wxUpdateUIEvent&>(event).Enable(false);
        return true;
    }
    return false;
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show) {
    // (The toolkit puts the help of the tool under the pointer in the pane, an empty one too, and
    // gives the pane its text back only when the pointer leaves the tool bar: after a tool's wait,
    // with the pointer still on the tool, the pane stayed blank.)
    wxFrame::DoGiveHelp(show && text.empty() ? wxString(kReadyText) : text, show);
}

void CMainFrame::OnIdleIndicators(wxIdleEvent& event) {
    event.Skip();
    const struct {
        int pane;
        wxKeyCode key;
        const char* text;
    } indicators[] = {{kCapsPane, WXK_CAPITAL, "CAP"}, {kNumPane, WXK_NUMLOCK, "NUM"}, {kScrollPane, WXK_SCROLL, "SCRL"}};
    for (const auto& i : indicators) {
        const wxString text = wxGetKeyState(i.key) ? i.text : "";
        if (GetStatusBar()->GetStatusText(i.pane) != text) SetStatusText(text, i.pane);
    }
}

}  // namespace sorvanta
