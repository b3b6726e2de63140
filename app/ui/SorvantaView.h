#pragma once
// The measurement view of one graph window: the graph, the scan-parameter edits with their
// up-down buttons (or, in a concentration window, the concentration controls), placed by the
// form layout of the handler's mode. It makes and replaces the window's handler, lets it draw at
// every new spectrum, carries the typed scan settings to the node and the device, and carries out
// the window's commands (save, copy, print, dark and reference, zoom, overlays, reference lines,
// visible band, scan dialogs, mode changes).

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <wx/bitmap.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "BVGraphCtrl.h"
#include "FormLayout.h"
#include "GraphFormPanel.h"
#include "GraphViewBase.h"
#include "ModeCommands.h"
#include "SpectrumCommandQueue.h"
#include "SpectrumWaitProgress.h"

namespace sorvanta {

class CSpectrometerNode;
class CSorvantaApp;

class CSorvantaView : public CGraphViewBase {
public:
    CSorvantaView(wxWindow* parent, CSorvantaDoc& document, CSpectrometerNode* node);
    ~CSorvantaView() override;

    void OnInitialUpdate() override;
    void OnNewSpectrum() override;
    void OnScanSettingsChanged(long controlId, long value) override;
    CBVGraphCtrl& Graph() override { return graph; }
    GraphFormPanel& Form() { return *form; }
    const CLayoutBase* Layout() const { return layout.get(); }
    // The image that printing and print preview draw (made at each print).
    const wxBitmap& PrintImage() const { return printImage; }

    // --- scan parameters typed or stepped by the user ---
    // An edit is committed when it loses the focus, at Enter and before a command (FieldCommit.h):
    // its number goes to the node, and the edit shows what the node stored.
    void OnKillFocusIntegrationTime();
    void OnKillFocusAverage();
    void OnKillFocusBoxcar();

    // --- concentration window ---
    void OnSingleUpdate();
    void OnContinuousUpdate();
    void OnConcentrationUpdate();

    // --- the graph ---
    // A click at a client pixel of the graph: cross-hair and coordinates text there.
    void OnGraphClick(int x, int y);
    // Escape: no cross-hair, no coordinates text.
    void ClearCursor();

    // --- commands ---
    void OnIntensityMode();
    void OnAbsorbanceMode();
    void OnTransmissionMode();
    void OnConcentrationMode();
    void OnSaveSpectrum();
    void OnCopyDataToClipboard();
    void OnStoreReference();
    void OnStoreDark();
    void OnAddOverlay();
    void OnDisplayRange();
    void OnFitToData();
    void OnFullScale();
    void OnReferenceLines();
    void OnToggleVisibleBand();
    void OnIntegrationTimeDialog();
    void OnAverageDialog();
    void OnBoxcarDialog();
    void OnPrint(bool preview);

    // Takes a picture of the view for printing.
    void CapturePrintImage();

    // Whether commands wait for a spectrum taken with the settings that the fields show.
    bool WaitsForSpectrum() const { return commands.Waiting(); }
    // Gives that wait up (Escape, or Cancel in its progress window): the commands that wait are
    // dropped, and a message says what they did not do (in a later turn).
    void CancelWaitingCommands() override;
    int LeastWidth() const override;
    // The progress window of that wait, once it has lasted a moment; null before and after.
    wxWindow* WaitProgressWindow() const;

private:
    class ModeHost;
    friend class ModeHost;

    // Carries the number at the start of a scan-setting edit's text to the node, and shows what
    // the node stored.
    void CommitEdit(int editId);
    // Carries a number to the node by the rule of the edit, and shows in it what the node stored.
    void EnterScanSetting(int editId, int value);
    // The concentration window's interval edit shows what Update takes from it.
    void CommitInterval();
    // Whether a command of the window's table may run now.
    bool CommandEnabledNow(int command) const;
    // Runs a command of the window's table in its turn (SpectrumCommandQueue), when it is enabled
    // both when it is given and when its turn comes.
    void RunInTurn(int command, std::function<void()> run);
    // Whether the spectrum that the command uses comes from the device, so that a change of the
    // scan settings makes it old.
    bool TakesDeviceSpectrum(int command) const;
    // The commands' wait begins (the busy cursor, then its progress window) or ends.
    void ShowCommandsWaiting(bool waiting);
    // Now and then during the wait: it may end, or show its progress.
    void OnWaitTick();
    void EndBusyCursor();
    // Tells the person why a wait ended without its commands, and what they did not do.
    void SayWaitEnded(const DroppedCommands& dropped);
    // Stores the node's latest spectrum as the shared dark or reference.
    void StoreLatest(int target);
    // Tells the person that a scan dialog's value was not stored.
    void SayNotStored(const std::string& message);
    void BindControls();
    void BindCommands();
    void InitScanSpinControls();
    void CreateLayoutForMode(int mode);
    // True when a text changed.
    bool RelabelSidePanel();
    // The layout's placement steps over the form's current size.
    void RunLayout();
    void ReplaceHandler(std::unique_ptr<CSpectrumHandler> handler, double presetYTo);
    void ApplyRange(double xFrom, double xTo, double yFrom, double yTo);
    void OnCharHook(wxKeyEvent& event);
    wxTextCtrl* EditControl(int id) const;
    CSorvantaApp& App() const;

    CSpectrometerNode* node;
    CBVGraphCtrl graph;
    GraphFormPanel* form;
    std::unique_ptr<CLayoutBase> layout;
    int layoutMode = -1;  // the mode the layout was made for
    wxBitmap printImage;
    wxTimer waitTicks;
    std::unique_ptr<CommandWaitProgress> waitProgress;
    bool busyCursor = false;  // the view shows the busy cursor for its commands' wait
    SpectrumCommandQueue commands;
    std::set<int> typedInto;  // the scan edits typed into since they were last committed
};

}  // namespace sorvanta
