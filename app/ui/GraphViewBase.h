#pragma once
// What the frames ask of a graph window's view. The main frame forwards the new-spectrum message
// and the scan-settings message to every view, routes menu and tool-bar commands to the active
// view first, and relabels each view's y-axis title by its handler's mode.

#include <wx/panel.h>

#include "BVGraphCtrl.h"
#include "SorvantaDoc.h"

namespace sorvanta {

class CGraphViewBase : public wxPanel {
public:
    CGraphViewBase(wxWindow* parent, CSorvantaDoc& document) : wxPanel(parent, wxID_ANY), document(document) {}

    CSorvantaDoc& GetDocument() const { return document; }

    // Once, after the view's window is made.
    virtual void OnInitialUpdate() {}
    // A new spectrum was stored (posted once per spectrum, handled on the user-interface thread).
    virtual void OnNewSpectrum() = 0;
    // A scan setting changed; the parameters are passed on unchanged (both 0 from the notifier).
    virtual void OnScanSettingsChanged(long wParam, long lParam) {}
    // The view's graph.
    virtual CBVGraphCtrl& Graph() = 0;
    // Gives up a wait of the view's commands for a spectrum (Escape), when one runs.
    virtual void CancelWaitingCommands() {}
    // The least width of the view's window at which its controls show whole (0: any).
    virtual int LeastWidth() const { return 0; }
    // The mode type of the view's handler, or -1 without one.
    int HandlerModeType() const { return document.Handler() ? document.Handler()->ModeType() : -1; }

private:
    CSorvantaDoc& document;
};

}  // namespace sorvanta
