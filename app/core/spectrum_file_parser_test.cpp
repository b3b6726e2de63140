// The reader's rules over a file's bytes given piece by piece: any cut of the bytes reads as the
// whole, and the limits of points and of a line's length refuse a file as too large.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SpectrumFileParser.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::Utf16Bytes;

// With the default column line this is 89 UTF-16 units, 178 bytes, so even pieces of 64 cut it;
// 8-bit rows are appended straight after its last line feed.
std::string Header(const std::string& columnLine = "Wavelength\tCounts") {
    return Utf16Bytes("2024-05-17\t14:03:09\nSerial Number: QE65C0042\n=========================\n" + columnLine +
                      "\n");
}

struct Parsed {
    FileStatus status;
    std::vector<double> x, y;
    // Exact comparison of doubles is sound here because the expected numbers, such as 1.5 and 2.5,
    // have exact binary forms.
    bool operator==(const Parsed& o) const { return status == o.status && x == o.x && y == o.y; }
};

// The bytes given in pieces of `size` (all at once for 0), as long as the parser takes them.
Parsed Parse(const std::string& bytes, std::size_t size, std::size_t maximumPoints = 100,
             std::size_t longestLine = 64) {
    Parsed parsed;
    SpectrumFileParser parser(parsed.x, parsed.y, maximumPoints, longestLine);
    const std::size_t step = size == 0 ? std::max<std::size_t>(bytes.size(), 1) : size;
    // The last piece may be shorter, since substr stops at the end of the bytes. A false from Take
    // ends the feeding early, and Finish is still asked for the status.
    for (std::size_t at = 0; at < bytes.size() && parser.Take(std::string_view(bytes).substr(at, step)); at += step) {
    }
    parsed.status = parser.Finish();
    return parsed;
}

// Lets gtest print both sides when an EXPECT_EQ on Parsed fails. It must stay in the namespace of
// Parsed to be found, and it relies on x and y having equal lengths.
std::ostream& operator<<(std::ostream& out, const Parsed& p) {
    out << FileStatusText(p.status) << ":";
    for (std::size_t i = 0; i < p.x.size(); ++i) out << " (" << p.x[i] << ", " << p.y[i] << ")";
    return out;
}

TEST(SpectrumFileParser, AnyCutOfTheBytesReadsAsTheWhole) {
    struct Case {
        const char* what;
        std::string bytes;
        Parsed whole;
    };
    const std::string header = Header();
    // The expected result is that of the whole bytes. In the first case "5\t6" has no line feed
    // and gives no point, so two remain of three rows. The label may come after rows, where its
    // own line has no TAB and is skipped; a NUL unit ahead of it makes the file malformed and the
    // point (1, 2) already passed must not remain.
    const Case cases[] = {
        {"rows, one without its line end", header + "1.5\t2.5\r\n  3\t 4\n5\t6", {FileStatus::Ok, {1.5, 3}, {2.5, 4}}},
        {"an empty column line: the next line end ends it",
         Utf16Bytes("Serial Number: X\n=========================\n\nW\tC\n") + "7\t8\n",
         {FileStatus::Ok, {7}, {8}}},
        {"the serial number's label among the rows' bytes",
         Utf16Bytes("X\n=========================\nW\tC\n") + "1\t2\n" + Utf16Bytes("Serial Number:") + "\n",
         {FileStatus::Ok, {1}, {2}}},
        {"a NUL unit among the rows' bytes before the label",
         Utf16Bytes("X\n=========================\nW\tC\n") + "1\t2\n" + std::string(2, '\0') +
             Utf16Bytes("Serial Number:") + "\n",
         {FileStatus::Malformed, {}, {}}},
        {"a NUL unit before the column line's end",
         Utf16Bytes("Serial Number: X\n=========================\nW") + std::string(2, '\0') + Utf16Bytes("\n"),
         {FileStatus::Malformed, {}, {}}},
        {"an empty row first", header + "\n1\t2\n", {FileStatus::Ok, {1}, {2}}},
    };
    for (const Case& c : cases) {
        // Odd sizes cut inside the two-byte units of the header, and size 1 also parts "\r" from
        // "\n".
        for (std::size_t size : {0, 1, 2, 3, 5, 64}) {
            EXPECT_EQ(Parse(c.bytes, size), c.whole) << c.what << ", in pieces of " << size;
        }
    }
}

TEST(SpectrumFileParser, MorePointsOrALongerLineThanItTakesIsTooLarge) {
    const std::string header = Header();
    struct Case {
        const char* what;
        std::string rows;
        FileStatus status;
        std::size_t points;
    };
    // The limits are 3 points and 18 bytes to a row, its line feed not counted: 15 spaces and
    // "1\t1" make 18 and pass, 16 make 19 and fail. The header's lines are longer than 18 bytes
    // and must still pass. An unfinished row is refused too once it is over the limit.
    const Case cases[] = {
        {"as many points as it takes", "1\t1\n2\t2\n3\t3\n", FileStatus::Ok, 3},
        {"skipped rows do not count", "1\t1\nx\n2\t2\ninf\t1\n3\t3\n", FileStatus::Ok, 3},
        {"one point more", "1\t1\n2\t2\n3\t3\n4\t4\n", FileStatus::TooLarge, 0},
        {"a line as long as it takes", std::string(15, ' ') + "1\t1\n", FileStatus::Ok, 1},
        {"a line longer", std::string(16, ' ') + "1\t1\n", FileStatus::TooLarge, 0},
        {"a longer line without its line end", std::string(30, ' '), FileStatus::TooLarge, 0},
    };
    for (const Case& c : cases) {
        for (std::size_t size : {0, 1, 7}) {
            const Parsed parsed = Parse(header + c.rows, size, 3, 18);
            EXPECT_EQ(parsed.status, c.status) << c.what << ", in pieces of " << size;
            // A refused file must leave no points, not even the three that came before the fourth.
            EXPECT_EQ(parsed.x.size(), c.points) << c.what << ", in pieces of " << size;
        }
    }
}

}  // namespace
}  // namespace sorvanta
