// The data files the program ships, as the build places them beside the program: the English
// language file holds a text for every key the application asks for, and the element library
// reads completely.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "EmissionLineLibrary.h"
#include "LanguageLoader.h"
#include "TextCodec.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

// Every section and key the application looks up (element names are checked separately).
const std::map<std::string, std::string> kKeysInUse = {
    {"IDD_DLG_LANSET", "DLG_CAPTION IDC_STATIC_LAN IDOK IDCANCEL"},
    {"IDD_DLG_DTARGET", "DLG_CAPTION IDC_GDTARGET_RADIO1 IDC_GDTARGET_RADIO2 IDOK IDCANCEL"},
    {"IDD_DLGINTTIME", "DLG_CAPTION IDC_STATIC_LBINTPARA IDOK IDCANCEL"},
    {"IDD_DLGAVER", "DLG_CAPTION IDC_STATIC_AVER IDOK IDCANCEL"},
    {"IDD_DLGBOXCAR", "DLG_CAPTION IDC_STATIC_LBBOXPARA IDOK IDCANCEL"},
    {"IDD_DLG_ZOOMWV", "DLG_CAPTION IDC_STATIC_LBXAXIS IDC_STATIC_LBXFROM IDC_STATIC_LBXTO IDC_STATIC_LBYAXIS "
                       "IDC_STATIC_LBYFROM IDC_STATIC_LBYTO IDOK IDCANCEL"},
    {"IDD_DLG_REFLINE", "DLG_CAPTION ID_STATIC_REFLIB ID_STATIC_SHOWLINE IDC_BTN_ADDREF IDC_BTN_DELREF IDCANCEL "
                        "ID_TITLE_ELEMENT ID_TITLE_ELMNTNM"},
    {"IDD_DLGCONCEN", "DLG_CAPTION IDC_CONCEN_RADIO1 IDC_CONCEN_RADIO2 IDNEXT IDCANCEL"},
    {"IDD_DLG_BEERPARA", "DLG_CAPTION IDC_STATIC_COEFF IDC_STATIC_ECUNIT IDC_STATIC_LTPTH IDC_STATIC_LPUNIT "
                         "IDC_STATIC_WVLNTH IDC_STATIC_WVUNIT IDC_STATIC_CMD IDC_STATIC_UNIT IDBACK IDFINISH IDCANCEL"},
    {"IDD_DLG_RANGECON", "DLG_CAPTION IDC_STATIC_GRPRGSEL IDC_RADIO_BSCDFULL IDC_RADIO_BSCDRANGEW IDC_STATIC_WVTO "
                         "IDBACK IDNEXT IDCANCEL"},
    {"IDD_DLG_CONCENREG", "DLG_CAPTION IDC_STATIC_GRPLST IDC_STATIC_CONCEN IDC_STATIC_ABSORB IDC_STATIC_NOTE "
                          "IDC_BTN_LASTSCAN IDC_BTN_ADDSMP IDC_BTN_DELSMP IDC_STATIC_GRPLN IDC_STATIC_GRPRGSET "
                          "IDC_STATIC_RGORDER IDC_CHECK_REGZERO IDC_STATIC_GRPRESULT IDC_STATIC_REGSMP "
                          "IDC_HEADER_CONCENT IDC_HEADER_ABSORB IDC_HEADER_NOTE IDC_HEADER_ORDER IDC_HEADER_COFF "
                          "IDC_HEADER_RESID IDBACK IDFINISH IDCANCEL"},
    {"IDD_DLG_WZDPARAM", "DLG_CAPTION IDC_STATIC_GRPINTPP IDC_LBL_GPHINT IDC_LBL_GPHINTUNT IDC_STATIC_LBPEAK "
                         "IDC_STATIC_LBRECPEAK IDC_BUTTON_WZDAUTO IDC_STATIC_GRP_SMTH IDC_LBL_GPHAVR "
                         "IDC_LBL_GPHAVRUNT IDC_LBL_GPHBOX IDC_LBL_GPHBOXUNT IDC_STATIC_LBINTNOTE IDNEXT IDCANCEL"},
    {"IDD_DLG_WZDDARK", "DLG_CAPTION ID_STATIC_GRPDKPV IDBACK IDNEXT IDCANCEL"},
    {"IDD_DLG_WZDREFER", "DLG_CAPTION IDC_STATIC_GRPREFPRV IDBACK IDFINISH IDCANCEL"},
    {"IDD_FORM_GRAPH", "IDC_STATIC_GPHINT IDC_LBL_GPHINTUNT IDC_LBL_GPHAVR IDC_LBL_GPHAVRUNT IDC_LBL_GPHBOX "
                       "IDC_LBL_GPHBOXUNT IDC_STATIC_CONCAPTION IDC_BTN_CONUPDT IDC_STATIC_CONUPINT "
                       "IDC_STATIC_CONUPSEC IDC_RADIO_CONSGLUP IDC_RADIO_CONMULUP COMBO_WAVELEN LABLE_INTENSITY "
                       "LABLE_ABSORBANCE LABLE_TRANSMISSION LABLE_CONCENTRATION"},
    {"MENU_SECTION", "MENU_FILE MENU_NEW MENU_OPEN MENU_SAVESP MENU_PRINT MENU_PRINTSET MENU_EXIT MENU_TOOLS "
                     "MENU_LANGUAGE MENU_WINDOW MENU_CASCADE MENU_TITLE MENU_HELP MENU_ABOUT"},
    {"TOOL_TIP", "ID_BUTTON_NEW ID_BUTTON_OPEN ID_BUTTON_SAVE ID_BUTTON_CPY ID_BUTTON_REFE ID_BUTTON_DARK "
                 "ID_BUTTON_SCOP ID_BUTTON_ABSB ID_BUTTON_TRAN ID_BUTTON_BEER ID_BUTTON_SNAP ID_BUTTON_ZMWV "
                 "ID_BUTTON_ZMIN ID_BUTTON_ZMOU ID_BUTTON_PRNT ID_BUTTON_RFLN ID_BUTTON_VIS"},
};

// Fixture that gives each test a new loader over a temporary settings folder, filled from the
// shipped language folder before the test body runs.
class ShippedData : public ::testing::Test {
protected:
    // The folder is passed as UTF-8 text; the temporary string lives until the call returns.
    void SetUp() override { language.SetupLanguages(LanguageFolder().u8string().c_str()); }

    // Must stay declared before the loader, whose initializer takes this folder's path. Members
    // are built in order of declaration and destroyed in reverse, so the folder also outlives the
    // loader.
    testing::TestFolder settings;
    CLanguageLoader language{settings.path()};
};

TEST_F(ShippedData, TheEnglishFileHasATextForEveryKeyInUse) {
    // Stops here when nothing was loaded; otherwise each key below would fail on its own and hide
    // the one cause, the folder named in the message.
    ASSERT_FALSE(language.EnglishEntries().empty()) << "no language file in " << LanguageFolder();
    for (const auto& [section, keys] : kKeysInUse) {
        // The keys are split at blanks, so a list continued on another line in the table needs a
        // blank at the end of each piece. Without it two keys would join into one that is not
        // found.
        std::istringstream words(keys);
        std::string key;
        while (words >> key) {
            std::string text;
            // Looks directly in the English entries, where 1 means found. A missing key does not
            // end the loop, so one run reports each of them by section and key.
            EXPECT_EQ(CLanguageLoader::FindLanguageEntry(language.EnglishEntries(), section.c_str(), key.c_str(), text), 1)
                << section << " " << key;
        }
    }
    // The loop above checks only that entries are found; these two lookups compare the text
    // itself.
    EXPECT_EQ(language.LookupLanguageText("TOOL_TIP", "ID_BUTTON_CPY"), "Copy Data to Clipboard");
    // The two escaped bytes are the UTF-8 form of the middle dot. The literal is split after them
    // because a hexadecimal escape takes in each hex digit that follows, and the c of "cm" is one.
    EXPECT_EQ(language.LookupLanguageText("IDD_DLG_BEERPARA", "IDC_STATIC_ECUNIT"), "l/(mol\xC2\xB7" "cm)");
}

TEST_F(ShippedData, TheElementLibraryReadsCompletelyWithNamedElements) {
    CEmissionLineLibrary library;
    library.SetLibraryFile(kLibraryFileName);
    // The file name must be set before the read. The checks below need a complete read, so another
    // status ends the test.
    ASSERT_EQ(library.ReadLibraryFile(), FileStatus::Ok);
    // A lower bound, so elements can be added to the file without a change here. It also keeps the
    // loop below from passing on an empty library.
    ASSERT_GE(library.Elements().size(), 5u);
    for (const auto& element : library.Elements()) {
        EXPECT_FALSE(element->abbreviation.empty()) << element->name;
        EXPECT_FALSE(element->lines.empty()) << element->name;
        EXPECT_GT(element->largestIntensity, 0.0) << element->name;
        EXPECT_EQ(ElementDisplayName(language, element->name), element->name)
            << "the English file names each element";
        std::string text;
        // The key is made from the element's name in capitals: "hydrogen" gives
        // ID_ELEMENT_HYDROGEN. A new or renamed element in the library therefore needs a matching
        // entry in the section IDD_DLG_REFLINE of the English file.
        const std::string key = "ID_ELEMENT_" + ToUpperAscii(element->name);
        EXPECT_EQ(CLanguageLoader::FindLanguageEntry(language.EnglishEntries(), "IDD_DLG_REFLINE", key.c_str(), text), 1)
            << key;
        for (const _emission_line& line : element->lines) {
            // Both limits are exclusive. They catch a misplaced decimal point or another unit:
            // 656.279 passes, 6562.79 and 65.6279 do not.
            EXPECT_GT(line.wavelength, 200.0) << element->name;
            EXPECT_LT(line.wavelength, 1000.0) << element->name;
        }
    }
    const _emission_element* hydrogen = library.FindElement("hydrogen", "h");
    // Ends the test before the pointer is used if the element is not found by this lower-case name
    // and abbreviation.
    ASSERT_NE(hydrogen, nullptr);
    // Depends on the order of the lines as well as on the value: a line that came to stand after
    // 656.279 would fail this check.
    EXPECT_DOUBLE_EQ(hydrogen->lines.back().wavelength, 656.279);
}

}  // namespace
}  // namespace sorvanta
