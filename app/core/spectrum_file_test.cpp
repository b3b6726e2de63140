// Spectrum files: golden bytes, reading back, the reader's tolerance and refusals, and the same
// results under a locale whose decimal separator is a comma.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <stdexcept>

#include "FileIo.h"
#include "SpectrumFile.h"
#include "TextCodec.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;
using testing::Utf16Bytes;

// 2024-05-17 14:03:09, serial QE65C0042, intensity column, rows (339.42, 1523) and
// (340.1234, 100000.5): the UTF-16 header, then the 8-bit rows.
const char kGoldenSpec[] =
    "\x32\x00\x30\x00\x32\x00\x34\x00\x2d\x00\x30\x00\x35\x00\x2d\x00"
    "\x31\x00\x37\x00\x09\x00\x31\x00\x34\x00\x3a\x00\x30\x00\x33\x00"
    "\x3a\x00\x30\x00\x39\x00\x0a\x00\x53\x00\x65\x00\x72\x00\x69\x00"
    "\x61\x00\x6c\x00\x20\x00\x4e\x00\x75\x00\x6d\x00\x62\x00\x65\x00"
    "\x72\x00\x3a\x00\x20\x00\x51\x00\x45\x00\x36\x00\x35\x00\x43\x00"
    "\x30\x00\x30\x00\x34\x00\x32\x00\x0a\x00\x3d\x00\x3d\x00\x3d\x00"
    "\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00"
    "\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00"
    "\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x3d\x00\x0a\x00\x57\x00"
    "\x61\x00\x76\x00\x65\x00\x6c\x00\x65\x00\x6e\x00\x67\x00\x74\x00"
    "\x68\x00\x09\x00\x43\x00\x6f\x00\x75\x00\x6e\x00\x74\x00\x73\x00"
    "\x0a\x00\x20\x20\x33\x33\x39\x2e\x34\x32\x09\x20\x31\x35\x32\x33"
    "\x2e\x30\x30\x0a\x20\x20\x33\x34\x30\x2e\x31\x32\x09\x31\x30\x30"
    "\x30\x30\x30\x2e\x35\x30\x0a";
const std::string kGoldenSpecBytes(kGoldenSpec, sizeof kGoldenSpec - 1);
const std::string kGoldenCsv = "  339.42, 1523.00\n  340.12,100000.50\n";

const double kX[] = {339.42, 340.1234};
const double kY[] = {1523.0, 100000.5};

std::tm FixedClock() {
    std::tm time{};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 4;
    time.tm_mday = 17;
    time.tm_hour = 14;
    time.tm_min = 3;
    time.tm_sec = 9;
    return time;
}

// A header as the writer makes it, for files assembled by hand.
std::string Header(const char* columnLine = "Wavelength\tCounts") {
    return Utf16Bytes("2024-05-17\t14:03:09\nSerial Number: QE65C0042\n=========================\n") +
           Utf16Bytes(columnLine) + Utf16Bytes("\n");
}

struct Spectrum {
    FileStatus status;
    std::vector<double> x;
    std::vector<double> y;
};

Spectrum ReadBack(const std::filesystem::path& path) {
    Spectrum read;
    read.status = ReadSpectrumFile(path, read.x, read.y);
    return read;
}

Spectrum ReadBytes(const TestFolder& folder, const std::string& bytes) {
    return ReadBack(folder.Write("sample.spec", bytes));
}

// Writes the golden .spec and .csv and reads the .spec back; everything the locale could
// change goes through here.
void ExpectGoldenRoundTrip() {
    TestFolder folder;
    const std::u16string header = BuildSpectrumFileHeader("QE65C0042", "Wavelength\tCounts", FixedClock());
    ASSERT_EQ(WriteSpectrumFile(folder / "a.spec", header, kX, kY, 2, '\t'), FileStatus::Ok);
    ASSERT_EQ(WriteSpectrumFile(folder / "a.csv", u"", kX, kY, 2, ','), FileStatus::Ok);
    EXPECT_EQ(folder.Read("a.spec"), kGoldenSpecBytes);
    EXPECT_EQ(folder.Read("a.csv"), kGoldenCsv);

    const Spectrum read = ReadBack(folder / "a.spec");
    ASSERT_EQ(read.status, FileStatus::Ok);
    // Values come back rounded to two decimals.
    EXPECT_EQ(read.x, (std::vector<double>{339.42, 340.12}));
    EXPECT_EQ(read.y, (std::vector<double>{1523.0, 100000.5}));
    EXPECT_EQ(ReadBack(folder / "a.csv").status, FileStatus::Malformed);
}

TEST(SpectrumFile, GoldenBytesAndReadBack) {
    ExpectGoldenRoundTrip();
}

TEST(SpectrumFile, HeaderLinesFollowTheirInputs) {
    const std::u16string header = BuildSpectrumFileHeader("", "Wavelength\tTransmission(%)", FixedClock());
    EXPECT_EQ(header,
              u"2024-05-17\t14:03:09\nSerial Number: \n=========================\nWavelength\tTransmission(%)\n");
    // An 8-bit serial that is not UTF-8 widens byte by byte.
    EXPECT_NE(BuildSpectrumFileHeader("S\xE9rie", "c", FixedClock()).find(u"S\u00E9rie"), std::u16string::npos);
    // The current time gives a header of the same shape.
    EXPECT_EQ(BuildSpectrumFileHeader("X", "c").size(), std::u16string(u"2024-05-17\t14:03:09\nSerial Number: X\n").size() + 28);
}

TEST(SpectrumFile, NoPointsWriteTheHeaderOnlyAndReadAsAnEmptySpectrum) {
    TestFolder folder;
    ASSERT_EQ(WriteSpectrumFile(folder / "h.spec", BuildSpectrumFileHeader("QE65C0042", "Wavelength\tCounts", FixedClock()),
                                kX, kY, 0, '\t'),
              FileStatus::Ok);
    EXPECT_EQ(folder.Read("h.spec"), Header());
    const Spectrum read = ReadBack(folder / "h.spec");
    EXPECT_EQ(read.status, FileStatus::Ok);
    EXPECT_TRUE(read.x.empty() && read.y.empty());

    ASSERT_EQ(WriteSpectrumFile(folder / "e.csv", u"", kX, kY, 0, ','), FileStatus::Ok);
    EXPECT_EQ(folder.Read("e.csv"), "");
    EXPECT_EQ(FormatSpectrumRows(nullptr, kY, 2, ','), "");
}

TEST(SpectrumFile, RowsAreReadLeniently) {
    TestFolder folder;
    const std::string rows =
        "1.5\t2.5\n"             // no padding
        "  3.00\t  4.00\r\n"     // CR before the LF
        "5.0 6.0\n"              // no TAB: skipped
        "  7.00,  8.00\n"        // a .csv row: skipped
        "\n"                     // empty: skipped
        "abc\txyz\n"             // not numbers: zeros
        "  -1.25\t-2e2trailing\n"
        "  9.00\t 10.00";        // no LF: not read
    const Spectrum read = ReadBytes(folder, Header() + rows);
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.x, (std::vector<double>{1.5, 3.0, 0.0, -1.25}));
    EXPECT_EQ(read.y, (std::vector<double>{2.5, 4.0, 0.0, -200.0}));

    // Only rows without a TAB: success with no points.
    const Spectrum csvRows = ReadBytes(folder, Header() + kGoldenCsv);
    EXPECT_EQ(csvRows.status, FileStatus::Ok);
    EXPECT_TRUE(csvRows.x.empty());

    // An odd file length: the last byte after the last row is not a row.
    const Spectrum odd = ReadBytes(folder, Header() + "  1.00\t  2.00\n7");
    ASSERT_EQ(odd.status, FileStatus::Ok);
    EXPECT_EQ(odd.x, (std::vector<double>{1.0}));
}

// No curve can show an infinity or not-a-number: a row with a number too large for a double,
// which reads as an infinity, or with a word that the C conversion reads as one of them ("inf",
// "nan", in any case) is skipped like a row without a TAB.
TEST(SpectrumFile, RowsWithNonFiniteNumbersAreSkipped) {
    TestFolder folder;
    const std::string rows =
        "  1.00\t  2.00\n"
        "1e999\t-1e999\n"
        "  3.00\t1e400\n"
        "-1e309\t  4.00\n"
        "inf\t100\n"
        "  5.00\t  6.00\n"
        "600\tnan\n"
        "-inf\t7\n"
        " +Infinity\t 8.00\n"
        "  9.00\t NaN(0x1)\n"
        "  7.00\t  8.00\n";
    const Spectrum read = ReadBytes(folder, Header() + rows);
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.x, (std::vector<double>{1.0, 5.0, 7.0}));
    EXPECT_EQ(read.y, (std::vector<double>{2.0, 6.0, 8.0}));
}

// What the reader would skip, the writer does not write.
TEST(SpectrumFile, PointsWithNonFiniteValuesAreNotWritten) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double x[] = {1.0, inf, 3.0, -inf, 5.0, nan};
    const double y[] = {2.0, 1.0, nan, 4.0, -inf, 6.0};
    EXPECT_EQ(FormatSpectrumRows(x, y, 6, '\t'), "    1.00\t    2.00\n");
    EXPECT_EQ(FormatSpectrumRows(y, x, 6, ','), "    2.00,    1.00\n");

    TestFolder folder;
    ASSERT_EQ(WriteSpectrumFile(folder / "n.spec", BuildSpectrumFileHeader("S", "W\tC", FixedClock()), x, y, 6, '\t'),
              FileStatus::Ok);
    const Spectrum read = ReadBack(folder / "n.spec");
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.x, (std::vector<double>{1.0}));
    EXPECT_EQ(read.y, (std::vector<double>{2.0}));
}

TEST(SpectrumFile, FilesThatAreNoSpectrumFilesAreRefused) {
    TestFolder folder;
    const std::string header = Header();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one byte", "A"},
        {"csv", kGoldenCsv},
        {"8-bit header", "2024-05-17\t14:03:09\nSerial Number: X\n=========================\nW\tC\n1\t2\n"},
        {"no serial label", Utf16Bytes("2024\nSerial: X\n=========================\nW\tC\n")},
        {"no separator", Utf16Bytes("2024\nSerial Number: X\n========================\nW\tC\n")},
        {"no line end after the column line", header.substr(0, header.size() - 2)},
        {"header cut inside a unit", header.substr(0, 101)},
        {"NUL before the separator", Utf16Bytes("Serial Number: X") + std::string(2, '\0') +
                                         Utf16Bytes("\n=========================\nW\tC\n")},
    };
    for (const Case& c : cases) {
        const Spectrum read = ReadBytes(folder, c.bytes);
        EXPECT_EQ(read.status, FileStatus::Malformed) << c.what;
        EXPECT_TRUE(read.x.empty() && read.y.empty()) << c.what;
    }
    EXPECT_EQ(ReadBack(folder / "missing.spec").status, FileStatus::OpenFailed);
    EXPECT_EQ(ReadBack(folder.path()).status, FileStatus::NotRegular) << "a folder";
    EXPECT_EQ(WriteSpectrumFile(folder / "no-such-folder" / "a.spec", u"", kX, kY, 2, ','), FileStatus::OpenFailed);
}

// Whatever the program saves, it opens: the file of a curve whose rows are wide, larger than any
// file that the reader took whole (64 MiB), reads back; and the reader's limit holds the widest
// row and the longest header that the writer makes, for the most points that it takes.
TEST(SpectrumFile, WhatIsSavedOpensAgain) {
    const double widest = -std::numeric_limits<double>::max();
    EXPECT_EQ(FormatSpectrumRows(&widest, &widest, 1, '\t').size(), kLongestSpectrumRow);
    for (const char* columnLine : {"Wavelength\tCounts", "Wavelength\tAbsorbance", "Wavelength\tTransmission(%)"}) {
        EXPECT_LE(2 * BuildSpectrumFileHeader(std::string(63, 'S'), columnLine).size(), kLongestSpectrumHeader);
    }
    EXPECT_EQ(kMaximumSpectrumFileBytes,
              kLongestSpectrumHeader + std::uint64_t{kMaximumCurvePoints} * kLongestSpectrumRow);

    TestFolder folder;
    constexpr int kPoints = 230000;  // rows of some 310 bytes
    std::vector<double> x(kPoints), y(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        x[i] = 200.0 + i / 100.0;
        y[i] = (i % 2 == 0 ? 1e300 : -3e299) * (1 + i % 7);
    }
    // The writer's bytes, written without its wait for the disk.
    const std::u16string header = BuildSpectrumFileHeader("QE65C0042", "Wavelength\tCounts", FixedClock());
    folder.Write("wide.spec", EncodeUtf16LE(header) + FormatSpectrumRows(x.data(), y.data(), kPoints, '\t'));
    ASSERT_GT(std::filesystem::file_size(folder / "wide.spec"), kMaximumFileBytes);
    const Spectrum read = ReadBack(folder / "wide.spec");
    ASSERT_EQ(read.status, FileStatus::Ok);
    ASSERT_EQ(read.x.size(), static_cast<std::size_t>(kPoints));
    EXPECT_EQ(read.x[kPoints - 1], x[kPoints - 1]);
    EXPECT_EQ(read.y, y) << "values with no decimals come back as they were";
}

// Activates a locale whose decimal separator is a comma for the life of the object. The
// install script generates de_DE.UTF-8, so the test fails rather than skips without it; Windows
// names its locales by language and country.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "German_Germany.1252"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active = name;
                try {
                    std::locale::global(std::locale(name));
                } catch (const std::runtime_error&) {
                    // A C++ library without named locales (mingw's) keeps the classic one: the C
                    // library's locale is the one that the formatting functions follow.
                }
                break;
            }
        }
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    const char* active = nullptr;
};

TEST(SpectrumFile, ACommaDecimalLocaleChangesNothing) {
    CommaDecimalLocale locale;
    ASSERT_NE(locale.active, nullptr) << "no comma-decimal locale; scripts/install-deps.sh generates de_DE.UTF-8";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    ASSERT_STREQ(probe, "1,50") << "the locale " << locale.active << " is not in effect";

    ExpectGoldenRoundTrip();
    // A comma is no decimal separator in a spectrum file, whatever the locale.
    TestFolder folder;
    const Spectrum read = ReadBytes(folder, Header() + "1,5\t2,5\n");
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.x, (std::vector<double>{1.0}));
    EXPECT_EQ(read.y, (std::vector<double>{2.0}));
}

}  // namespace
}  // namespace sorvanta
