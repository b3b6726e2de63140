// The reference-line dialog's two lists.

#include <gtest/gtest.h>

#include "LanguageLoader.h"
#include "ReferenceLineLists.h"
#include "TextCodec.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;

// A library of six elements A1..A6 with the abbreviations a1..a6.
void FillLibrary(CEmissionLineLibrary& library) {
    // Each pass adds one element with a single line of data; the first gives "Element Name: A1",
    // "Abbreviation: a1" and "5000", a tab and "1".
    std::string text;
    for (int i = 1; i <= 6; ++i) {
        text += "Element Name: A" + std::to_string(i) + "\nAbbreviation: a" + std::to_string(i) + "\n5000\t1\n";
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with whatever the library
    // then holds.
    ASSERT_EQ(library.ParseLibraryText(Utf8ToUtf16(text)), 1);
}

// Keeps the order of the rows, so the comparisons below check the order as well as the contents.
std::vector<std::string> Abbreviations(const std::vector<ReferenceLineRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.abbreviation);
    return out;
}

TEST(ReferenceLineListsTest, TheLibraryListLeavesOutWhatIsShown) {
    CEmissionLineLibrary library;
    FillLibrary(library);
    ReferenceLineLists lists(nullptr);
    lists.Fill({{"a3", "A3", "A3"}}, library);  // matched ignoring case
    EXPECT_EQ(Abbreviations(lists.Rows(ReferenceLineLists::kLibraryList)),
              (std::vector<std::string>{"a1", "a2", "a4", "a5", "a6"}));
    // The shown row keeps the spelling it was filled with, "A3", and does not take the library's
    // "a3".
    EXPECT_EQ(Abbreviations(lists.Rows(ReferenceLineLists::kShownList)), (std::vector<std::string>{"A3"}));
    EXPECT_FALSE(lists.AddEnabled());
    EXPECT_FALSE(lists.DeleteEnabled());
}

TEST(ReferenceLineListsTest, AddMovesCheckedRowsHighestFirstAndDisablesItself) {
    CEmissionLineLibrary library;
    FillLibrary(library);
    ReferenceLineLists lists(nullptr);
    lists.Fill({}, library);
    // Rows count from 0, so row 1 is a2 and row 4, checked below, is a5.
    lists.SetChecked(ReferenceLineLists::kLibraryList, 1, true);
    EXPECT_TRUE(lists.AddEnabled());
    lists.SetChecked(ReferenceLineLists::kLibraryList, 4, true);
    lists.Add();
    EXPECT_FALSE(lists.AddEnabled());
    // Row 4 moves first and row 1 after it, hence a5 before a2. Working downwards keeps the
    // remaining indexes valid: taking out row 1 first would shift a5 from row 4 to row 3.
    EXPECT_EQ(Abbreviations(lists.Rows(ReferenceLineLists::kShownList)), (std::vector<std::string>{"a5", "a2"}));
    EXPECT_EQ(Abbreviations(lists.Rows(ReferenceLineLists::kLibraryList)),
              (std::vector<std::string>{"a1", "a3", "a4", "a6"}));
    // The check marks do not travel with the rows, so Delete has nothing to act on until a shown
    // row is checked.
    for (const auto& row : lists.Rows(ReferenceLineLists::kShownList)) EXPECT_FALSE(row.checked);

    lists.SetChecked(ReferenceLineLists::kShownList, 0, true);
    EXPECT_TRUE(lists.DeleteEnabled());
    // Clearing the last check disables the button again; it follows the marks, not the fact that
    // one was once set.
    lists.SetChecked(ReferenceLineLists::kShownList, 0, false);
    EXPECT_FALSE(lists.DeleteEnabled());
    lists.SetChecked(ReferenceLineLists::kShownList, 1, true);
    lists.Delete();
    EXPECT_FALSE(lists.DeleteEnabled());
    // The deleted row, a2, is appended at the end and does not return to its old place between a1
    // and a3.
    EXPECT_EQ(Abbreviations(lists.Rows(ReferenceLineLists::kLibraryList)),
              (std::vector<std::string>{"a1", "a3", "a4", "a6", "a2"}));

    const std::vector<_tagShowElement> shown = lists.ShownElements();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "A5");
    EXPECT_EQ(shown[0].abbreviation, "a5");
}

TEST(ReferenceLineListsTest, ShownElementsKeepTheirNamesWhenTheLibraryNoLongerHoldsThem) {
    // With nothing in the library to look a name up in, the names given to Fill are the only
    // source left.
    CEmissionLineLibrary empty;
    ReferenceLineLists lists(nullptr);
    lists.Fill({{"Gone", "Gone", "Gn"}, {"Other", "Other", "Ot"}}, empty);
    EXPECT_TRUE(lists.Rows(ReferenceLineLists::kLibraryList).empty());
    const std::vector<_tagShowElement> shown = lists.ShownElements();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].name, "Gone");
    EXPECT_EQ(shown[1].name, "Other");
}

TEST(ReferenceLineListsTest, DisplayNamesComeFromTheLanguageFiles) {
    TestFolder folder;
    // Only A2 gets an entry, so its row alone can show a name that differs from the library's.
    folder.Write("Language/LanguageRC.ini",
                 testing::Utf16BytesWithBom("[%IDD_DLG_REFLINE%]\r\nID_ELEMENT_A2=Second\r\n"));
    CLanguageLoader language(folder / "settings");
    language.SetupLanguages((folder / "Language").u8string().c_str());
    CEmissionLineLibrary library;
    FillLibrary(library);
    ReferenceLineLists lists(&language);
    lists.Fill({}, library);
    EXPECT_EQ(lists.Rows(ReferenceLineLists::kLibraryList)[1].displayName, "Second");
    lists.SetChecked(ReferenceLineLists::kLibraryList, 1, true);
    lists.Add();
    // The row now reads "Second", but the element must still come back as A2: a translated name is
    // for display and must not replace the name the library knows.
    const std::vector<_tagShowElement> shown = lists.ShownElements();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].displayName, "Second");
    EXPECT_EQ(shown[0].name, "A2") << "found again by its display name";
}

}  // namespace
}  // namespace sorvanta
