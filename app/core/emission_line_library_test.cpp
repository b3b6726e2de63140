// The element library: parsing, reading and finding elements.

#include <gtest/gtest.h>

#include <cmath>

#include "EmissionLineLibrary.h"
#include "LanguageLoader.h"
#include "TextCodec.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;
using testing::Utf16BytesWithBom;

// The sample mixes the irregularities a reader has to accept: text ahead of the first block,
// spaces around names, a blank line between data lines and a last line without an end. Wavelengths
// in the file are ten times the nanometre value.
const char kTwoElements[] =
    "Text before the first block is ignored.\r\n"
    "Element Name: Hydrogen \r\n"
    "Abbreviation:  H\r\n"
    "6562.8\t500\r\n"
    "\r\n"
    "4861.35\t180\r\n"
    "Element Name: Mercury\r\n"
    "Abbreviation: Hg\r\n"
    "4358.33\t1000\r\n"
    "5460.74\t1100";  // the last line of the file has no line end

TEST(EmissionLineLibrary, ParsesBlocksIntoElementsInNanometres) {
    CEmissionLineLibrary library;
    // The return value is a success flag and not a count: two elements are parsed and the answer
    // is still 1.
    ASSERT_EQ(library.ParseLibraryText(Utf8ToUtf16(kTwoElements)), 1);
    ASSERT_EQ(library.Elements().size(), 2u);
    const _emission_element& hydrogen = *library.Elements()[0];
    EXPECT_EQ(hydrogen.name, "Hydrogen");
    EXPECT_EQ(hydrogen.abbreviation, "H");
    ASSERT_EQ(hydrogen.lines.size(), 2u);
    // 6562.8 in the file becomes 6562.8 / 10 = 656.28. The conversion may round, so wavelengths
    // are compared to within a few units in the last place, while intensities are taken over
    // unchanged and compared exactly.
    EXPECT_DOUBLE_EQ(hydrogen.lines[0].wavelength, 656.28);
    EXPECT_EQ(hydrogen.lines[0].intensity, 500.0);
    EXPECT_EQ(hydrogen.largestIntensity, 500.0);
    const _emission_element& mercury = *library.Elements()[1];
    ASSERT_EQ(mercury.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(mercury.lines[1].wavelength, 546.074);
    EXPECT_EQ(mercury.largestIntensity, 1100.0);
}

TEST(EmissionLineLibrary, LargestIntensityIsNeverBelowZero) {
    CEmissionLineLibrary library;
    // The maximum starts from 0, so intensities of -3 and -1 leave it at 0.0 instead of -1.
    ASSERT_EQ(library.ParseLibraryText(u"Element Name: Dim\nAbbreviation: Dm\n5000\t-3\n5100\t-1\n"), 1);
    EXPECT_EQ(library.Elements()[0]->largestIntensity, 0.0);
    // Text without a block counts as success and adds nothing. The element from the previous call
    // stays, because parsing appends to the list and does not replace it.
    EXPECT_EQ(library.ParseLibraryText(u"no blocks at all"), 1);
    EXPECT_EQ(library.Elements().size(), 1u);
}

TEST(EmissionLineLibrary, AMalformedBlockStopsTheParseKeepingEarlierElements) {
    const char16_t* malformed[] = {
        u"Element Name: Neon",                                 // no line end after the name
        u"Element Name: Neon\n5852.49\t2000\n",                // no abbreviation
        u"Element Name: Neon\nAbbreviation: Ne",               // no line end after the abbreviation
        u"Element Name: Neon\nAbbreviation: Ne\n5852.49 2000\n",  // data line without a TAB
        u"Element Name: Neon\nAbbreviation: Ne\n\t2000\n",     // its TAB is trimmed away
    };
    for (const char16_t* block : malformed) {
        CEmissionLineLibrary library;
        // The damaged block stands between two good ones. Argon shows that what was parsed before
        // the damage is kept, and the absence of Xenon shows that the parser does not skip ahead
        // to the next block.
        const std::u16string text = u"Element Name: Argon\nAbbreviation: Ar\n7635.11\t25000\n" + std::u16string(block) +
                                    u"\nElement Name: Xenon\nAbbreviation: Xe\n8231.63\t10000\n";
        EXPECT_EQ(library.ParseLibraryText(text), 0) << Utf16ToUtf8(block);
        ASSERT_EQ(library.Elements().size(), 1u) << Utf16ToUtf8(block);
        EXPECT_EQ(library.Elements()[0]->name, "Argon");
    }
}

TEST(EmissionLineLibrary, LineValues) {
    double wavelength = -1.0;
    double intensity = -1.0;
    // Without a TAB the call fails and leaves both outputs alone, which the -1.0 markers make
    // visible.
    EXPECT_FALSE(ParseLineValues(u"6562.8 500", wavelength, intensity));
    EXPECT_EQ(wavelength, -1.0);
    EXPECT_TRUE(ParseLineValues(u"6562.8\t500", wavelength, intensity));
    EXPECT_DOUBLE_EQ(wavelength, 656.28);
    EXPECT_EQ(intensity, 500.0);
    // The TAB alone decides about success. Text that is not a number, or no text at all, converts
    // to 0 and is still accepted.
    EXPECT_TRUE(ParseLineValues(u"x\t", wavelength, intensity));
    EXPECT_EQ(wavelength, 0.0);
    EXPECT_EQ(intensity, 0.0);
    // The C library's conversion: hexadecimal numbers and the words for an infinity.
    EXPECT_TRUE(ParseLineValues(u"0x10\t0x1.8p1", wavelength, intensity));
    // 0x10 is 16, divided by ten to 1.6. 0x1.8p1 is 1.5 * 2 = 3 and stays 3, as the division
    // applies to the wavelength alone.
    EXPECT_EQ(wavelength, 1.6);
    EXPECT_EQ(intensity, 3.0);
    EXPECT_TRUE(ParseLineValues(u" -INF\tinfinity", wavelength, intensity));
    // Infinities pass through this function unchanged, even after the division by ten. Leaving
    // such lines out is up to ParseLibraryText, as the next test checks.
    EXPECT_EQ(wavelength, -HUGE_VAL);
    EXPECT_EQ(intensity, HUGE_VAL);
}

// A line that no graph can mark (an infinity, not-a-number, a number beyond a double) is left
// out; the element's other lines keep their place and their scale.
TEST(EmissionLineLibrary, LinesWithNonFiniteValuesAreLeftOut) {
    CEmissionLineLibrary library;
    ASSERT_EQ(library.ParseLibraryText(u"Element Name: Neon\nAbbreviation: Ne\n"
                                       u"5852.49\t2000\ninf\t10\n6402.25\tinf\n1e400\t5\n7032.41\tnan(1)\n"
                                       u"6143.06\t1000\n"),
              1);
    const _emission_element& neon = *library.Elements().at(0);
    // Four of the six data lines go: an infinite wavelength, an infinite intensity, 1e400, which
    // overflows a double, and a not-a-number intensity. Unlike a missing TAB, such a line does not
    // stop the parse.
    ASSERT_EQ(neon.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(neon.lines[0].wavelength, 585.249);
    EXPECT_DOUBLE_EQ(neon.lines[1].wavelength, 614.306);
    // Had the infinite intensity been counted, the largest value would be infinite and scaling the
    // other lines by it would be useless.
    EXPECT_EQ(neon.largestIntensity, 2000.0);
}

TEST(EmissionLineLibrary, ReadsTheFileAndFindsElementsIgnoringCase) {
    TestFolder folder;
    const auto path = folder.Write("reference_line.txt", Utf16BytesWithBom(kTwoElements));
    CEmissionLineLibrary library;
    ASSERT_EQ(library.SetLibraryFile(path.u8string().c_str()), 1);
    EXPECT_EQ(library.LibraryFile(), path);
    ASSERT_EQ(library.ReadLibraryFile(), FileStatus::Ok);
    // Name and abbreviation must both match, each without regard to case. The right name with the
    // abbreviation "Hy" finds nothing.
    const _emission_element* mercury = library.FindElement("MERCURY", "hG");
    ASSERT_NE(mercury, nullptr);
    EXPECT_EQ(mercury->abbreviation, "Hg");
    EXPECT_EQ(library.FindElement("Mercury", "Hy"), nullptr);
    // A second read appends the same elements again.
    ASSERT_EQ(library.ReadLibraryFile(), FileStatus::Ok);
    EXPECT_EQ(library.Elements().size(), 4u);
}

TEST(EmissionLineLibrary, ByteOrderMarksAndUnreadableFiles) {
    TestFolder folder;
    const char sodium[] = "Element Name: Sodium\nAbbreviation: Na\n5889.95\t1000\n";
    const std::u16string text = Utf8ToUtf16(sodium);
    struct Case {
        const char* what;
        std::string bytes;
        FileStatus status;
        std::size_t elements;
    };
    // The byte-order mark is required: the same text without one is Malformed although its units
    // are valid. A single byte is half a mark, and an empty file has none.
    const Case cases[] = {
        {"little-endian", "\xFF\xFE" + EncodeUtf16LE(text), FileStatus::Ok, 1},
        {"big-endian", testing::Utf16BigEndianWithBom(sodium), FileStatus::Ok, 1},
        {"no byte-order mark", EncodeUtf16LE(text), FileStatus::Malformed, 0},
        {"one byte", "\xFF", FileStatus::Malformed, 0},
        {"empty", "", FileStatus::Malformed, 0},
    };
    for (const Case& c : cases) {
        // Reading appends, so a fresh library per case keeps the element counts independent of
        // each other.
        CEmissionLineLibrary library;
        library.SetLibraryFile(folder.Write("lines.txt", c.bytes).u8string().c_str());
        EXPECT_EQ(library.ReadLibraryFile(), c.status) << c.what;
        EXPECT_EQ(library.Elements().size(), c.elements) << c.what;
    }
    CEmissionLineLibrary missing;
    missing.SetLibraryFile((folder / "missing.txt").u8string().c_str());
    // A file that cannot be opened has its own status, apart from one that opens but has unusable
    // content.
    EXPECT_EQ(missing.ReadLibraryFile(), FileStatus::OpenFailed);
    EXPECT_EQ(missing.SetLibraryFile(nullptr), 0);
}

TEST(EmissionLineLibrary, DisplayNamesComeFromTheLanguageTexts) {
    TestFolder folder;
    // The key is ID_ELEMENT_ followed by the element's name in capitals. Neon has no entry here,
    // so its own name is the fallback.
    folder.Write("Language/LanguageRC.ini", Utf16BytesWithBom("[%IDD_DLG_REFLINE%]\nID_ELEMENT_MERCURY=Quecksilber\n"));
    CLanguageLoader language(folder / "settings");
    language.SetupLanguages((folder / "Language").u8string().c_str());
    EXPECT_EQ(ElementDisplayName(language, "Mercury"), "Quecksilber");
    EXPECT_EQ(ElementDisplayName(language, "Neon"), "Neon");
}

}  // namespace
}  // namespace sorvanta
