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

// Empties the list and appends the columns, left-aligned (see FitColumnWidths).
void SetListColumns(wxListCtrl* list, const std::vector<ListColumn>& columns);

// The room a header takes beside its text: the header's frame and padding.
constexpr int kListHeaderMargin = 16;

}  // namespace sorvanta
