#pragma once
// The reading rules of a ".spec" file over its bytes as they arrive, piece by piece: a file is
// never held whole, so that reading it takes the memory of its points alone.
//
// The header is searched as UTF-16 little-endian text, which ends at its first NUL unit: the file
// must hold "Serial Number:" and the separator line (LF, 25 '=', LF). The rows begin after the LF
// that ends the line after the separator (searched from that line's second unit); they are 8-bit
// lines, each ended by its LF (text after the last LF is no row). A row is its line trimmed of
// white space at both ends; it holds a TAB, the number at the start of the text before it is x,
// the number at the start of the text from it on is y (text that is no number reads as 0). A row
// whose x or y is an infinity or not-a-number is skipped, as is a line without a TAB.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileIo.h"

namespace sorvanta {

// The marks of a ".spec" header: the serial number's label and the separator line.
constexpr std::u16string_view kSerialLabel = u"Serial Number:";
constexpr std::u16string_view kSeparatorLine = u"\n=========================\n";

class SpectrumFileParser {
public:
    // The points go into these, emptied first (room made for them stays): at most `maximumPoints`,
    // and lines of at most `longestLine` bytes.
    SpectrumFileParser(std::vector<double>& wavelengths, std::vector<double>& values, std::size_t maximumPoints,
                       std::size_t longestLine);

    // The file's next bytes. False once the rest of the file cannot change the outcome: it is no
    // spectrum file, or it holds more points or a longer line than the parser takes. Throws
    // std::bad_alloc where memory for the points runs out.
    bool Take(std::string_view piece);
    // After the last piece (or a false from Take): Ok; Malformed for no spectrum file; TooLarge
    // for more points or a longer line than it takes. The outputs are emptied unless Ok.
    FileStatus Finish();

private:
    // Finds the first place of a pattern in a text given unit by unit.
    class UnitSearch {
    public:
        explicit UnitSearch(std::u16string_view pattern);
        // Whether the pattern ends with this unit.
        bool Take(char16_t unit);

    private:
        std::u16string_view pattern;
        std::vector<std::size_t> fallback;  // the longest proper border of each prefix
        std::size_t matched = 0;
    };

    bool InRows() const { return columnEnd != kNotFound; }
    // The header's search needs more units: the text has not ended and something is still missing.
    bool SearchingText() const { return !textEnded && (!InRows() || !serialFound); }
    // Pairs the bytes into units for the header's search; stops right after the unit that ends the
    // column line. The number of bytes taken.
    std::size_t TakeTextBytes(std::string_view bytes);
    void TakeUnit(char16_t unit);
    bool TakeRowBytes(std::string_view bytes);
    bool TakeLine(std::string_view line);

    static constexpr std::uint64_t kNotFound = UINT64_MAX;

    std::vector<double>& wavelengths;
    std::vector<double>& values;
    const std::size_t maximumPoints;
    const std::size_t longestLine;

    UnitSearch separatorSearch;
    UnitSearch serialSearch;
    std::uint64_t units = 0;  // the units read so far
    int pendingByte = -1;     // the first byte of a unit whose second has not come yet
    bool textEnded = false;
    bool serialFound = false;
    std::uint64_t separatorAt = kNotFound;
    std::uint64_t columnEnd = kNotFound;

    std::string partialLine;  // the start of a line that the next piece ends
    bool tooLarge = false;
};

}  // namespace sorvanta
