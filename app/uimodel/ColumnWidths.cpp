/*
 * Raises narrow columns to their header text and takes the sum gained from the last one: plans 50
 * and 100, header texts 60 and 30 and margin 10 give 70 and 80.
 */
#include "ColumnWidths.h"

#include <algorithm>

namespace sorvanta {

std::vector<int> FitColumnWidths(const std::vector<int>& planned, const std::vector<int>& headerTextWidths,
                                 int headerMargin) {
    std::vector<int> widths(planned.size());
    int gained = 0;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const int needed = i < headerTextWidths.size() ? headerTextWidths[i] + headerMargin : 0;
        widths[i] = std::max(planned[i], needed);
        // The last column stays out of the sum, since it is the one that pays.
        if (i + 1 < planned.size()) gained += widths[i] - planned[i];
    }
    if (!widths.empty() && gained > 0) {
        const std::size_t last = widths.size() - 1;
        const int needed = last < headerTextWidths.size() ? headerTextWidths[last] + headerMargin : 0;
        widths[last] = std::max(widths[last] - gained, needed);
    }
    return widths;
}

}  // namespace sorvanta
