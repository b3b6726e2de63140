// Language files, the current-language file and text lookup.

#include <gtest/gtest.h>

#include "LanguageLoader.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;
using testing::Utf16Bytes;
using testing::Utf16BytesWithBom;

// A language folder and a settings folder in one temporary folder.
class LanguageFixture : public ::testing::Test {
protected:
    // The loader drops the first UTF-16 unit of a language file, whatever it is. The byte order
    // mark written here takes that place; without it the first character of the text would be
    // lost.
    void WriteLanguage(const char* fileName, const std::string& utf8Text) {
        folder.Write(std::filesystem::path("Language") / fileName, Utf16BytesWithBom(utf8Text));
    }
    // Takes raw bytes, not text, so that a test can leave a file that is empty, cut short or ends
    // in a line break. The name is expected as UTF-16 without a byte order mark, unlike the
    // language files.
    void WriteCurrentLanguage(const std::string& bytes) { folder.Write("settings/CurLan.cfg", bytes); }
    std::string CurrentLanguageFile() const { return folder.Read("settings/CurLan.cfg"); }

    // A loader set up as at start-up.
    std::unique_ptr<CLanguageLoader> Start() {
        // Tests write their files before they call this: the current language and its texts are
        // expected to be in place when it returns.
        auto loader = std::make_unique<CLanguageLoader>(folder / "settings");
        loader->SetupLanguages((folder / "Language").u8string().c_str());
        return loader;
    }

    // Each test gets a fixture, and so a folder, of its own. Two calls of Start() in one test
    // share the folder, so the second loader finds what the first one recorded.
    TestFolder folder;
};

// The spaces around IDOK and OK must be trimmed from both key and value, or the lookup of "IDOK"
// would miss or give "OK" with blanks.
const char kEnglishFile[] =
    "\r\n[%IDD_DLG_LANSET%]\r\n"
    "DLG_CAPTION=Select Language\r\n"
    "  IDOK = OK  \r\n"
    "IDCANCEL=Cancel\r\n"
    "[%MENU_SECTION%]\r\n"
    "MENU_FILE=&File\r\n";

// Falls short of the English file in two ways that must both lead to the English text: IDOK is
// there but empty, and IDCANCEL is left out.
const char kGermanFile[] =
    "[%IDD_DLG_LANSET%]\r\n"
    "DLG_CAPTION=Sprache w\xC3\xA4hlen\r\n"
    "IDOK=\r\n"  // empty: English is used
    "[%MENU_SECTION%]\r\n"
    "MENU_FILE=&Datei\r\n";

TEST_F(LanguageFixture, EnglishTextsWithTheDefaultForAMissingKey) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    const auto loader = Start();
    EXPECT_EQ(loader->CurrentLanguage(), "English");
    std::string text;
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDOK", "default", text), 1);
    EXPECT_EQ(text, "OK");
    // Keys are compared with their letter case, so "idok" misses "IDOK"; a miss returns 0 and
    // still stores the caller's default.
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "idok", "default", text), 0);
    EXPECT_EQ(text, "default");
    EXPECT_EQ(loader->LookupLanguageText("MENU_SECTION", "MENU_EXIT", "E&xit"), "E&xit");

    text = "untouched";
    // A null section or key also returns 0 but leaves the output alone: not even the default is
    // stored, unlike for a missing key.
    EXPECT_EQ(loader->LookupLanguageText(nullptr, "IDOK", "default", text), 0);
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", nullptr, "default", text), 0);
    EXPECT_EQ(text, "untouched");
    // A first start records English.
    EXPECT_EQ(CurrentLanguageFile(), Utf16Bytes("English"));
}

TEST_F(LanguageFixture, MissingFilesLeaveOnlyTheDefaults) {
    const auto loader = Start();
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDOK", "OK?"), "OK?");
    // The names come from the loader's own table: no language file exists here, and all 20 are
    // listed.
    EXPECT_EQ(loader->LanguageNames().size(), 20u);

    CLanguageLoader neverSetUp(folder / "settings");
    // A null folder is accepted. Loading then reports 0, and a lookup still answers with the
    // caller's default.
    neverSetUp.SetupLanguages(nullptr);
    EXPECT_EQ(neverSetUp.LoadLanguages(), 0);
    EXPECT_EQ(neverSetUp.LookupLanguageText("IDD_DLG_LANSET", "IDOK", "d"), "d");
}

TEST_F(LanguageFixture, ALanguageChosenInCurLanFallsBackToEnglish) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    WriteLanguage("LanguageRC_de.ini", kGermanFile);
    WriteCurrentLanguage(Utf16Bytes("German"));
    const auto loader = Start();
    EXPECT_EQ(loader->CurrentLanguage(), "German");
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "DLG_CAPTION"), "Sprache w\xC3\xA4hlen");
    EXPECT_EQ(loader->LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&Datei");
    // The three steps of a lookup follow: IDOK is empty in German and IDCANCEL is absent there, so
    // English answers for both; IDHELP is in neither file, so the caller's default is returned.
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDOK"), "OK");
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDCANCEL"), "Cancel");
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDHELP", "Help"), "Help");
    // The first list is the current language's.
    std::string text;
    // Searching one list does not fall back. IDCANCEL stands only in the English list, so the
    // German one gives 0.
    EXPECT_EQ(CLanguageLoader::FindLanguageEntry(loader->PrimaryEntries(), "IDD_DLG_LANSET", "IDCANCEL", text), 0);
}

TEST_F(LanguageFixture, EnglishInAnyLetterCaseUsesTheEnglishTexts) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    WriteCurrentLanguage(Utf16Bytes("english"));
    const auto loader = Start();
    EXPECT_EQ(loader->CurrentLanguage(), "english");
    // The addresses are compared, not the contents: with English chosen, the primary list is the
    // English list itself and no second copy.
    EXPECT_EQ(&loader->PrimaryEntries(), &loader->EnglishEntries());
    EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDOK"), "OK");
}

TEST_F(LanguageFixture, ACurLanWithALineEndMatchesNoLanguage) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    WriteLanguage("LanguageRC_de.ini", kGermanFile);
    WriteCurrentLanguage(Utf16Bytes("German\r\n"));
    const auto loader = Start();
    // The line end is kept as part of the name, so "German\r\n" does not equal "German" and the
    // German file is not used.
    EXPECT_EQ(loader->CurrentLanguage(), "German\r\n");
    EXPECT_EQ(loader->LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&File");
}

// What an interrupted write leaves, and other names of no language: the English texts show.
TEST_F(LanguageFixture, ACurLanThatNamesNoLanguageShowsEnglish) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    WriteLanguage("LanguageRC_de.ini", kGermanFile);
    // An empty file, a name outside the table, and a single byte, which is half a UTF-16 unit.
    for (const std::string& bytes : {std::string(), Utf16Bytes("Klingon"), std::string("G", 1)}) {
        WriteCurrentLanguage(bytes);
        const auto loader = Start();
        EXPECT_EQ(loader->LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&File") << bytes.size() << " bytes";
        EXPECT_EQ(loader->LookupLanguageText("IDD_DLG_LANSET", "IDOK", "default"), "OK") << bytes.size() << " bytes";
    }
}

TEST_F(LanguageFixture, SettingALanguageLoadsItAndRecordsIt) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    WriteLanguage("LanguageRC_de.ini", kGermanFile);
    const auto loader = Start();
    // The result 1 says that the name is in the table, not that its texts were loaded: French
    // below gives 1 too, though it has no file.
    EXPECT_EQ(loader->SetCurrentLanguage("German"), 1);
    EXPECT_EQ(loader->LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&Datei");
    EXPECT_EQ(CurrentLanguageFile(), Utf16Bytes("German"));

    // A language whose file is missing keeps the texts loaded so far but is recorded.
    EXPECT_EQ(loader->SetCurrentLanguage("French"), 1);
    EXPECT_EQ(loader->LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&Datei");
    EXPECT_EQ(CurrentLanguageFile(), Utf16Bytes("French"));

    // A name outside the table becomes current but is neither loaded nor recorded.
    EXPECT_EQ(loader->SetCurrentLanguage("Klingon"), 0);
    EXPECT_EQ(loader->CurrentLanguage(), "Klingon");
    EXPECT_EQ(CurrentLanguageFile(), Utf16Bytes("French"));
    EXPECT_EQ(loader->SetCurrentLanguage(nullptr), 0);

    // The next start shows English for the missing French file.
    const auto restarted = Start();
    // The running loader still showed German after French was chosen; a new one has no such texts
    // to keep, so it falls to English.
    EXPECT_EQ(restarted->CurrentLanguage(), "French");
    EXPECT_EQ(restarted->LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&File");
}

TEST_F(LanguageFixture, WithoutASettingsFolderTheChoiceLivesInMemory) {
    WriteLanguage("LanguageRC.ini", kEnglishFile);
    WriteLanguage("LanguageRC_de.ini", kGermanFile);
    // Braces are needed: with round brackets this line would declare a function instead of a
    // loader.
    CLanguageLoader loader{std::filesystem::path()};
    loader.SetupLanguages((folder / "Language").u8string().c_str());
    EXPECT_EQ(loader.CurrentLanguage(), "English");
    EXPECT_EQ(loader.SetCurrentLanguage("German"), 1);
    EXPECT_EQ(loader.LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&Datei");
}

TEST_F(LanguageFixture, AFolderNamedInAnyScriptIsFound) {
    // The folder is handed over in UTF-8: "Données-语言" reaches the files whatever the system's
    // code page (Windows would narrow it to one).
    const std::filesystem::path language = std::filesystem::u8path("Donn\xC3\xA9" "es-\xE8\xAF\xAD\xE8\xA8\x80");
    folder.Write(language / "LanguageRC.ini", Utf16BytesWithBom(kEnglishFile));
    CLanguageLoader loader{std::filesystem::path()};
    loader.SetupLanguages((folder / language).u8string().c_str());
    EXPECT_EQ(loader.LookupLanguageText("MENU_SECTION", "MENU_FILE"), "&File");
}

TEST(LanguageFile, ParsingRules) {
    // Four of these lines make entries. The line without an equals sign is skipped, "KEY=a=b" is
    // split at its first equals sign, and "K = " is kept with an empty value. Lines may end in CR
    // LF or LF.
    const auto entries = ParseLanguageText(
        u"  before = first \r\n"
        u"no equals sign\r\n"
        u"[%ABCD\r\n"
        u"KEY=a=b\r\n"
        u"[%  SPACED  %]\n"
        u"K = \r\n"
        u"[%\n"
        u"Z=z\n");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].section, "");
    EXPECT_EQ(entries[0].key, "before");
    EXPECT_EQ(entries[0].value, "first");
    // A section loses its last two characters, whatever they are: "[%ABCD" becomes "AB", as "CD"
    // stands where "%]" would.
    EXPECT_EQ(entries[1].section, "AB");
    EXPECT_EQ(entries[1].key, "KEY");
    EXPECT_EQ(entries[1].value, "a=b");
    EXPECT_EQ(entries[2].section, "SPACED");
    EXPECT_EQ(entries[2].value, "");
    // A bare "[%" starts a section with an empty name, so Z does not fall under SPACED.
    EXPECT_EQ(entries[3].section, "");

    // The first unit is dropped whatever it is, and the text ends at a NUL.
    EXPECT_EQ(LanguageFileText(Utf16Bytes("XA=1")), u"A=1");
    // The three bytes are the byte order mark in UTF-8 and become one unit, the one dropped. The
    // literal is split because "A" would otherwise be read as part of the hex escape. Two zero
    // bytes make one UTF-16 NUL, so "B=2" is not reached.
    EXPECT_EQ(LanguageFileText(Utf16Bytes("\xEF\xBB\xBF" "A=1") + std::string(2, '\0') + Utf16Bytes("B=2")), u"A=1");
    // One byte is not a whole unit, so there is no text.
    EXPECT_EQ(LanguageFileText("\xFF"), u"");
    EXPECT_EQ(LanguageFileName(""), "LanguageRC.ini");
    EXPECT_EQ(LanguageFileName("du"), "LanguageRC_du.ini");
}

TEST(LanguageFile, DuplicatesStayAndTheFirstNonEmptyValueWins) {
    const auto entries = ParseLanguageText(u"[%S%]\nK=\nK=one\nK=two\n");
    ASSERT_EQ(entries.size(), 3u);
    std::string text = "unchanged";
    // The search passes over the empty first entry and stops at "one"; "two" is never reached.
    EXPECT_EQ(CLanguageLoader::FindLanguageEntry(entries, "S", "K", text), 1);
    EXPECT_EQ(text, "one");
    text = "unchanged";
    // Section names are compared with their letter case as well, and a miss leaves the output as
    // it was.
    EXPECT_EQ(CLanguageLoader::FindLanguageEntry(entries, "s", "K", text), 0);
    EXPECT_EQ(text, "unchanged");
}

}  // namespace
}  // namespace sorvanta
