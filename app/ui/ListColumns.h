#pragma once
// A report list's columns, each as wide as its layout plans or as its header text needs,
// whichever is wider: the plans were made for narrower fonts than some systems have.

#include <vector>

#include <wx/listctrl.h>
#include <wx/string.h>

namespace sorvanta {

struct ListColumn {
    wxString header;
    int plannedWidth;
};

// Empties the list and appends the columns, left-aligned (see FitColumnWidths); under Windows
// its rows are then given the height of their text and check boxes (GiveRowsTheirHeight).
void SetListColumns(wxListCtrl* list, const std::vector<ListColumn>& columns);

// Under Windows a report list's row is as high as the list asks of the system, which wine took from
// the font alone, one pixel above its height, not counting the check boxes turned on after the
// list was made; and the toolkit draws the rule between rows over a row's last pixel row: the
// letters' lower parts were cut ("Hydrogen" read "Hydroqen") and the boxes too. The rows are made
// as high as the check box or the letters, whichever is higher, with a pixel of room above and
// below them and the rule's, through the height of the list's small images (none are shown).
void GiveRowsTheirHeight(wxListCtrl* list);

// The height of a row that shows letters of this height, or check boxes of this height, whole
// beside the rule between rows.
int ListRowHeight(int letterHeight, int checkBoxHeight);

// The room a header takes beside its text: the header's frame and padding.
constexpr int kListHeaderMargin = 16;

}  // namespace sorvanta
