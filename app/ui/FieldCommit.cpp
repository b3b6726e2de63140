#include "FieldCommit.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include "WizardCodes.h"

namespace sorvanta {

namespace {

// Sent to a field, without going further, to run its commit.
wxDEFINE_EVENT(EVT_COMMIT_FIELD, wxCommandEvent);

// A dialog's OK or Cancel, or a wizard page's Back, Next or Finish.
bool LeavesDialog(const wxEvent& event) {
    if (event.GetEventType() != wxEVT_BUTTON) return false;
    const int id = event.GetId();
    if (id != wxID_OK && id != wxID_CANCEL && id != kWizardBack && id != kWizardNext && id != kWizardFinish) {
        return false;
    }
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    return button != nullptr && dynamic_cast<wxDialog*>(wxGetTopLevelParent(button)) != nullptr;
}

bool StartsCommand(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    return type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON;
}

}  // namespace

void BindFieldCommit(wxTextCtrl* field, std::function<void()> commit) {
    field->Bind(wxEVT_KILL_FOCUS, [field, commit](wxFocusEvent& event) {
        event.Skip();
        if (!field->IsBeingDeleted()) commit();
    });
    field->Bind(EVT_COMMIT_FIELD, [commit](wxCommandEvent&) { commit(); });
}

void CommitFocusedField() {
    // A commit that started a command of its own would come back here through the filter.
    static bool committing = false;
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (field == nullptr || committing) return;
    committing = true;
    wxCommandEvent commit(EVT_COMMIT_FIELD, field->GetId());
    commit.SetEventObject(field);
    field->ProcessWindowEventLocally(commit);
    committing = false;
}

void CommitBeforeCommand(const wxEvent& event) {
    if (StartsCommand(event) && !LeavesDialog(event)) CommitFocusedField();
}

}  // namespace sorvanta
