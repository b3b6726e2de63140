// The graph window's command rules: enabling, saving, copying, zoom ranges and texts.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Commands.h"
#include "FileMessages.h"
#include "ModeHandlers.h"
#include "SpectrumFile.h"
#include "TextCodec.h"
#include "ViewCommands.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;

// The count is read before x is moved into the record, because a moved-from vector no longer has a
// size to rely on. The vectors are taken by value, so a caller can pass brace lists and the record
// owns its points.
SpectrumRecord Curve(std::vector<double> x, std::vector<double> y) {
    SpectrumRecord r;
    r.count = static_cast<int>(x.size());
    r.wavelengths = std::move(x);
    r.values = std::move(y);
    r.xSelection = XSelection::Wavelengths;
    r.ySelection = YSelection::Values;
    return r;
}

// A spectrum file that cannot be opened or saved: the fixed message, and the reason on a line of its
// own.
TEST(ViewCommandsTest, TheFailureMessagesSayWhy) {
    const struct {
        FileStatus status;
        const char* openReason;  // null where no open ends so
        const char* saveReason;  // null where no save ends so
    } cases[] = {
        {FileStatus::TooLarge, "the file is too large (at most 16777216 points)", nullptr},
        {FileStatus::NotRegular, "not a regular file", "not a regular file"},
        {FileStatus::PermissionDenied, "permission denied", "permission denied"},
        {FileStatus::OpenFailed, "the file could not be opened", "the file could not be created"},
        {FileStatus::ReadFailed, "the file could not be read", nullptr},
        {FileStatus::Malformed, "no spectrum file header", nullptr},
        {FileStatus::NameTooLong, "the name is too long", "the name is too long"},
        {FileStatus::DiskFull, nullptr, "the disk is full"},
        {FileStatus::ReadOnly, nullptr, "the file is read-only"},
        {FileStatus::FolderReadOnly, nullptr, "the folder is read-only"},
        {FileStatus::DiskReadOnly, nullptr, "the disk is read-only"},
        {FileStatus::WriteFailed, nullptr, "the file could not be written"},
        {FileStatus::InUse, nullptr, "the file is in use by another program"},
        {FileStatus::RoomNotClaimed, nullptr, "no room could be claimed on the disk for the longer file"},
        {FileStatus::OutOfMemory, nullptr, "there is not enough memory"},
        {FileStatus::DiskError, "the disk reported an error", "the disk reported an error"},
        {FileStatus::NoAnswer, "the file system did not answer in time", "the file system did not answer in time"},
        {FileStatus::TooManyFilesOpen, "too many files are open", "too many files are open"},
    };
    for (const auto& c : cases) {
        // A null reason skips the check. It must not reach the concatenation below, since adding a
        // null char pointer to a std::string is undefined. The reasons in the table carry no final
        // full stop; the expected text adds it.
        if (c.openReason != nullptr) {
            EXPECT_EQ(SpectrumLoadFailedText(c.status),
                      std::string("Error: Failed to load the spectrum file. The file might be corrupted.\nReason: ") +
                          c.openReason + ".");
        }
        if (c.saveReason != nullptr) {
            EXPECT_EQ(SpectrumSaveFailedText(c.status),
                      std::string("Error: Failed to save the spectrum file.\nReason: ") + c.saveReason + ".");
        }
    }
}

// Each row is checked against every mode with a handler and open spectrometers, then closed, then
// without a handler. Reference lines, the visible band and copying are the rows that stay enabled
// in intensity mode when the spectrometers are closed.
TEST(ViewCommandsTest, EnablingFollowsHandlerModeAndOpenedSpectrometers) {
    // Per command: enabled in modes 0, 1, 2, 4 with the spectrometers open, then in mode 0 closed.
    const struct {
        int command;
        bool open[4];
        bool closedIntensity;
    } table[] = {
        {kCmdSaveSpectrum, {1, 1, 1, 0}, 0},    {kCmdStoreReference, {1, 1, 1, 1}, 0},
        {kCmdStoreDark, {1, 1, 1, 1}, 0},       {kCmdIntensityMode, {1, 1, 1, 0}, 0},
        {kCmdAbsorbanceMode, {1, 1, 1, 0}, 0},  {kCmdTransmissionMode, {1, 1, 1, 0}, 0},
        {kCmdConcentrationMode, {1, 1, 1, 1}, 0}, {kCmdAddOverlay, {1, 1, 1, 0}, 0},
        {kCmdDisplayRange, {1, 1, 1, 0}, 0},    {kCmdFitToData, {1, 1, 1, 0}, 0},
        {kCmdFullScale, {1, 1, 1, 0}, 0},       {kCmdPrintButton, {1, 1, 1, 1}, 0},
        {kCmdReferenceLines, {1, 0, 0, 0}, 1},  {kCmdVisibleBand, {1, 1, 1, 0}, 1},
        {kCmdCopyData, {1, 1, 1, 0}, 1},
    };
    // The order must match the columns of open[]: the index m picks both the mode and its expected
    // value, so concentration mode is column 3 although its value is 4.
    const int modes[] = {kIntensityMode, kAbsorbanceMode, kTransmissionMode, kConcentrationMode};
    for (const auto& row : table) {
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(ViewCommandEnabled(row.command, true, modes[m], true), row.open[m]) << row.command << " mode " << modes[m];
        }
        EXPECT_EQ(ViewCommandEnabled(row.command, true, kIntensityMode, false), row.closedIntensity) << row.command;
        // Without a handler a command of the table is disabled, even where the mode and open
        // spectrometers would allow it.
        EXPECT_FALSE(ViewCommandEnabled(row.command, false, kIntensityMode, true)) << "no handler: " << row.command;
        EXPECT_TRUE(IsViewCommand(row.command));
    }
    // These commands depend on none of the three conditions: they stay enabled with no handler, a
    // mode of -1 and closed spectrometers. kCmdPrintButton is not among them; it follows the table
    // above.
    for (int always : {kCmdPrint, kCmdPrintDirect, kCmdPrintPreview, kCmdInertFirst, kCmdInertSecond}) {
        EXPECT_TRUE(ViewCommandEnabled(always, false, -1, false)) << always;
    }
    EXPECT_FALSE(IsViewCommand(kCmdNewGraph));
    EXPECT_FALSE(IsViewCommand(40010));
}

// Filter 2 gives .csv with commas; filter 1, and the out-of-range 7, give .spec without. The
// filter decides the format, not the typed name: a.csv under filter 1 becomes a.csv.spec. An
// extension already there is matched without regard to case, so x.Spec stays as it is, and the dot
// in the folder name d.old does not count as one.
TEST(ViewCommandsTest, SaveTargetTakesTheFilterExtensionUnlessTheNameHasIt) {
    const struct {
        const char* chosen;
        int filter;
        const char* path;
        bool comma;
    } cases[] = {
        {"/d/DATA.CSV", 2, "/d/DATA.CSV", true},   {"/d/a.csv", 1, "/d/a.csv.spec", false},
        {"/d/run1", 2, "/d/run1.csv", true},       {"/d/run1.txt", 1, "/d/run1.txt.spec", false},
        {"/d/x.Spec", 1, "/d/x.Spec", false},      {"/d.old/run", 1, "/d.old/run.spec", false},
        {"/d/run", 7, "/d/run.spec", false},
    };
    for (const auto& c : cases) {
        const SaveTarget target = ChooseSaveTarget(c.chosen, c.filter);
        EXPECT_EQ(target.path, c.path) << c.chosen;
        EXPECT_EQ(target.commaSeparated, c.comma) << c.chosen;
    }
}

// The question before a save replaces a file is about the file the save writes, with the
// filter's extension added, not about the name as typed.
TEST(ViewCommandsTest, ASaveAsksAboutTheFileItWrites) {
    TestFolder folder;
    folder.Write("run1.csv", "  400.00,    0.50\n");
    const std::string typed = (folder / "run1").u8string();
    // The target is worked out first, so the existence check looks for run1.csv. No file called
    // plain run1 exists, and a check on the typed name would miss the replacement.
    const SaveTarget csv = ChooseSaveTarget(typed, 2);
    EXPECT_TRUE(SaveReplacesFile(csv)) << "run1 under the CSV filter writes run1.csv";
    // The question shows the file name alone, without its folder.
    EXPECT_EQ(ReplaceFileQuestion(csv), "run1.csv already exists.\nDo you want to replace it?");
    EXPECT_FALSE(SaveReplacesFile(ChooseSaveTarget(typed, 1))) << "run1.spec is new";
    EXPECT_FALSE(SaveReplacesFile(ChooseSaveTarget((folder / "run1.csv").u8string(), 1))) << "run1.csv.spec is new";
}

// A long name is broken into lines that a message box shows within a screen: at most 40
// characters each, never within a character, and together the whole name.
TEST(ViewCommandsTest, TheQuestionShowsALongNameInLinesOfWholeCharacters) {
    const std::string tail = " already exists.\nDo you want to replace it?";
    auto characters = [](const std::string& utf8) {
        std::size_t count = 0;
        // Units from 0xDC00 to 0xDFFF are the second halves of surrogate pairs. U+1F600, for
        // example, is D83D DE00: the first unit is counted and the second is not, which gives one
        // character.
        for (const char16_t unit : Utf8ToUtf16(utf8)) count += unit < 0xDC00 || unit > 0xDFFF;  // a pair counts once
        return count;
    };
    // With ".spec" added, the names reach at most 250 bytes. Repeating characters of different
    // byte lengths puts the 40-character breaks at different byte offsets, so code that counted
    // bytes instead of characters would fail here.
    const struct {
        const char* character;  // of 1 to 4 bytes
        std::size_t repeated;
    } names[] = {{"a", 245}, {"\xC3\xA9", 122}, {"\xE6\x97\xA5", 81}, {"\xF0\x9F\x98\x80", 61}, {"b", 40}, {"c", 41}};
    for (const auto& n : names) {
        std::string name;
        for (std::size_t i = 0; i < n.repeated; ++i) name += n.character;
        name += ".spec";
        const std::string question = ReplaceFileQuestion({"/d/" + name, false});
        // This has to stop the test when it fails: with a shorter question the unsigned
        // subtraction below would wrap round and substr would throw.
        ASSERT_GE(question.size(), tail.size());
        ASSERT_EQ(question.substr(question.size() - tail.size()), tail);
        std::string joined;
        std::size_t lines = 0;
        // Only the part before the tail is split into lines, so the line break inside the question
        // itself is not counted.
        std::istringstream shown(question.substr(0, question.size() - tail.size()));
        for (std::string line; std::getline(shown, line); ++lines) {
            // A line cut inside a character would hold incomplete UTF-8, which cannot come back
            // the same from a trip through UTF-16.
            EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(line)), line) << "a character split at the line's end";
            EXPECT_LE(characters(line), 40u) << line;
            joined += line;
        }
        EXPECT_EQ(joined, name);
        // The division rounds up, so lines must be filled before a new one starts. The 245 letters
        // "a" with ".spec" make 250 characters: (250 + 39) / 40 = 7 lines.
        EXPECT_EQ(lines, (characters(name) + 39) / 40) << name;
    }
}

// A .spec file carries a heading with the serial number and the mode's column line, and can be
// read back. A .csv file holds nothing but rows.
TEST(ViewCommandsTest, SavedFilesHoldTheModesColumnLineOrOnlyRows) {
    TestFolder folder;
    const SpectrumRecord curve = Curve({400.0, 1234.5}, {0.5, -2.25});
    const std::string spec = (folder / "t.spec").u8string();
    auto save = [&](int mode, const SaveTarget& target, const std::string& serial) {
        return SaveSpectrum(curve.xData(), curve.yData(), curve.count, mode, target, serial);
    };
    ASSERT_EQ(save(kTransmissionMode, {spec, false}, "SER1"), FileStatus::Ok);
    std::vector<double> x, y;
    ASSERT_EQ(ReadSpectrumFile(std::filesystem::u8path(spec), x, y), FileStatus::Ok);
    // Exact comparison works because the chosen values are exact in binary and need no more than
    // two decimals as text.
    EXPECT_EQ(x, (std::vector<double>{400.0, 1234.5}));
    EXPECT_EQ(y, (std::vector<double>{0.5, -2.25}));
    const std::string bytes = folder.Read("t.spec");
    // The heading is stored as UTF-16, so the raw bytes are searched for the encoded text, not for
    // the plain string.
    EXPECT_NE(bytes.find(testing::Utf16Bytes("Serial Number: SER1\n")), std::string::npos);
    EXPECT_NE(bytes.find(testing::Utf16Bytes("Wavelength\tTransmission(%)\n")), std::string::npos);

    ASSERT_EQ(save(kAbsorbanceMode, {(folder / "t.csv").u8string(), true}, "SER1"), FileStatus::Ok);
    // Each number is padded to eight characters with two decimals: 400 becomes "  400.00" and
    // -2.25 becomes "   -2.25".
    EXPECT_EQ(folder.Read("t.csv"), "  400.00,    0.50\n 1234.50,   -2.25\n");
    EXPECT_EQ(SavedColumnLine(kIntensityMode, '\t'), "Wavelength\tCounts");
    EXPECT_EQ(SavedColumnLine(kAbsorbanceMode, ','), "Wavelength,Absorbance");
    // The save does not create missing folders; it reports that the file could not be opened.
    EXPECT_EQ(save(0, {(folder / "no/such/dir/x.spec").u8string(), false}, ""), FileStatus::OpenFailed);
}

TEST(ViewCommandsTest, ClipboardTextNamesTheQuantityAndPadsToEightCharacters) {
    // The wavelengths are deliberately not ascending: the rows must come out in the order of the
    // data, unsorted.
    const SpectrumRecord curve = Curve({1234.5, 400.0}, {99.5, 0.0});
    auto text = [&](int mode) { return ClipboardText(curve.xData(), curve.yData(), curve.count, mode); };
    EXPECT_EQ(text(kTransmissionMode), "\xCE\xBB/nm\tT/%\n 1234.50\t   99.50\n  400.00\t    0.00\n");
    // Eight bytes cover the whole heading line: two for the Greek letter, three for "/nm", then
    // the tab, the quantity's letter and the line break.
    EXPECT_EQ(text(kAbsorbanceMode).substr(0, 8), "\xCE\xBB/nm\tA\n");
    EXPECT_EQ(text(kIntensityMode).substr(0, 8), "\xCE\xBB/nm\tI\n");
    // With no points the null pointers are accepted and the heading line alone is returned.
    EXPECT_EQ(ClipboardText(nullptr, nullptr, 0, 2), "\xCE\xBB/nm\tT/%\n");
}

TEST(ViewCommandsTest, ZoomRangesFollowTheModeAndTheData) {
    CSpectrumHandler viewer;  // a file viewer: its data are its overlays
    // The lowest value is negative so that the two rules for the lower limit differ: intensity
    // mode gives 0, absorbance mode gives the data's own -1.
    const SpectrumRecord curve = Curve({400.0, 500.0, 700.0}, {-1.0, 10.0, 4.0});
    viewer.AddOverlay(&curve);
    GraphRange fit = FitToDataRange(viewer);
    EXPECT_EQ(fit.xFrom, 400.0);
    EXPECT_EQ(fit.xTo, 700.0);
    EXPECT_EQ(fit.yFrom, 0.0) << "intensity starts at 0";
    // The top leaves a tenth above the highest value: 10 * 1.1 = 11. The product may be off in its
    // last bit, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(fit.yTo, 11.0);
    viewer.SetModeType(kAbsorbanceMode);
    EXPECT_EQ(FitToDataRange(viewer).yFrom, -1.0);
    // In absorbance and transmission mode the top does not follow the 65535 passed in, which would
    // give far more than 3.4 or 105.
    EXPECT_EQ(FullScaleRange(viewer, 65535).yTo, 3.4);
    viewer.SetModeType(kTransmissionMode);
    EXPECT_EQ(FullScaleRange(viewer, 65535).yTo, 105.0);
    viewer.SetModeType(kIntensityMode);
    // In intensity mode the second argument sets the top, again with a tenth added: 1000 gives
    // 1100, although the data reach only 10. The x range still ends where the data do, at 700.
    const GraphRange full = FullScaleRange(viewer, 1000);
    EXPECT_DOUBLE_EQ(full.yTo, 1100.0);
    EXPECT_EQ(full.yFrom, 0.0);
    EXPECT_EQ(full.xTo, 700.0);
}

TEST(ViewCommandsTest, DisplayRangeStartsTruncatedAndCursorTextIsRounded) {
    // Fractions are cut towards zero, not rounded: 399.7 starts as 399 and 3.99 as 3.
    const GraphRange start = DisplayRangeStart({399.7, 800.9, -0.5, 3.99});
    EXPECT_EQ(start.xFrom, 399.0);
    EXPECT_EQ(start.xTo, 800.0);
    EXPECT_EQ(start.yFrom, 0.0);
    // Cutting -0.5 gives -0.0, which compares equal to 0.0, so the check above cannot tell them
    // apart; the sign bit can.
    EXPECT_FALSE(std::signbit(start.yFrom)) << "shown as 0, not -0";
    EXPECT_EQ(start.yTo, 3.0);
    EXPECT_EQ(CursorText(546.07, 1234.567, 1.0), "(546.1, 1234.57)");
    // The third argument divides x and leaves y alone: 1000 / 10 is shown as 100.0, while -0.5
    // stays -0.50. One decimal is shown for x and two for y.
    EXPECT_EQ(CursorText(1000.0, -0.5, 10.0), "(100.0, -0.50)");
}

}  // namespace
}  // namespace sorvanta
