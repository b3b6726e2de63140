#include "DialogSupport.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "AppTexts.h"
#include "FieldText.h"
#include "MessageBoxes.h"
#include "MessageTexts.h"
#include "ScanSettings.h"
#include "TitleRoom.h"

namespace sorvanta {

void ApplyTexts(wxWindow* window, const char* section, std::initializer_list<ControlText> texts) {
    for (const ControlText& t : texts) {
        const wxString text = LookupWxText(section, t.key, "");
        if (t.id == 0) {
            window->SetLabel(text);
        } else if (wxWindow* control = window->FindWindow(t.id)) {
            control->SetLabel(text);
        }
    }
    FitToTexts(window);
}

void FitToTexts(wxWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr || !window->IsTopLevel()) {
        window->Layout();
        return;
    }
    // The window was fitted to the texts it was made with; the language's texts are longer or
    // shorter, and a layout within the old size would cut the longer ones at its edge.
    const wxSize before = window->GetSize();
    sizer->SetSizeHints(window);
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window)) WidenToTitle(*top);
    if (window->GetSize() != before) {
        window->CentreOnParent();
    }
    // A window whose size stays (one that a preview or a list makes wide) gets no size event and
    // so no layout: its buttons would keep the widths of their former texts.
    window->Layout();
}

wxStaticText* MakeNote(wxWindow* parent, int id, const wxString& longestText) {
    auto* note = new wxStaticText(parent, id, longestText, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    note->SetForegroundColour(wxColour(176, 0, 0));
    note->SetLabel(wxString());
    return note;
}

void EnableMovingFocus(wxWindow* control, bool enable) {
    if (!enable && control->HasFocus()) control->Navigate(wxNavigationKeyEvent::IsForward);
    control->Enable(enable);
}

void RejectField(wxWindow* field, const std::string& message) {
    ShowMessage(FromUtf8(message), kApplicationTitle, wxOK | wxICON_EXCLAMATION, field);
    field->SetFocus();
}

std::string EditText(const wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

void ShowText(wxTextCtrl* edit, const std::string& text) {
    const wxString shown = FromUtf8(text);
    if (edit->GetValue() != shown) edit->ChangeValue(shown);
}

bool ReadField(wxTextCtrl* edit, int& value) {
    if (ParseFieldInteger(EditText(edit), value)) return true;
    RejectField(edit, kTextEnterInteger);
    return false;
}

bool ReadField(wxTextCtrl* edit, double& value) {
    if (ParseFieldNumber(EditText(edit), value)) return true;
    RejectField(edit, kTextEnterNumber);
    return false;
}

bool ReadField(wxTextCtrl* edit, float& value) {
    if (ParseFieldNumber(EditText(edit), value)) return true;
    RejectField(edit, kTextEnterNumber);
    return false;
}

bool ReadFieldInRange(wxTextCtrl* edit, float& value, float minimum, float maximum) {
    float number = 0.0f;
    if (!ReadField(edit, number)) return false;
    if (!(number >= minimum && number <= maximum)) {
        RejectField(edit, RangeMessage(minimum, maximum));
        return false;
    }
    value = number;
    return true;
}

namespace {

// The step of an arrow key that an up-down button's edit takes: +1 for Up, -1 for Down, else 0.
int ArrowStep(const wxKeyEvent& key) {
    switch (key.GetKeyCode()) {
        case WXK_UP: case WXK_NUMPAD_UP: return key.AltDown() ? 0 : +1;
        case WXK_DOWN: case WXK_NUMPAD_DOWN: return key.AltDown() ? 0 : -1;
        default: return 0;
    }
}

}  // namespace

void AttachSpinBuddy(wxSpinButton* spin, wxTextCtrl* edit, std::function<void(int)> stepped) {
    auto followEdit = [spin, edit] {
        spin->SetValue(std::clamp(ReadEditInteger(EditText(edit)), spin->GetMin(), spin->GetMax()));
    };
    // Up and Down in the edit step it as its button does, from what it shows. A one-line edit
    // has no use for them: GTK's window took them to move the focus to the nearest control above
    // or below, whichever window that lay in (the caption's close box, the other graph window's
    // up-down button, which then took the next arrows as steps of its own field).
    edit->Bind(wxEVT_KEY_DOWN, [spin, edit, stepped, followEdit](wxKeyEvent& key) {
        const int delta = ArrowStep(key);
        if (delta == 0) {
            key.Skip();
            return;
        }
        stepped(std::clamp(ReadEditInteger(EditText(edit)) + delta, spin->GetMin(), spin->GetMax()));
        followEdit();
    });
    // The edit takes the keys; the button is for the mouse. Under Windows it is no keyboard stop,
    // and so it is none under GTK either: Tab goes from field to field.
    spin->DisableFocusFromKeyboard();
    auto step = [spin, edit, stepped, followEdit](wxSpinEvent& event, int delta) {
        // The button's own field goes on from what it shows, committed or not.
        if (wxWindow::FindFocus() != edit) CommitFocusedField();
        // The button takes its position from the edit at every step, as a buddy does: its own
        // change is refused, and the step is applied once the button has finished with its event.
        // Whatever the step sets off (the node's notifier, the edits' change handlers) may move
        // this button again; GTK's button, moved during its own event, took that move for a new
        // step and never ended.
        event.Veto();
        spin->CallAfter([spin, edit, stepped, followEdit, delta] {
            stepped(std::clamp(ReadEditInteger(EditText(edit)) + delta, spin->GetMin(), spin->GetMax()));
            followEdit();
        });
    };
    spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, +1); });
    spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
    // Typing moves the button too, so that it steps on from what the edit shows even at its ends.
    edit->Bind(wxEVT_TEXT, [followEdit](wxCommandEvent& e) {
        e.Skip();
        followEdit();
    });
}

}  // namespace sorvanta
