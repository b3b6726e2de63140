#pragma once
// The main window: tool bar, status bar and the area of graph windows. It gives menus and tool
// tips the texts of the current language, hands every new spectrum and every scan-settings
// change on to all views, and routes menu and tool-bar commands to the active view first.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "GraphArea.h"
#include "TrueColorToolBar.h"

namespace sorvanta {

class CChildFrame;
class CGraphViewBase;
class CLanguageLoader;
class CSpectrometerNode;

// The new-spectrum message, as a wx event.
wxDECLARE_EVENT(EVT_NEW_SPECTRUM, wxThreadEvent);

class CMainFrame : public wxFrame {
public:
    CMainFrame(CSpectrometerNode* node, CLanguageLoader* languages);
    ~CMainFrame() override;

    GraphArea& Area() { return *area; }
    CTrueColorToolBar& ToolBar() { return *toolBar; }
    CGraphViewBase* ActiveView() const;
    std::vector<CGraphViewBase*> Views() const;

    // The node's new-spectrum callback: safe on any thread; it only queues one event, which the
    // user-interface thread hands to every view.
    void PostNewSpectrumToViews();
    // The node's count of spectra when the views last took one.
    std::uint64_t ShownSpectra() const { return shownSpectra; }
    // Whether a new spectrum would wait to post its event: for the toolkit's next idle turn, which
    // judges how long the views took to draw the last one, or for their pause after a long drawing.
    bool HoldsNextSpectrum() const { return viewsTookSpectrum || drawingPause.IsRunning(); }
    // Sends the scan-settings message to every view, now (the notifier passes 0 and 0).
    void RelayScanSettings(long wParam, long lParam);

    void SetToolTips();
    // Relabels both menus (the one shown and the one kept for the other state of the window).
    void RelabelMenus();
    void RelabelViews();
    // The language command: the selection hook picks a language; it becomes current and the
    // tool tips, menus and views take its texts.
    void OnLanguage();

    // Asks the user for a language (true with `chosen` set when confirmed). Unset: the command
    // does nothing.
    std::function<bool(std::string& chosen)> selectLanguage;

    // Called after a graph window was added, activated or closed.
    void OnChildrenChanged();
    // Keeps the window at least as wide as each graph window needs to show its controls whole,
    // as they are arranged now; a narrower window is widened (in a later turn).
    void KeepViewsWhole();

protected:
    bool TryBefore(wxEvent& event) override;
    bool TryAfter(wxEvent& event) override;
    // A menu item or tool with no help text leaves the status bar saying that the program is
    // ready instead of blanking it.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    // Hands the latest spectrum to every view; the next is posted once the toolkit is idle, and
    // after a pause as long as the views took to draw when that was long (PostNextSpectrum).
    void OnNewSpectrumEvent(wxThreadEvent& event);
    void OnIdlePostNextSpectrum(wxIdleEvent& event);
    void PostNextSpectrum();
    void OnIdleIndicators(wxIdleEvent& event);

    CSpectrometerNode* node;
    CLanguageLoader* languages;
    CTrueColorToolBar* toolBar;
    GraphArea* area;
    wxMenuBar* mainMenu;   // while no graph window is open
    wxMenuBar* graphMenu;  // while graph windows are open
    bool routing = false;
    bool viewsTookSpectrum = false;  // since the toolkit was last idle
    std::chrono::steady_clock::time_point spectrumTaken;  // when the views last took a spectrum
    wxTimer drawingPause;  // runs while the next spectrum waits for the views' pause
    std::uint64_t shownSpectra = 0;  // the node's count of spectra when the views last took one
    int leastClientWidth = 0;  // what the graph windows need (KeepViewsWhole), 0: any
    bool viewsToKeepWhole = false;  // KeepViewsWhole looks at them in a later turn
};

}  // namespace sorvanta
