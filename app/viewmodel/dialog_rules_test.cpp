// The language choice, print scaling and the concentration window's update controls.

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>

#include "BeerlawHandler.h"
#include "ConcentrationControls.h"
#include "LanguageChoice.h"
#include "LanguageLoader.h"
#include "PrintScaling.h"

namespace sorvanta {
namespace {

TEST(LanguageChoiceTest, NamesAreTrimmedSortedAndEnglishIsFound) {
    std::vector<std::string> table;
    for (const auto& entry : kLanguageTable) table.push_back(entry.displayName);
    table.push_back("  ");
    table.push_back(" zulu ");
    const std::vector<std::string> names = LanguageChoices(table);
    ASSERT_EQ(names.size(), kLanguageTable.size() + 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_EQ(names.back(), "zulu");
    const int english = PreselectedLanguage(names, "English");
    ASSERT_GE(english, 0);
    EXPECT_EQ(names[english], "English");
    EXPECT_EQ(names[PreselectedLanguage(names, "ENGL")], "English") << "a prefix, ignoring case";
}

TEST(LanguageChoiceTest, TheSearchStartsAfterTheFirstEntryAndFallsBackToIt) {
    const std::vector<std::string> names = {"Alpha", "Beta", "Alps", "Gamma"};
    EXPECT_EQ(PreselectedLanguage(names, "Al"), 2) << "the first entry is searched last";
    EXPECT_EQ(PreselectedLanguage(names, "Alpha"), 0);
    EXPECT_EQ(PreselectedLanguage(names, "Klingon"), 0);
    EXPECT_EQ(PreselectedLanguage({}, "English"), -1);
}

TEST(PrintScalingTest, TheImageFillsThePageInItsLimitingDirection) {
    // A 1000 x 500 screen image at 96 dpi on a 600 dpi page of 6000 x 4000 pixels: width limits.
    const PrintMapping wide = PrintImageMapping(96, 96, 600, 600, 1000, 500, 6000, 4000);
    EXPECT_EQ(wide.windowX, 96);
    EXPECT_NEAR(1000.0 * wide.viewportX / wide.windowX, 6000.0, 6.0);
    EXPECT_NEAR(500.0 * wide.viewportY / wide.windowY, 3000.0, 6.0);
    // A tall image: the height limits, the proportions stay.
    const PrintMapping tall = PrintImageMapping(96, 96, 300, 300, 400, 800, 3000, 2000);
    EXPECT_NEAR(800.0 * tall.viewportY / tall.windowY, 2000.0, 4.0);
    EXPECT_NEAR(400.0 * tall.viewportX / tall.windowX, 1000.0, 4.0);
    // Nothing to scale: the plain resolution ratio.
    const PrintMapping none = PrintImageMapping(96, 96, 600, 600, 0, 0, 6000, 4000);
    EXPECT_EQ(none.viewportX, 600);
}

TEST(ConcentrationControlsTest, UpdateChoosesSingleOrTimedComputations) {
    EXPECT_EQ(ContinuousIntervalText(""), "5");
    EXPECT_EQ(ContinuousIntervalText("12"), "12");
    CBeerlawHandler handler(nullptr, nullptr);
    EXPECT_EQ(ApplyConcentrationUpdate(handler, true, "0"), "1");
    EXPECT_EQ(handler.SingleShot(), 0);
    EXPECT_EQ(handler.UpdateInterval(), 1);
    EXPECT_EQ(ApplyConcentrationUpdate(handler, true, "-4"), "1");
    EXPECT_EQ(ApplyConcentrationUpdate(handler, true, "3"), "3");
    EXPECT_EQ(handler.UpdateInterval(), 3);
    EXPECT_EQ(handler.UpdateDue(), 0);
    EXPECT_EQ(ApplyConcentrationUpdate(handler, false, "3"), "3");
    EXPECT_EQ(handler.SingleShot(), 1);
    EXPECT_EQ(handler.UpdateInterval(), 0);
    EXPECT_EQ(handler.UpdateDue(), 1);
}

}  // namespace
}  // namespace sorvanta
