#pragma once
// The base of every wizard page: Next, Back and Finish run the page's data exchange and, when it
// succeeds, close the page with their code; Cancel and the window's close box close it with
// kWizardCancel.

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "WizardCodes.h"

namespace sorvanta {

class CWizardDialog : public wxDialog {
public:
    CWizardDialog(wxWindow* parent, const char* templateTitle);

    // Shows the page modally; the code it closed with (kWizardCancel for a cancel).
    int ShowPage();

    virtual void OnNext();
    virtual void OnBack();
    virtual void OnFinish();

protected:
    // Adds the page's buttons (any of kWizardBack, kWizardNext, kWizardFinish, then Cancel) under
    // the contents and fits the page.
    void FinishLayout(wxSizer* contents, std::initializer_list<int> buttons);
    // Closes with `code` when the page's fields can be saved.
    void CloseWith(int code);
    wxButton* Button(int id) const;
};

}  // namespace sorvanta
