// The language choice, print scaling and the concentration window's update controls.

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BeerlawHandler.h"
#include "ConcentrationControls.h"
#include "FieldText.h"
#include "LanguageChoice.h"
#include "LanguageLoader.h"
#include "PrintScaling.h"

namespace sorvanta {
namespace {

// Two entries are added to the table but the list grows by one: the blank name is dropped once
// trimmed, and " zulu " stays as "zulu".
TEST(LanguageChoiceTest, NamesAreTrimmedSortedAndEnglishIsFound) {
    std::vector<std::string> table;
    for (const auto& entry : kLanguageTable) table.push_back(entry.displayName);
    table.push_back("  ");
    table.push_back(" zulu ");
    const std::vector<std::string> names = LanguageChoices(table);
    ASSERT_EQ(names.size(), kLanguageTable.size() + 1);
    // The strict "less than" is what is_sorted requires of a comparison; with "<=" equal names
    // would count as out of order.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_EQ(names.back(), "zulu");
    const int english = PreselectedLanguage(names, "English");
    // Stops the test here on -1, the answer for an empty list, which must not be used as an index
    // below.
    ASSERT_GE(english, 0);
    EXPECT_EQ(names[english], "English");
    EXPECT_EQ(names[PreselectedLanguage(names, "ENGL")], "English") << "a prefix, ignoring case";
}

TEST(LanguageChoiceTest, TheSearchStartsAfterTheFirstEntryAndFallsBackToIt) {
    const std::vector<std::string> names = {"Alpha", "Beta", "Alps", "Gamma"};
    // The search runs through indices 1, 2, 3 and then 0, so "Al" meets "Alps" before "Alpha".
    // "Alpha" is found when the search comes round to 0; "Klingon" matches nothing and gets 0 as
    // the fallback, which a caller cannot tell from a match there.
    EXPECT_EQ(PreselectedLanguage(names, "Al"), 2) << "the first entry is searched last";
    EXPECT_EQ(PreselectedLanguage(names, "Alpha"), 0);
    EXPECT_EQ(PreselectedLanguage(names, "Klingon"), 0);
    EXPECT_EQ(PreselectedLanguage({}, "English"), -1);
}

TEST(PrintScalingTest, TheImageFillsThePageInItsLimitingDirection) {
    // A 1000 x 500 screen image at 96 dpi on a 600 dpi page of 6000 x 4000 pixels: width limits.
    const PrintMapping wide = PrintImageMapping(96, 96, 600, 600, 1000, 500, 6000, 4000);
    // The width allows a scale of 6000 / 1000 = 6 and the height 4000 / 500 = 8; the smaller one
    // applies to both directions, giving 6000 x 3000. One unit of viewportX moves the width by
    // 1000 / 96, about 10.4 pixels, so the tolerance of 6 leaves room for rounding to the nearest
    // unit.
    EXPECT_EQ(wide.windowX, 96);
    EXPECT_NEAR(1000.0 * wide.viewportX / wide.windowX, 6000.0, 6.0);
    EXPECT_NEAR(500.0 * wide.viewportY / wide.windowY, 3000.0, 6.0);
    // A tall image: the height limits, the proportions stay.
    const PrintMapping tall = PrintImageMapping(96, 96, 300, 300, 400, 800, 3000, 2000);
    // Here the height allows 2000 / 800 = 2.5 and the width 3000 / 400 = 7.5, so the image is
    // printed 1000 x 2000.
    EXPECT_NEAR(800.0 * tall.viewportY / tall.windowY, 2000.0, 4.0);
    EXPECT_NEAR(400.0 * tall.viewportX / tall.windowX, 1000.0, 4.0);
    // Nothing to scale: the plain resolution ratio.
    const PrintMapping none = PrintImageMapping(96, 96, 600, 600, 0, 0, 6000, 4000);
    EXPECT_EQ(none.viewportX, 600);
}

TEST(ConcentrationControlsTest, UpdateChoosesSingleOrTimedComputations) {
    EXPECT_EQ(ContinuousIntervalText(""), "5");
    EXPECT_EQ(ContinuousIntervalText("12"), "12");
    // One handler goes through the whole sequence, so each update must replace what the previous
    // one left: timed mode clears the single shot, and the later single computation sets the
    // interval back to 0 and is due at once.
    CBeerlawHandler handler(nullptr, nullptr);
    EXPECT_EQ(ApplyConcentrationUpdate(handler, true, "0"), "1");
    EXPECT_EQ(handler.SingleShot(), 0);
    EXPECT_EQ(handler.UpdateInterval(), 1);
    EXPECT_EQ(ApplyConcentrationUpdate(handler, true, "-4"), "1");
    EXPECT_EQ(ApplyConcentrationUpdate(handler, true, "3"), "3");
    EXPECT_EQ(handler.UpdateInterval(), 3);
    EXPECT_EQ(handler.UpdateDue(), 0);
    // In single mode the typed interval comes back unchanged although the handler's interval
    // becomes 0, so the edit keeps its text for the next switch to timed updates.
    EXPECT_EQ(ApplyConcentrationUpdate(handler, false, "3"), "3");
    EXPECT_EQ(handler.SingleShot(), 1);
    EXPECT_EQ(handler.UpdateInterval(), 0);
    EXPECT_EQ(handler.UpdateDue(), 1);
}

// The interval edit shows, once left, the seconds that Update takes from it.
TEST(ConcentrationControlsTest, TheIntervalShowsWhatUpdateTakes) {
    // Leading digits count and the rest is dropped, so "12x" gives 12 and "1e400" gives 1. A text
    // without a number, or a value below 1, becomes 1; a value above 4294967 becomes 4294967.
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"", "1"}, {"0", "1"}, {"-1", "1"}, {"abc", "1"}, {"05", "5"}, {"12x", "12"}, {"1e400", "1"},
             {"4294967", "4294967"}, {"4294968", "4294967"}, {"99999999999", "4294967"}}) {
        EXPECT_EQ(UpdateIntervalText(typed), shown) << typed;
        CBeerlawHandler handler(nullptr, nullptr);
        EXPECT_EQ(ApplyConcentrationUpdate(handler, true, typed), shown) << typed;
        EXPECT_EQ(std::to_string(handler.UpdateInterval()), shown) << typed;
    }
}

TEST(FieldTextTest, FieldsHoldOneWholeNumber) {
    // The 7 is a marker: a failed parse must leave the variable as it was, which the loop checks
    // by setting it again before each bad text.
    int i = 7;
    EXPECT_TRUE(ParseFieldInteger(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(ParseFieldInteger("2147483647", i));
    EXPECT_EQ(i, 2147483647);
    for (const char* bad : {"", " ", "-", "12a", "1.5", "2147483648", "99999999999999999999"}) {
        i = 7;
        EXPECT_FALSE(ParseFieldInteger(bad, i)) << bad;
        EXPECT_EQ(i, 7);
    }
    double d = 0;
    EXPECT_TRUE(ParseFieldNumber("399.7", d));
    EXPECT_EQ(d, 399.7);
    EXPECT_TRUE(ParseFieldNumber(" 1e-05", d));
    EXPECT_EQ(d, 1e-05);
    EXPECT_TRUE(ParseFieldNumber("-.5", d));
    EXPECT_EQ(d, -0.5);
    for (const char* bad : {"", ".", "1,5", "e3", "1e", "4 2", "abc"}) EXPECT_FALSE(ParseFieldNumber(bad, d)) << bad;
    // Numbers beyond the range of the field's type are no numbers it can hold; the field keeps
    // its value. Just inside the range they are numbers.
    const std::string huge = "1" + std::string(400, '0');
    // The last text overflows through its 401 digits rather than an exponent, so both ways of
    // writing too large a number are covered.
    for (const std::string& beyond : {std::string("1e999"), std::string("-1e999"), std::string("1e309"), huge}) {
        d = 7.0;
        EXPECT_FALSE(ParseFieldNumber(beyond, d)) << beyond;
        EXPECT_EQ(d, 7.0);
    }
    EXPECT_TRUE(ParseFieldNumber("1e308", d));
    EXPECT_EQ(d, 1e308);
    EXPECT_TRUE(ParseFieldNumber("-1.7976931348623157e308", d));
    float f = 7.0f;
    // The limit follows the variable's type: 1e39 would fit a double, but the largest float is
    // about 3.4e38, so the text is refused instead of becoming infinity.
    EXPECT_FALSE(ParseFieldNumber("1e39", f)) << "beyond a float";
    EXPECT_FALSE(ParseFieldNumber("1e999", f));
    EXPECT_EQ(f, 7.0f);
    EXPECT_TRUE(ParseFieldNumber("3e38", f));
    EXPECT_EQ(f, 3e38f);
    EXPECT_TRUE(ParseFieldNumber("1e-5", f));
    EXPECT_EQ(f, 1e-5f);
    EXPECT_EQ(FieldText(399.0), "399");
    EXPECT_EQ(FieldText(0.1), "0.1");
    // Widened to double, 0.1f is 0.100000001490..., so digits beyond a float's precision would
    // show up in the field.
    EXPECT_EQ(FieldText(0.1f), "0.1") << "a float shows its 6 digits";
    EXPECT_EQ(FieldText(1e-05f), "1e-05");
    EXPECT_EQ(RangeMessage(0.1, 1000.0), "Please enter a number between 0.1 and 1000.");
    EXPECT_EQ(RangeMessage(1e-05f, 10000.0f), "Please enter a number between 1e-05 and 10000.");
}

// A dialog's number field, once left, shows the number that its dialog takes from it; a text that
// is no such number stays as typed, for the dialog's message.
TEST(FieldTextTest, ALeftFieldShowsTheNumberItsDialogTakes) {
    using Case = std::pair<const char*, const char*>;
    // Stricter than the interval edit: "12x" and "1e400" stay as typed here, where
    // UpdateIntervalText would turn them into 12 and 1. The text "2147483648" is one above the int
    // range and stays too.
    for (const auto& [typed, shown] : std::vector<Case>{{"05", "5"}, {" 7 ", "7"}, {"+3", "3"}, {"-1", "-1"}, {"0", "0"},
                                                       {"", ""}, {"abc", "abc"}, {"12x", "12x"}, {"1e400", "1e400"},
                                                       {"2147483648", "2147483648"}}) {
        EXPECT_EQ(CommittedFieldText<int>(typed), shown) << typed;
    }
    for (const auto& [typed, shown] : std::vector<Case>{{"400.0", "400"}, {"1e3", "1000"}, {"-.5", "-0.5"},
                                                       {"abc", "abc"}, {"1e400", "1e400"}, {"", ""}}) {
        EXPECT_EQ(CommittedFieldText<double>(typed), shown) << typed;
    }
    // The display is cut to six significant digits, so 0.1234567 is shown as 0.123457; 1e39 is
    // beyond a float and stays as typed.
    for (const auto& [typed, shown] : std::vector<Case>{{"0.1234567", "0.123457"}, {"0.00001", "1e-05"},
                                                       {"1e39", "1e39"}, {"500", "500"}}) {
        EXPECT_EQ(CommittedFieldText<float>(typed), shown) << typed;
    }
}

}  // namespace
}  // namespace sorvanta
