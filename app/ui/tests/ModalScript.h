#pragma once
// Runs the program's modal dialogs in tests. Each dialog that opens takes the next step of the
// script: an answer closes it at once with a code, without showing it (after an optional
// preparation, such as a file dialog's path); a drive step shows the real dialog, so its opening
// runs, and then works it (fields, buttons) from inside its event loop.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace sorvanta::testing {

// Lets a dialog finish what it began on threads of its own before a step closes it (wx_main.cpp).
void FinishDialogStart(wxDialog& dialog);

struct ModalStep {
    std::function<int(wxDialog&)> answer;  // returns the code; the dialog is not shown
    std::function<void(wxDialog&)> drive;  // works the shown dialog
};

inline ModalStep Answer(int code, std::function<void(wxDialog&)> prepare = {}) {
    return {[code, prepare](wxDialog& d) {
                if (prepare) prepare(d);
                return code;
            },
            {}};
}
inline ModalStep Drive(std::function<void(wxDialog&)> work) { return {{}, std::move(work)}; }

// A message box that must show this text, answered with OK.
inline ModalStep ExpectMessage(const std::string& text) {
    return Answer(wxID_OK, [text](wxDialog& d) {
        auto* message = dynamic_cast<wxMessageDialog*>(&d);
        ASSERT_NE(message, nullptr) << "not a message box: " << d.GetTitle();
        EXPECT_EQ(message->GetMessage().utf8_string(), text);
    });
}

// The same for the toolkit's own testing hooks (wxTEST_DIALOG): a message box that must show this
// text, and this caption where one is given, answered with OK.
class ExpectMessageBox : public wxExpectModal<wxMessageDialog> {
public:
    explicit ExpectMessageBox(const char* text, std::optional<wxString> caption = std::nullopt)
        : wxExpectModal<wxMessageDialog>(wxID_OK), text(text), caption(std::move(caption)) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetMessage(), text);
        if (caption) {
            EXPECT_EQ(dialog->GetTitle(), *caption);
        }
        return wxID_OK;
    }

private:
    wxString text;
    std::optional<wxString> caption;
};

// A click on a dialog's button, as the user's.
inline void Click(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    ASSERT_TRUE(button->IsEnabled()) << "button " << id << " is disabled";
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Types a field's text (with the change notification a user's typing gives).
inline void Type(wxWindow& dialog, int id, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(edit, nullptr) << "no edit " << id;
    edit->SetValue(wxString::FromUTF8(text.c_str()));
}

inline std::string FieldOf(wxWindow& dialog, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    return edit ? edit->GetValue().utf8_string() : std::string("<no edit>");
}

class ModalScript : public wxModalDialogHook {
public:
    explicit ModalScript(std::deque<ModalStep> steps) : steps(std::move(steps)) {
        ++active;
        Register();
    }
    ~ModalScript() override {
        Unregister();
        --active;
        EXPECT_TRUE(steps.empty()) << steps.size() << " dialogs did not open";
    }
    // The titles of the dialogs that opened, in order.
    std::deque<std::string> titles;
    // How many scripts run now.
    static int Active() { return active; }

protected:
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle().utf8_string());
        if (steps.empty()) {
            ADD_FAILURE() << "an unexpected dialog opened: " << titles.back();
            return wxID_CANCEL;
        }
        ModalStep step = std::move(steps.front());
        steps.pop_front();
        if (step.answer) {
            FinishDialogStart(*dialog);
            return step.answer(*dialog);
        }
        dialog->CallAfter([dialog, step] {
            FinishDialogStart(*dialog);
            step.drive(*dialog);
            // A step that failed half-way would leave its dialog waiting for good. A dialog that
            // was ended is hidden at once, but some toolkits (wxMSW) call it modal until its
            // ShowModal returns.
            if (dialog->IsModal() && dialog->IsShown()) {
                ADD_FAILURE() << "the step left the dialog open: " << dialog->GetTitle();
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<ModalStep> steps;
    static inline int active = 0;
};

// Fails, instead of waiting for good, any dialog that opens while no script or expectation of the
// toolkit's testing hooks is there to answer it.
class UnexpectedDialogs : public wxModalDialogHook {
public:
    UnexpectedDialogs() { Register(); }
    ~UnexpectedDialogs() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        if (ModalScript::Active() > 0) return wxID_NONE;
        // A message box says what went wrong: its text tells more than its title.
        auto* message = dynamic_cast<wxMessageDialog*>(dialog);
        ADD_FAILURE() << "a dialog opened that no test answers: " << dialog->GetTitle()
                      << (message ? ": " + message->GetMessage() : wxString());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace sorvanta::testing
