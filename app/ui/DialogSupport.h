#pragma once
// What the program's dialogs share: their texts from the language files (every lookup with an
// empty default), the exchange of numbers between fields and data with the message that keeps a
// dialog open on a field that is not a number, and up-down buttons that step the number in the
// edit beside them.

#include <functional>
#include <initializer_list>
#include <string>

#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "FieldCommit.h"
#include "FieldText.h"

namespace sorvanta {

// The space between a dialog's controls and around its groups, in pixels.
constexpr int kDialogGap = 8;

// A control id and the language key of its text; id 0 stands for the window's caption.
struct ControlText {
    int id;
    const char* key;
};
// Sets the caption and each control's text from the language section; a control the window does
// not hold is skipped. Then the window is fitted to its new texts.
void ApplyTexts(wxWindow* window, const char* section, std::initializer_list<ControlText> texts);
// Fits a dialog (a window with a sizer) to what its controls and its title need now, after their
// texts changed; other windows only lay out their children again.
void FitToTexts(wxWindow* window);

// A label for a note that says why a value or a result is not taken: red, empty, and as wide as
// `longestText` from the start, so that the window keeps room for the note and need not grow
// when it shows.
wxStaticText* MakeNote(wxWindow* parent, int id, const wxString& longestText);

// Enables or disables a control. A control that has the keyboard focus hands it on first, as Tab
// does: a disabled control takes no keys, and a button that disabled itself once pressed (Add,
// Delete) would leave the window's keys, Escape among them, reaching nothing.
void EnableMovingFocus(wxWindow* control, bool enable);

// Shows the message of a field that does not hold what it must, and puts the focus on it.
void RejectField(wxWindow* field, const std::string& message);

// The text of an edit as UTF-8, and a new text without a change notification (an edit that shows
// the text already is left as it is, its caret too).
std::string EditText(const wxTextCtrl* edit);
void ShowText(wxTextCtrl* edit, const std::string& text);

// Makes an int, double or float field of a dialog show, once left and before a command, the number
// that its dialog takes from it (CommittedFieldText).
template <class Number>
void BindNumberField(wxTextCtrl* edit) {
    BindFieldCommit(edit, [edit] { ShowText(edit, CommittedFieldText<Number>(EditText(edit))); });
}
// A new field of a dialog, `width` pixels wide, for a number of that kind (BindNumberField).
template <class Number>
wxTextCtrl* MakeNumberField(wxWindow* parent, int id, int width) {
    auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1));
    BindNumberField<Number>(edit);
    return edit;
}

// Reads an integer, double or float field; false (after the message) when it is not one.
bool ReadField(wxTextCtrl* edit, int& value);
bool ReadField(wxTextCtrl* edit, double& value);
bool ReadField(wxTextCtrl* edit, float& value);
// Reads a number field that must also lie in [minimum, maximum].
bool ReadFieldInRange(wxTextCtrl* edit, float& value, float minimum, float maximum);

// Makes the up-down button step the integer in the edit: each step gives the edit's value plus or
// minus one, kept within the button's range, to `stepped`, once the button's own event is over;
// the button then stands where the edit does (and follows the edit as it is typed into). A step
// first commits another field that has the focus, as a command does. Up and Down in the edit step
// it the same way, and the focus stays in it.
void AttachSpinBuddy(wxSpinButton* spin, wxTextCtrl* edit, std::function<void(int value)> stepped);

}  // namespace sorvanta
