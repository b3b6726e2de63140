#pragma once
// The frame of one graph window inside the main window: a caption with the document's title and
// a close button over the window's view. It counts the open graph windows, which the application
// limits to two.

#include <memory>

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "GraphViewBase.h"
#include "SorvantaDoc.h"

namespace sorvanta {

class GraphArea;

class CChildFrame : public wxPanel {
public:
    CChildFrame(GraphArea* area, std::unique_ptr<CSorvantaDoc> document, const wxString& title);
    ~CChildFrame() override;

    // Puts the view in place (the frame owns it as its child window).
    void SetView(CGraphViewBase* view);
    CGraphViewBase* View() const { return view; }
    CSorvantaDoc& Document() const { return *document; }
    const wxString& Title() const { return title; }
    void ShowActive(bool active);
    // Gives the window the keyboard focus, where it was last in the window (or on its first
    // control), unless it is in the window already.
    void TakeFocus();
    // A window that closes leaves the screen and the count of open windows at once, and is
    // destroyed in later turns: first its view with the view's controls (DestroyView), then itself.
    void HideForClosing();
    void DestroyView();

    // The number of graph windows open in the process.
    static int OpenCount() { return openCount; }

private:
    static int openCount;
    bool counted = true;  // in openCount: until the window is hidden for closing
    GraphArea* area;
    std::unique_ptr<CSorvantaDoc> document;
    wxString title;
    wxPanel* caption;
    wxStaticText* captionText;
    wxWindow* closeBox;
    CGraphViewBase* view = nullptr;
    wxWeakRef<wxWindow> lastFocused;  // the control of the view that had the keyboard focus last
};

}  // namespace sorvanta
