#include "ReferenceLineDialog.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>

#include "AppTexts.h"
#include "DialogSupport.h"
#include "ListColumns.h"

namespace sorvanta {

namespace {

constexpr const char* kReferenceLineSection = "IDD_DLG_REFLINE";

}  // namespace

CDlgReferenceLine::CDlgReferenceLine(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reference Line"), lists(TextSource()) {
    elementLibrary.SetLibraryFile(kLibraryFileName);
    auto group = [this](int id, const char* title, int listId, wxListCtrl*& list, int buttonId, const char* label,
                        wxButton*& button) {
        auto* box = new wxStaticBoxSizer(new wxStaticBox(this, id, title), wxVERTICAL);
        list = new wxListCtrl(box->GetStaticBox(), listId, wxDefaultPosition, wxSize(260, 260),
                              wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
        button = new wxButton(box->GetStaticBox(), buttonId, label);
        button->Disable();
        box->Add(list, 1, wxEXPAND | wxALL, kDialogGap);
        box->Add(button, 0, wxALIGN_CENTER | wxBOTTOM, kDialogGap);
        return box;
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(group(1132, "Reference Library", kLibraryListId, library, kAddId, "Add", add), 1, wxEXPAND | wxRIGHT,
             kDialogGap);
    row->Add(group(1134, "Show Reference Line", kShownListId, shown, kDeleteId, "Delete", remove), 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND | wxALL, 2 * kDialogGap);
    column->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 2 * kDialogGap);
    SetSizerAndFit(column);
    CentreOnParent();
    // Close, by button or by the window's box, ends the dialog as cancelled: the framework's own.

    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ReadChecks();
        lists.Add();
        ShowRows();
    });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ReadChecks();
        lists.Delete();
        ShowRows();
    });
    // A mark that a list tells of counts at once; every other one once the dialog is idle after
    // the click or key that set it.
    for (auto which : {ReferenceLineLists::kLibraryList, ReferenceLineLists::kShownList}) {
        List(which).Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent&) { ReadChecks(); });
        List(which).Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent&) { ReadChecks(); });
    }
    add->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent&) { ReadChecks(); });
#ifdef __WXGTK__
    // Space ticks or unticks the row with the focus, as in a list of Windows: the toolkit's own
    // list has it select the row, and a person without a mouse could tick none.
    for (auto which : {ReferenceLineLists::kLibraryList, ReferenceLineLists::kShownList}) {
        List(which).Bind(wxEVT_KEY_DOWN, [this, which](wxKeyEvent& event) {
            wxListCtrl& list = List(which);
            const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
            if (event.GetKeyCode() != WXK_SPACE || event.HasModifiers() || row < 0) {
                event.Skip();
                return;
            }
            list.CheckItem(row, !list.IsItemChecked(row));
        });
    }
#endif
}

void CDlgReferenceLine::SetUpList(wxListCtrl* list) {
    list->EnableCheckBoxes(true);
    const int w = list->GetClientSize().x;
    SetListColumns(list, {{LookupWxText(kReferenceLineSection, "ID_TITLE_ELEMENT", ""), 2 * (w / 5)},
                          {LookupWxText(kReferenceLineSection, "ID_TITLE_ELMNTNM", ""), w - w / 5}});
}

bool CDlgReferenceLine::TransferDataToWindow() {
    ApplyTexts(this, kReferenceLineSection,
               {{0, "DLG_CAPTION"}, {1132, "ID_STATIC_REFLIB"}, {1134, "ID_STATIC_SHOWLINE"}, {kAddId, "IDC_BTN_ADDREF"},
                {kDeleteId, "IDC_BTN_DELREF"}, {wxID_CANCEL, "IDCANCEL"}});
    elementLibrary.ReadLibraryFile();  // a missing or unreadable file leaves the library empty
    SetUpList(library);
    SetUpList(shown);
    lists.Fill(shownElements, elementLibrary);
    ShowRows();
    return true;
}

void CDlgReferenceLine::ShowRows() {
    showing = true;
    for (auto which : {ReferenceLineLists::kLibraryList, ReferenceLineLists::kShownList}) {
        wxListCtrl& list = List(which);
        // Filled frozen: row by row, the two lists took 240-330 ms under wine on a busy machine;
        // frozen, 50-80 ms.
        wxWindowUpdateLocker drawnOnceFilled(&list);
        list.DeleteAllItems();
        for (const ReferenceLineRow& row : lists.Rows(which)) {
            const long at = list.InsertItem(list.GetItemCount(), FromUtf8(row.abbreviation));
            list.SetItem(at, 1, FromUtf8(row.displayName));
            list.CheckItem(at, row.checked);
        }
    }
    EnableButtons();
    showing = false;
}

void CDlgReferenceLine::EnableButtons() {
    EnableMovingFocus(add, lists.AddEnabled());
    EnableMovingFocus(remove, lists.DeleteEnabled());
}

void CDlgReferenceLine::ReadChecks() {
    if (showing) return;
    bool changed = false;
    for (auto which : {ReferenceLineLists::kLibraryList, ReferenceLineLists::kShownList}) {
        wxListCtrl& list = List(which);
        const long rows = std::min<long>(list.GetItemCount(), static_cast<long>(lists.Rows(which).size()));
        for (long row = 0; row < rows; ++row) {
            const bool checked = list.IsItemChecked(row);
            if (checked == lists.Rows(which)[row].checked) continue;
            lists.SetChecked(which, static_cast<int>(row), checked);
            changed = true;
        }
    }
    // (The buttons follow every change of the rows: ShowRows sets them for rows shown anew.)
    if (changed) EnableButtons();
}

}  // namespace sorvanta
