#pragma once
// The rule of every number field: while it has the focus it keeps what is typed into it, key by
// key; it is corrected, and what it shows is carried to what uses it, when the person leaves it,
// presses Enter in it, or starts a command while it has the focus. A tool-bar button or a menu
// takes no focus: without the last, the command would run with the value from before the typing,
// and the field would be committed only later, when the focus moved.

#include <functional>

#include <wx/event.h>
#include <wx/textctrl.h>

namespace sorvanta {

// Gives the field its commit, run when the field loses the focus (not while its window is being
// destroyed) and when `CommitFocusedField` finds the focus in it.
void BindFieldCommit(wxTextCtrl* field, std::function<void()> commit);

// Commits the field that has the focus, when it has a commit.
void CommitFocusedField();

// Commits the field that has the focus before the command that `event` starts: a menu entry, a
// tool, an accelerator, a button, a check box or a radio button. The buttons that close a dialog or
// leave a wizard page are left out: their page reads its fields itself, and refuses what it cannot
// take with a message.
void CommitBeforeCommand(const wxEvent& event);

}  // namespace sorvanta
