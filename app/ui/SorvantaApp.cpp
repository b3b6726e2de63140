#include "SorvantaApp.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include "AboutDialog.h"
#include "AppTexts.h"
#include "ChildFrame.h"
#include "Commands.h"
#include "DataPaths.h"
#include "LanguageLoader.h"
#include "MainFrame.h"
#include "MessageTexts.h"
#include "PreviewView.h"
#include "SorvantaDoc.h"
#include "SpectrumFile.h"
#include "SplashWindow.h"

wxIMPLEMENT_APP_NO_MAIN(sorvanta::CSorvantaApp);

namespace sorvanta {

namespace {

constexpr int kSplashMilliseconds = 2500;
constexpr int kMaximumGraphWindows = 2;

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
        return new PreviewView(parent, document, link);
    };
    makeFileHandler = [] { return std::make_unique<PreviewHandler>(nullptr); };
}

CSorvantaApp::~CSorvantaApp() {
    FreeSpectrumRecord(sharedSpectra.reference);
    FreeSpectrumRecord(sharedSpectra.dark);
}

void CSorvantaApp::Connect(CLanguageLoader* loader, SpectrometerLink* spectrometers) {
    languages = loader;
    link = spectrometers;
    SetTextSource(loader);
}

bool CSorvantaApp::OnInit() {
    // The command line is not parsed: a file named on it opens nothing.
    SetAppName(kApplicationTitle);

    auto* splash = new CSplashWindow({std::filesystem::current_path(), ProgramDataFolder()});
    splash->LoadSplashBitmap();
    splash->ShowNow();
    WaitDispatching(0);

    if (languages) languages->SetupLanguages(LanguageFolder().c_str());
    if (link && link->OpenSpectrometers() != 0) {
        link->ReadSpectrum();
    }
    WaitDispatching(kSplashMilliseconds);
    splash->Destroy();

    mainFrame = new CMainFrame(link, languages);
    SetTopWindow(mainFrame);
    BindCommands();
    // Maximised; where no window manager maximises, the frame takes the screen's work area.
    mainFrame->SetSize(wxGetClientDisplayRect());
    mainFrame->Show();
    mainFrame->Maximize();

    OnNewGraph();
    sharedSpectra.darkPresent = 0;
    sharedSpectra.referencePresent = 0;
    return true;
}

int CSorvantaApp::OnExit() {
    if (link) link->Shutdown();
    return wxApp::OnExit();
}

void CSorvantaApp::BindCommands() {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WindowIdOf(kCmdAppAbout));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNewGraph(); }, WindowIdOf(kCmdNewGraph));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOpenSpectrumFile(); }, WindowIdOf(kCmdOpenSpectrum));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPrintSetup(); }, WindowIdOf(kCmdPrintSetup));
    // New and the scan-setting commands are enabled exactly while a spectrometer is open; while
    // none is, every state update tries to open one.
    for (int id : {kCmdNewGraph, kCmdIntegrationTimeDialog, kCmdAverageDialog, kCmdBoxcarDialog}) {
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(link && link->OpenSpectrometers() == 1); }, WindowIdOf(id));
    }
    for (int id : {kCmdAppAbout, kCmdOpenSpectrum, kCmdPrintSetup}) {
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, WindowIdOf(id));
    }
}

void CSorvantaApp::OnNewGraph() {
    if (CChildFrame::OpenCount() >= kMaximumGraphWindows) {
        wxMessageBox(kTextTooManyGraphs, kCaptionWarning, wxOK, nullptr);
        return;
    }
    auto document = std::make_unique<CSorvantaDoc>();
    if (!document->OnNewDocument(link) || mainFrame == nullptr) {
        return;
    }
    CSorvantaDoc& doc = *document;
    GraphArea& area = mainFrame->Area();
    auto* child = new CChildFrame(&area, std::move(document), wxString::Format("%s%d", kApplicationTitle, ++documentNumber));
    CGraphViewBase* view = makeView(child, doc);
    child->SetView(view);
    view->OnInitialUpdate();
    area.AddChild(child);

    if (pendingHandler) {
        for (CChildFrame* c : area.Children()) {
            if (c->Document().Handler() == nullptr) {
                c->Document().SetHandler(std::move(pendingHandler));
                break;
            }
        }
        pendingHandler.reset();
    }
    if (CChildFrame::OpenCount() == kMaximumGraphWindows) {
        area.Tile();
    }
    // A window that shows files only gets no spectrum from the node: it draws now.
    view->OnNewSpectrum();
}

void CSorvantaApp::OnOpenSpectrumFile() {
    bool newWindow = true;
    const int open = CChildFrame::OpenCount();
    if (open == 1) {
        const int target = askGraphTarget ? askGraphTarget() : 0;
        if (target < 0) return;
        newWindow = target == 0;
    } else if (open >= kMaximumGraphWindows) {
        newWindow = false;
    }
    wxFileDialog dialog(mainFrame, kOpenSpectrumTitle, wxString(), wxString(), kOpenSpectrumFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    OpenSpectrumFile(dialog.GetPath().utf8_string(), newWindow);
}

bool CSorvantaApp::OpenSpectrumFile(const std::string& path, bool newWindow) {
    SpectrumRecord record;
    if (ReadSpectrumFile(std::filesystem::u8path(path), record.wavelengths, record.values) != FileStatus::Ok) {
        wxMessageBox(kTextFileLoadFailed, kCaptionError, wxOK, mainFrame);
        return false;
    }
    record.count = static_cast<int>(record.values.size());
    for (double w : record.wavelengths) record.frequencies.push_back(300000.0 / w);

    if (newWindow) {
        std::unique_ptr<ModeHandlerLink> handler = makeFileHandler();
        handler->AddOverlay(record);
        pendingHandler = std::move(handler);
        OnNewGraph();
        pendingHandler.reset();  // not taken when no window could open
    } else if (CGraphViewBase* view = mainFrame ? mainFrame->ActiveView() : nullptr) {
        if (ModeHandlerLink* handler = view->GetDocument().Handler()) {
            handler->AddOverlay(record);
            view->OnNewSpectrum();
        }
    }
    FreeSpectrumRecord(record);
    return true;
}

void CSorvantaApp::OnAppAbout() {
    CAboutDlg dialog(mainFrame);
    dialog.ShowModal();
}

void CSorvantaApp::OnPrintSetup() {
    if (!pageSetup) pageSetup = std::make_unique<wxPageSetupDialogData>();
    wxPageSetupDialog dialog(mainFrame, pageSetup.get());
    if (dialog.ShowModal() == wxID_OK) {
        *pageSetup = dialog.GetPageSetupDialogData();
    }
}

}  // namespace sorvanta
