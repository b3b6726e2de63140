#include "SorvantaApp.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include <wx/filedlg.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include "AboutDialog.h"
#include "AppTexts.h"
#include "BackgroundJobs.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "DataPaths.h"
#include "FieldCommit.h"
#include "FileMessages.h"
#include "LanguageLoader.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "MessageTexts.h"
#include "SettingsDialogs.h"
#include "SorvantaDoc.h"
#include "SorvantaView.h"
#include "SpectrometerNode.h"
#include "SpectrumFileReader.h"
#include "SplashWindow.h"
#include "ViewCommands.h"
#include "WindowTreeDump.h"

wxIMPLEMENT_APP_NO_MAIN(sorvanta::CSorvantaApp);

namespace sorvanta {

namespace {

constexpr int kSplashMilliseconds = 2500;
// How long the end of the program waits for the device's read under way (a real device's may take
// over a minute, and one that does not answer never returns).
constexpr std::chrono::seconds kReadWaitAtExit{2};

// Keeps the splash painted while start-up waits.
void WaitDispatching(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

}  // namespace

CSorvantaApp::CSorvantaApp() {
    makeView = [this](wxWindow* parent, CSorvantaDoc& document) -> CGraphViewBase* {
        return new CSorvantaView(parent, document, node);
    };
    askGraphTarget = [this] {
        CDlgGraphTarget dialog(mainFrame);
        dialog.target = 0;
        return dialog.ShowModal() == wxID_OK ? dialog.target : -1;
    };
    askOpenPath = [](wxWindow* parent, std::string& path) {
        wxFileDialog dialog(parent, kOpenSpectrumTitle, wxString(), wxString(), kOpenSpectrumFilter,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK) return false;
        path = dialog.GetPath().utf8_string();
        return true;
    };
    askSavePath = [](wxWindow* parent, std::string& path, int& filterIndex) {
        wxString wildcard;
        for (const FileFilter& filter : kSaveSpectrumFilters) {
            if (!wildcard.empty()) wildcard += "|";
            wildcard += wxString(filter.description) + "|" + filter.pattern;
        }
        // No question from the dialog about replacing a file: it would ask about the name as
        // typed, before the save adds the filter's extension. The save asks about its own file.
        // The name is shown as it was typed, given once the filter is chosen: given to the
        // constructor, GTK's dialog showed it with the first filter's extension ("run1" typed under
        // the CSV filter came back as "run1.spec", and was saved as "run1.spec.csv").
        const std::filesystem::path start = std::filesystem::u8path(path);
        wxFileDialog dialog(parent, kSaveSpectrumTitle, FromUtf8(start.parent_path().u8string()), wxString(), wildcard,
                            wxFD_SAVE);
        dialog.SetFilterIndex(filterIndex - 1);
        dialog.SetFilename(FromUtf8(start.filename().u8string()));
        if (dialog.ShowModal() != wxID_OK) return false;
        path = dialog.GetPath().utf8_string();
        filterIndex = dialog.GetFilterIndex() + 1;  // the toolkit counts from 0
        return true;
    };
}

CSorvantaApp::~CSorvantaApp() {
    FreeSpectrumRecord(sharedSpectra.reference);
    FreeSpectrumRecord(sharedSpectra.dark);
}

void CSorvantaApp::Connect(CLanguageLoader* loader, CSpectrometerNode* spectrometers) {
    languages = loader;
    node = spectrometers;
    SetTextSource(loader);
}

HandlerFactory CSorvantaApp::Handlers() { return HandlerFactory(node, &sharedSpectra, languages, &elementLibrary); }

wxPrintDialogData& CSorvantaApp::PrintSettings() {
    if (!printSettings) printSettings = std::make_unique<wxPrintDialogData>();
    return *printSettings;
}

bool CSorvantaApp::OnInit() {
    // The command line is not parsed: a file named on it opens nothing.
    SetAppName(kApplicationTitle);

    auto* splash = new CSplashWindow({std::filesystem::current_path(), ProgramDataFolder()});
    splash->LoadSplashBitmap();
    splash->ShowNow();
    WaitDispatching(0);

    if (languages) languages->SetupLanguages(LanguageFolder().u8string().c_str());
    if (node && node->OpenSpectrometers() != 0) {
        node->ReadSpectrum();
    }
    WaitDispatching(kSplashMilliseconds);
    splash->Destroy();

    BindCommands();
    CreateMainFrame();

    OnNewGraph();
    sharedSpectra.darkPresent = 0;
    sharedSpectra.referencePresent = 0;
    windowTreeDumps = StartWindowTreeDumps(node, &sharedSpectra);
    return true;
}

void CSorvantaApp::CreateMainFrame() {
    mainFrame = new CMainFrame(node, languages);
    SetTopWindow(mainFrame);
    mainFrame->selectLanguage = [this](std::string& chosen) {
        CDlgLanguageSelect dialog(mainFrame);
        if (dialog.ShowModal() != wxID_OK) return false;
        chosen = dialog.language;
        return true;
    };
    // Maximised; where no window manager maximises, the frame takes the screen's work area, and a
    // window manager restores it to that. Its client size is set too: a frame given only its outer
    // size is first shown by the toolkit (GTK under a window manager) two pixels wide, narrower
    // than its tool bar, which GTK refuses, and the window manager keeps that size to restore to.
    mainFrame->SetSize(wxGetClientDisplayRect());
    mainFrame->SetClientSize(mainFrame->GetClientSize());
    mainFrame->Show();
    mainFrame->Maximize();
}

int CSorvantaApp::FilterEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_CREATE) WindowSystemTurns::TakeIfDue();
    CommitBeforeCommand(event);
    return wxApp::FilterEvent(event);
}

int CSorvantaApp::OnExit() {
    // The toolkit ends after this: nothing of it may outlive it.
    windowTreeDumps.reset();
    laterSteps.reset();
    fileReader.reset();  // waits for a file that is being read
    jobs.reset();        // and for a file that is being saved
    // A read that has not ended by then holds the node's shutdown: the program ends without it
    // (RunProgram).
    if (node && node->StopAcquisitionWithin(kReadWaitAtExit)) node->Shutdown();
    return wxApp::OnExit();
}

void CSorvantaApp::BindCommands() {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WindowIdOf(kCmdAppAbout));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { MakeGraphWindowInSteps(nullptr); }, WindowIdOf(kCmdNewGraph));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOpenSpectrumFile(); }, WindowIdOf(kCmdOpenSpectrum));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPrintSetup(); }, WindowIdOf(kCmdPrintSetup));
    // New and the scan-setting commands are enabled exactly while a spectrometer is open; while
    // none is, every state update tries to open one.
    for (int id : {kCmdNewGraph, kCmdIntegrationTimeDialog, kCmdAverageDialog, kCmdBoxcarDialog}) {
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(node && node->OpenSpectrometers() == 1); }, WindowIdOf(id));
    }
    for (int id : {kCmdAppAbout, kCmdOpenSpectrum, kCmdPrintSetup}) {
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, WindowIdOf(id));
    }
}

void CSorvantaApp::OnNewGraph() {
    CChildFrame* child = MakeGraphFrame();
    if (child == nullptr) return;
    MakeGraphView(*child);
    PrepareGraphWindow(*child, std::move(pendingHandler));
    ShowGraphWindow(*child);
}

CChildFrame* CSorvantaApp::MakeGraphFrame() {
    if (CChildFrame::OpenCount() >= kMaximumGraphWindows) {
        ShowMessage(kTextTooManyGraphs, kCaptionWarning, wxOK, nullptr);
        return nullptr;
    }
    auto document = std::make_unique<CSorvantaDoc>();
    if (!document->OnNewDocument(node) || mainFrame == nullptr) {
        pendingHandler.reset();
        return nullptr;
    }
    // The new window's controls are made, laid out and given their first spectrum before any of
    // them is drawn: drawn as each came, the window took twice as long to make under Windows, time
    // in which the program answered nothing.
    auto* child = new CChildFrame(&mainFrame->Area(), std::move(document),
                                  wxString::Format("%s%d", kApplicationTitle, ++documentNumber));
    child->Hide();
    return child;
}

void CSorvantaApp::MakeGraphView(CChildFrame& child) { child.SetView(makeView(&child, child.Document())); }

void CSorvantaApp::PrepareGraphWindow(CChildFrame& child, std::unique_ptr<CSpectrumHandler> handler) {
    CGraphViewBase* view = child.View();
    view->OnInitialUpdate();
    // The handler belongs to the window made for it, even when an older window still waits for
    // its first spectrum. A window of files gets no spectrum from the node: a window with a
    // handler draws now.
    if (handler) {
        child.Document().SetHandler(std::move(handler));
        view->OnNewSpectrum();
    }
}

void CSorvantaApp::ShowGraphWindow(CChildFrame& child) {
    GraphArea& area = mainFrame->Area();
    {
        wxWindowUpdateLocker drawnOnceShown(&area);
        area.AddChild(&child);
        if (CChildFrame::OpenCount() == kMaximumGraphWindows) {
            area.Tile();
        }
    }
    // The keys go to the new window: left in the old one, what the person typed next went there.
    // (Under Windows no control takes the focus while the area is locked for drawing.)
    child.TakeFocus();
}

void CSorvantaApp::MakeGraphWindowInSteps(std::unique_ptr<CSpectrumHandler> handler) {
    CChildFrame* child = MakeGraphFrame();
    if (child == nullptr) return;
    // Made at once, a window held the program for over 100 ms under Windows: each further step
    // waits until what came meanwhile (a click, a window manager's ping) is answered.
    const wxWeakRef<CChildFrame> made(child);
    auto waiting = std::make_shared<std::unique_ptr<CSpectrumHandler>>(std::move(handler));
    Later([this, made] {
        if (made) MakeGraphView(*made);
    });
    Later([this, made, waiting] {
        if (made) PrepareGraphWindow(*made, std::move(*waiting));
    });
    Later([this, made] {
        if (made) ShowGraphWindow(*made);
    });
}

void CSorvantaApp::Later(std::function<void()> step) {
    if (!laterSteps) laterSteps = std::make_unique<TurnSteps>();
    laterSteps->Add(std::move(step));
}

void CSorvantaApp::OnOpenSpectrumFile() {
    // What the person asks for now; the window that shows the file is chosen when the read ends.
    bool newWindow = true;
    const int open = CChildFrame::OpenCount();
    if (open == 1) {
        const int target = askGraphTarget ? askGraphTarget() : 0;
        if (target < 0) return;
        newWindow = target == 0;
    } else if (open >= kMaximumGraphWindows) {
        newWindow = false;
    }
    std::string path;
    if (!askOpenPath || !askOpenPath(mainFrame, path)) return;
    // A file of millions of rows takes seconds to read: the program answers meanwhile.
    if (!fileReader) fileReader = std::make_unique<SpectrumFileReader>();
    fileReader->Read(path, [this, newWindow](FileStatus read, SpectrumRecord&& record,
                                             std::shared_ptr<const CurveIndex> index) {
        ShowSpectrumFile(read, std::move(record), newWindow, std::move(index), true);
    });
}

bool CSorvantaApp::OpenSpectrumFile(const std::string& path, bool newWindow) {
    SpectrumRecord record;
    const FileStatus read = ReadSpectrumRecord(std::filesystem::u8path(path), record);
    return ShowSpectrumFile(read, std::move(record), newWindow);
}

bool CSorvantaApp::ShowSpectrumFile(FileStatus read, SpectrumRecord&& record, bool newWindow,
                                    std::shared_ptr<const CurveIndex> curveIndex, bool inSteps) {
    if (read != FileStatus::Ok) {
        ShowMessage(FromUtf8(SpectrumLoadFailedText(read)), kCaptionError, wxOK, mainFrame);
        return false;
    }
    // The windows may have changed while the file was read: with none left it gets a new one, with
    // two it goes to the active one, as an open that does not wait would choose now.
    const int open = CChildFrame::OpenCount();
    if (open == 0) {
        newWindow = true;
    } else if (open >= kMaximumGraphWindows) {
        newWindow = false;
    }
    if (newWindow) {
        std::unique_ptr<CSpectrumHandler> handler = Handlers().MakeFileViewer();
        handler->TakeOverlay(std::move(record), std::move(curveIndex));
        if (inSteps) {
            MakeGraphWindowInSteps(std::move(handler));
        } else {
            pendingHandler = std::move(handler);
            OnNewGraph();
            pendingHandler.reset();  // not taken when no window could open
        }
    } else if (CGraphViewBase* view = mainFrame ? mainFrame->ActiveView() : nullptr) {
        // A window that waits for its first spectrum gets the handler that the spectrum would give it.
        if (view->GetDocument().Handler() == nullptr) view->OnNewSpectrum();
        if (CSpectrumHandler* handler = view->GetDocument().Handler()) {
            handler->TakeOverlay(std::move(record), std::move(curveIndex));
            view->OnNewSpectrum();
        }
    }
    return true;
}

BackgroundJobs& CSorvantaApp::Jobs() {
    if (!jobs) jobs = std::make_unique<BackgroundJobs>();
    return *jobs;
}

void CSorvantaApp::OnAppAbout() {
    CAboutDlg dialog(mainFrame);
    dialog.ShowModal();
}

void CSorvantaApp::OnPrintSetup() {
    wxPageSetupDialogData setup(PrintSettings().GetPrintData());
    wxPageSetupDialog dialog(mainFrame, &setup);
    if (dialog.ShowModal() == wxID_OK) {
        PrintSettings().SetPrintData(dialog.GetPageSetupDialogData().GetPrintData());
    }
}

}  // namespace sorvanta
