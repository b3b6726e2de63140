/*
 * Rebuilds a list's columns with widths fitted to their planned widths and header texts, then sets
 * the row height, which Windows takes from the small image list.
 */
#include "ListColumns.h"

#include <algorithm>

#include <wx/imaglist.h>
#include <wx/settings.h>

#include "ColumnWidths.h"

namespace sorvanta {

void SetListColumns(wxListCtrl* list, const std::vector<ListColumn>& columns) {
    std::vector<int> planned, textWidths;
    for (const ListColumn& column : columns) {
        planned.push_back(column.plannedWidth);
        textWidths.push_back(list->GetTextExtent(column.header).x);
    }
    const std::vector<int> widths = FitColumnWidths(planned, textWidths, kListHeaderMargin);
    // This removes the rows too, so a caller fills the list afterwards.
    list->ClearAll();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        list->AppendColumn(columns[i].header, wxLIST_FORMAT_LEFT, widths[i]);
    }
    GiveRowsTheirHeight(list);
}

// The taller of the two counts, plus 3 pixels: letters of 13 and a box of 16 give 19.
int ListRowHeight(int letterHeight, int checkBoxHeight) { return std::max(letterHeight, checkBoxHeight) + 3; }

void GiveRowsTheirHeight(wxListCtrl* list) {
#ifdef __WXMSW__
    const int boxes = list->HasCheckBoxes() ? wxSystemSettings::GetMetric(wxSYS_SMALLICON_Y, list) : 0;
    // The image list holds no pictures, only its height matters; the control owns and deletes it.
    list->AssignImageList(new wxImageList(1, ListRowHeight(list->GetCharHeight(), boxes)), wxIMAGE_LIST_SMALL);
#else
    (void)list;  // GTK's list makes its rows as high as their contents
#endif
}

}  // namespace sorvanta
