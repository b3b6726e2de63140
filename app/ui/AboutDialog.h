#pragma once
// The about box: the program's icon, "Sorvanta Version " with the version, and OK.

#include <wx/dialog.h>

namespace sorvanta {

class CAboutDlg : public wxDialog {
public:
    enum { kVersionTextId = 1149 };
    explicit CAboutDlg(wxWindow* parent);
};

}  // namespace sorvanta
