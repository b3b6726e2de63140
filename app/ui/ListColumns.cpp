#include "ListColumns.h"

#include "ColumnWidths.h"

namespace sorvanta {

void SetListColumns(wxListCtrl* list, const std::vector<ListColumn>& columns) {
    std::vector<int> planned, textWidths;
    for (const ListColumn& column : columns) {
        planned.push_back(column.plannedWidth);
        textWidths.push_back(list->GetTextExtent(column.header).x);
    }
    const std::vector<int> widths = FitColumnWidths(planned, textWidths, kListHeaderMargin);
    list->ClearAll();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        list->AppendColumn(columns[i].header, wxLIST_FORMAT_LEFT, widths[i]);
    }
}

}  // namespace sorvanta
