// A list's column widths: the planned ones, raised to fit the header texts.

#include <gtest/gtest.h>

#include "ColumnWidths.h"

namespace sorvanta {
namespace {

// The third argument, 16, is the margin added to each header text before it is compared with the
// planned width. In the wide-font case 90 + 16 = 106 replaces 75. The last column takes what is
// left of the planned total: 400 - (24 + 106 + 83 + 76) = 111. It stops shrinking at its own
// header plus 16, so the total may then exceed the plan.
TEST(ColumnWidthsTest, HeadersThatDoNotFitWidenTheirColumnsAtTheLastOnesCost) {
    const struct Case {
        const char* what;
        std::vector<int> planned, texts;
        std::vector<int> widths;
    } cases[] = {
        {"every header fits: the plan", {30, 75, 75, 75, 160}, {8, 50, 59, 50, 30}, {30, 75, 75, 75, 160}},
        {"a wide font: the columns grow, the last gives", {15, 75, 75, 75, 160}, {8, 90, 67, 60, 30},
         {24, 106, 83, 76, 111}},
        {"the last keeps room for its own header", {15, 75, 75, 75, 100}, {8, 90, 67, 60, 70}, {24, 106, 83, 76, 86}},
        {"the last column's own header widens it", {80, 60}, {20, 70}, {80, 86}},
        {"a header without a measured text keeps the plan", {50, 50}, {40}, {56, 44}},
        {"no columns", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitColumnWidths(c.planned, c.texts, 16), c.widths) << c.what;
    }
}

}  // namespace
}  // namespace sorvanta
