#pragma once
// The application object: start-up (splash, language texts, spectrometers, main window, first
// graph window), the shared dark and reference spectra, the pending handler, and the commands
// New (a graph window, at most two), Open (a ".spec" file as an overlay), About and Print Setup.

#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/cmndata.h>

#include "ModeHandlerLink.h"
#include "SpectrometerLink.h"
#include "SpectrumRecord.h"

namespace sorvanta {

class CChildFrame;
class CGraphViewBase;
class CLanguageLoader;
class CMainFrame;
class CSorvantaDoc;

class CSorvantaApp : public wxApp {
public:
    CSorvantaApp();
    ~CSorvantaApp() override;

    // Before start-up: the language loader and the spectrometer link (either may be null).
    void Connect(CLanguageLoader* languages, SpectrometerLink* link);

    bool OnInit() override;
    int OnExit() override;

    void OnNewGraph();
    void OnOpenSpectrumFile();
    // Adds the file's spectrum to the chosen window: a new one (target 0) or the active one.
    // False, after the error message, when the file is no spectrum file.
    bool OpenSpectrumFile(const std::string& path, bool newWindow);
    void OnAppAbout();
    void OnPrintSetup();

    CMainFrame* MainFrame() const { return mainFrame; }
    DarkReferenceStore& SharedSpectra() { return sharedSpectra; }
    // The handler made before its window exists; the next new document receives it.
    void SetPendingHandler(std::unique_ptr<ModeHandlerLink> handler) { pendingHandler = std::move(handler); }

    // --- hooks that the views, dialogs and handlers connect ---
    // Makes the view of a new graph window.
    std::function<CGraphViewBase*(wxWindow* parent, CSorvantaDoc& document)> makeView;
    // Makes the plain handler that shows spectrum files.
    std::function<std::unique_ptr<ModeHandlerLink>()> makeFileHandler;
    // Asks where an opened file goes: 0 a new window, another value the current one, -1 cancel.
    // Unset: a new window.
    std::function<int()> askGraphTarget;

private:
    void BindCommands();

    CLanguageLoader* languages = nullptr;
    SpectrometerLink* link = nullptr;
    CMainFrame* mainFrame = nullptr;
    DarkReferenceStore sharedSpectra;
    std::unique_ptr<ModeHandlerLink> pendingHandler;
    std::unique_ptr<wxPageSetupDialogData> pageSetup;  // made once the toolkit runs
    int documentNumber = 0;
};

}  // namespace sorvanta

wxDECLARE_APP(sorvanta::CSorvantaApp);
