#pragma once
// "Reference Line": moves chemical elements between the element library and the list of elements
// whose emission lines the graph marks. Each run reads the library file afresh into the dialog's
// own library; the caller hands in the elements shown now and takes the list back afterwards,
// whatever the dialog ended with.

#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include "EmissionLineLibrary.h"
#include "ReferenceLineLists.h"

namespace sorvanta {

class CDlgReferenceLine : public wxDialog {
public:
    enum { kLibraryListId = 1133, kShownListId = 1136, kAddId = 1023, kDeleteId = 1022 };

    explicit CDlgReferenceLine(wxWindow* parent);

    // In: the elements shown now (name, display name, abbreviation).
    std::vector<_tagShowElement> shownElements;
    bool TransferDataToWindow() override;
    // Out: the elements of the shown list.
    std::vector<_tagShowElement> ShownElements() const { return lists.ShownElements(); }

    wxListCtrl& List(ReferenceLineLists::Which which) { return which == ReferenceLineLists::kLibraryList ? *library : *shown; }
    const ReferenceLineLists& Lists() const { return lists; }

private:
    void SetUpList(wxListCtrl* list);
    void ShowRows();
    // Add and Delete are enabled while rows of their lists are checked.
    void EnableButtons();
    // Takes the check marks that the lists show. They are read from the lists themselves: a list
    // of Windows tells of no mark set on its selected row (wine's reports the row's whole state,
    // which the toolkit does not take for a check mark).
    void ReadChecks();

    CEmissionLineLibrary elementLibrary;
    ReferenceLineLists lists;
    wxListCtrl* library;
    wxListCtrl* shown;
    wxButton* add;
    wxButton* remove;
    bool showing = false;  // while rows are written, check marks are not the user's
};

}  // namespace sorvanta
