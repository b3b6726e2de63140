#pragma once
// The widths of a list's columns: the widths the list's layout plans for them, each raised to
// what its header text needs, since a font wider than the one the plan was made for would cut the
// header short ("Concentratio").

#include <vector>

namespace sorvanta {

// Each column's planned width, at least its header text's width plus `headerMargin` (the room the
// header's own frame and padding take). What the columns before the last gain is taken from the
// last column, which the plans make fill the rest of the list, as far as its own header allows.
std::vector<int> FitColumnWidths(const std::vector<int>& planned, const std::vector<int>& headerTextWidths,
                                 int headerMargin);

}  // namespace sorvanta
