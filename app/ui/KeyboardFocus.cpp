#include "KeyboardFocus.h"

#include <algorithm>
#include <vector>

#include <wx/radiobut.h>
#include <wx/toplevel.h>

#include "GtkFunction.h"

namespace sorvanta {

namespace {

// Whether Tab stops at the control: one that keys may focus now (not a panel, which only holds
// controls). Of a group of radio buttons only the one chosen is a stop, as in a dialog (the arrow
// keys choose within the group).
bool IsKeyboardStop(wxWindow* control) {
    if (!control->GetChildren().empty() || !control->CanAcceptFocusFromKeyboard()) return false;
    auto* radio = dynamic_cast<wxRadioButton*>(control);
    return radio == nullptr || radio->GetValue();
}

// The window's descendants shown, in the order of Tab (each before its own children).
void AddShownDescendants(wxWindow* window, std::vector<wxWindow*>& into) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        into.push_back(child);
        AddShownDescendants(child, into);
    }
}

}  // namespace

wxWindow* FirstKeyboardControl(wxWindow* window) {
    std::vector<wxWindow*> controls;
    AddShownDescendants(window, controls);
    const auto first = std::find_if(controls.begin(), controls.end(), IsKeyboardStop);
    return first == controls.end() ? nullptr : *first;
}

bool MoveFocusWithin(wxWindow* window, bool forward) {
    std::vector<wxWindow*> controls;
    AddShownDescendants(window, controls);
    if (!forward) std::reverse(controls.begin(), controls.end());
    // From where the focus is (a control that Tab passes by, such as a graph that was clicked,
    // counts by its place too); from outside the window, the first stop.
    const auto at = std::find(controls.begin(), controls.end(), wxWindow::FindFocus());
    const auto from = at == controls.end() ? controls.begin() : at + 1;
    auto next = std::find_if(from, controls.end(), IsKeyboardStop);
    if (next == controls.end()) {
        next = std::find_if(controls.begin(), from, IsKeyboardStop);  // round to the first
        if (next == from) return false;
    }
    (*next)->SetFocusFromKbd();
    return true;
}

void TakesTheKeysOfItsWindow(wxWindow& control) {
#ifdef __WXGTK__
    // (A GtkWindow is its top-level window's widget.)
    static const auto setFocus = GtkFunction<void(GtkWidget*, GtkWidget*)>("gtk_window_set_focus");
    wxWindow* window = wxGetTopLevelParent(&control);
    if (setFocus != nullptr && window != nullptr && window != &control) {
        setFocus(window->GetHandle(), control.GetHandle());
    }
#else
    static_cast<void>(control);
#endif
}

}  // namespace sorvanta
