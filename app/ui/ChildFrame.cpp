#include "ChildFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "GraphArea.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

int CChildFrame::openCount = 0;

namespace {

// The first control within the window, in the order of Tab, that takes the keyboard's focus.
wxWindow* FirstKeyboardControl(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled()) continue;
        wxWindow* found = child->GetChildren().empty() ? (child->CanAcceptFocusFromKeyboard() ? child : nullptr)
                                                       : FirstKeyboardControl(child);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

CChildFrame::CChildFrame(GraphArea* a, std::unique_ptr<CSorvantaDoc> doc, const wxString& t)
    : wxPanel(a, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxCLIP_CHILDREN),
      area(a),
      document(std::move(doc)),
      title(t) {
    ++openCount;
#ifdef __WXMSW__
    // Cascaded graph windows overlap. Windows lets a child window paint over its siblings unless
    // it clips them, which the toolkit does not ask for (it lays no windows over each other): the
    // window below painted its bottom panel and axis titles over the active one on top.
    const HWND frame = static_cast<HWND>(GetHWND());
    ::SetWindowLongPtr(frame, GWL_STYLE, ::GetWindowLongPtr(frame, GWL_STYLE) | WS_CLIPSIBLINGS);
#endif
    caption = new wxPanel(this);
    captionText = new wxStaticText(caption, wxID_ANY, title);
    auto* close = new wxButton(caption, wxID_ANY, wxString::FromUTF8("\u00D7"), wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT | wxBORDER_NONE);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captionText, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    close->SetForegroundColour(*wxWHITE);
    close->SetBackgroundColour(wxColour(10, 36, 106));
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL);
    caption->SetSizer(row);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(caption, 0, wxEXPAND);
    SetSizer(column);

    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { area->CloseChild(this); });
    auto activate = [this](wxMouseEvent& event) {
        area->Activate(this);
        // The keys go to the window made active, where its focus was last (or to its first
        // control). Left in the other window, the focus would take them there, and make that
        // window the active one again when the main window next got the focus back.
        if (view && !IsDescendant(wxWindow::FindFocus())) {
            wxWindow* to = lastFocused && lastFocused->IsEnabled() ? lastFocused.get() : FirstKeyboardControl(view);
            if (to) to->SetFocus();
        }
        event.Skip();
    };
    caption->Bind(wxEVT_LEFT_DOWN, activate);
    captionText->Bind(wxEVT_LEFT_DOWN, activate);
    ShowActive(false);
}

CChildFrame::~CChildFrame() {
    if (counted) --openCount;
}

void CChildFrame::HideForClosing() {
    Hide();
    if (counted) --openCount;
    counted = false;
}

void CChildFrame::DestroyView() {
    if (!view) return;
    view->Destroy();
    view = nullptr;
}

void CChildFrame::SetView(CGraphViewBase* v) {
    view = v;
    GetSizer()->Add(view, 1, wxEXPAND);
    // A click anywhere in the view makes this graph window the active one.
    view->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        lastFocused = wxWindow::FindFocus();
        area->Activate(this);
        event.Skip();
    });
    Layout();
}

void CChildFrame::ShowActive(bool active) {
    const wxColour back = active ? wxColour(10, 36, 106) : wxColour(160, 160, 160);
    const wxColour text = active ? *wxWHITE : wxColour(40, 40, 40);
    caption->SetBackgroundColour(back);
    captionText->SetForegroundColour(text);
    caption->Refresh();
}

}  // namespace sorvanta
