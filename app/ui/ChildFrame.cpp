#include "ChildFrame.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "GraphArea.h"
#include "KeyboardFocus.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

int CChildFrame::openCount = 0;

namespace {

// The close box of a graph window's caption. It is for the mouse only: a keyboard stop, it took
// the Enter or Space meant for another control and closed its window without a question (Tab or
// Enter moved on to it from the other graph window's last field).
class CloseBox : public wxButton {
public:
    explicit CloseBox(wxWindow* parent) {
        // Made in two steps, so that the toolkit asks this class whether keys may focus it (GTK
        // then lets no click focus it either).
        Create(parent, wxID_ANY, wxString::FromUTF8("\u00D7"), wxDefaultPosition, wxDefaultSize,
               wxBU_EXACTFIT | wxBORDER_NONE);
    }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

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
    closeBox = new CloseBox(caption);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captionText, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    closeBox->SetForegroundColour(*wxWHITE);
    closeBox->SetBackgroundColour(wxColour(10, 36, 106));
    row->Add(closeBox, 0, wxALIGN_CENTER_VERTICAL);
    caption->SetSizer(row);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(caption, 0, wxEXPAND);
    SetSizer(column);

    closeBox->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { area->CloseChild(this); });
    // Under Windows a button takes the focus when it is pressed with the mouse. When the press
    // ends elsewhere, the window stays open and the close box hands the focus on to the window's
    // controls. (Handed on while pressed, the focus took the click from the button.)
    closeBox->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (wxWindow::FindFocus() == closeBox) TakeFocus();
        });
    });
    auto activate = [this](wxMouseEvent& event) {
        area->Activate(this);
        TakeFocus();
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
        // The control to give the focus back to; not the view, which holds it only while the
        // window has no control that takes it.
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && focus->GetChildren().empty()) lastFocused = focus;
        area->Activate(this);
        event.Skip();
    });
    Layout();
}

void CChildFrame::TakeFocus() {
    // A window that closes, or that its steps have not shown yet, takes no keys. While a dialog
    // is open the keys are the dialog's, and the focus comes back when the main window is active
    // again: under Windows the focus given would activate the main window over the dialog; under
    // GTK the toolkit would take the field for the one being typed into, and commit it before the
    // dialog's next command.
    wxWindow* focus = FindFocus();
    wxWindow* main = wxGetTopLevelParent(this);
    if (!view || !IsShown() || !main->IsEnabled() || (focus != nullptr && wxGetTopLevelParent(focus) != main) ||
        (focus != nullptr && focus != closeBox && IsDescendant(focus))) {
        return;
    }
    // A window without a control that takes keys (before its first spectrum lays out its fields;
    // without a device, whose fields are greyed) takes them itself, away from the other window:
    // its view, whatever the view would hand the focus on to (under Windows the toolkit then
    // focused nothing).
    if (wxWindow* to = lastFocused && lastFocused->CanAcceptFocus() ? lastFocused.get() : FirstKeyboardControl(view)) {
        to->SetFocus();
    } else {
        view->SetFocusIgnoringChildren();
    }
}

void CChildFrame::ShowActive(bool active) {
    const wxColour back = active ? wxColour(10, 36, 106) : wxColour(160, 160, 160);
    const wxColour text = active ? *wxWHITE : wxColour(40, 40, 40);
    caption->SetBackgroundColour(back);
    captionText->SetForegroundColour(text);
    caption->Refresh();
}

}  // namespace sorvanta
