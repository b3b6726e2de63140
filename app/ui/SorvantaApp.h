#pragma once
// The application object: start-up (splash, language texts, spectrometers, main window, first
// graph window), the shared dark and reference spectra, the pending handler, and the commands
// New (a graph window, at most two), Open (a ".spec" file as an overlay), About and Print Setup.

#include <functional>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/timer.h>

#include "EmissionLineLibrary.h"
#include "FileIo.h"
#include "ModeCommands.h"
#include "SpectrumHandler.h"
#include "SpectrumRecord.h"
#include "TurnSteps.h"
#include "WindowSystemTurns.h"

namespace sorvanta {

class CChildFrame;
class CurveIndex;
class CGraphViewBase;
class CLanguageLoader;
class CMainFrame;
class CSorvantaDoc;
class CSpectrometerNode;
class BackgroundJobs;
class SpectrumFileReader;

class CSorvantaApp : public wxApp {
public:
    CSorvantaApp();
    ~CSorvantaApp() override;

    // Before start-up: the language loader and the spectrometer node (either may be null).
    void Connect(CLanguageLoader* languages, CSpectrometerNode* node);

    bool OnInit() override;
    int OnExit() override;
    // Before each command, the number field being edited is committed (FieldCommit.h). As each
    // window is made, the window system may read its events (WindowSystemTurns.h).
    int FilterEvent(wxEvent& event) override;
    // Makes the main window, shown maximised, and the application's top window (start-up does).
    void CreateMainFrame();

    // A new graph window, made and shown at once (start-up), given the pending handler if any.
    void OnNewGraph();
    // The same in steps with the event loop between them, given the handler made for it (none: its
    // first spectrum gives it one), as the commands make windows: made at once, a window held the
    // program for over 100 ms under Windows. The window shows once the steps ran; it is not made
    // when it may not open now.
    void MakeGraphWindowInSteps(std::unique_ptr<CSpectrumHandler> handler);
    // Asks where and which file, then reads it on a thread of its own and shows it once read, in
    // the window that the windows open by then give (see OpenSpectrumFile).
    void OnOpenSpectrumFile();
    // Reads the file and adds its spectrum to a window: a new one when asked for (target 0) or
    // when none is open, else the active one, which is also taken when two are open. False, after
    // the error message, when the file is no spectrum file.
    bool OpenSpectrumFile(const std::string& path, bool newWindow);
    void OnAppAbout();
    void OnPrintSetup();

    CMainFrame* MainFrame() const { return mainFrame; }
    CSpectrometerNode* Node() const { return node; }
    DarkReferenceStore& SharedSpectra() { return sharedSpectra; }
    // Makes the graph windows' handlers with the node, the shared spectra, the texts and the
    // process-wide element library.
    HandlerFactory Handlers();
    // The printer settings of the session (print setup and printing share them).
    wxPrintDialogData& PrintSettings();
    // Runs the graph windows' work on large curves (saving, copying) off the user-interface
    // thread; it may outlive the window that started it.
    BackgroundJobs& Jobs();

    // --- hooks that the views, dialogs and handlers connect ---
    // Makes the view of a new graph window.
    std::function<CGraphViewBase*(wxWindow* parent, CSorvantaDoc& document)> makeView;
    // Asks where an opened file goes: 0 a new window, another value the current one, -1 cancel.
    std::function<int()> askGraphTarget;
    // Asks which spectrum file is opened: its path; false when cancelled.
    std::function<bool(wxWindow* parent, std::string& path)> askOpenPath;
    // Asks where a spectrum is saved: the chosen path and the chosen filter (from 1); false when
    // cancelled. A path given on entry is where the dialog starts, in its folder, with its name and
    // the filter given; an empty one leaves the start to the dialog.
    std::function<bool(wxWindow* parent, std::string& path, int& filterIndex)> askSavePath;

private:
    void BindCommands();
    // Shows a file's record as OpenSpectrumFile does, once it is read (with the graph's index of
    // its points when it was made then); a new window `inSteps` (MakeGraphWindowInSteps).
    bool ShowSpectrumFile(FileStatus read, SpectrumRecord&& record, bool newWindow,
                          std::shared_ptr<const CurveIndex> curveIndex = nullptr, bool inSteps = false);
    // The steps of a new graph window. 1: its frame with its document, hidden until it is shown;
    // null, after the message, when no window may open now.
    CChildFrame* MakeGraphFrame();
    // 2: its view and the view's controls.
    void MakeGraphView(CChildFrame& child);
    // 3: laid out and given the handler made for it, which draws at once.
    void PrepareGraphWindow(CChildFrame& child, std::unique_ptr<CSpectrumHandler> handler);
    // 4: shown in the main window.
    void ShowGraphWindow(CChildFrame& child);
    // Runs the step in a later turn of the event loop, after the steps before it (TurnSteps).
    void Later(std::function<void()> step);

    CLanguageLoader* languages = nullptr;
    CSpectrometerNode* node = nullptr;
    CMainFrame* mainFrame = nullptr;
    DarkReferenceStore sharedSpectra;
    CEmissionLineLibrary elementLibrary;  // the one the handlers search
    std::unique_ptr<CSpectrumHandler> pendingHandler;
    std::unique_ptr<wxPrintDialogData> printSettings;  // made once the toolkit runs
    std::unique_ptr<wxTimer> windowTreeDumps;          // the window tests' hook, ended with the toolkit
    std::unique_ptr<SpectrumFileReader> fileReader;     // made at the first Open
    std::unique_ptr<BackgroundJobs> jobs;               // made at the first save or copy
    std::unique_ptr<TurnSteps> laterSteps;              // made at the first step, ended with the toolkit
    int documentNumber = 0;
    WindowSystemTurns windowSystemTurns;
};

}  // namespace sorvanta

wxDECLARE_APP(sorvanta::CSorvantaApp);
