/*
 * Reads a spectrum file in one pass, with state that carries over from piece to piece. Bytes go
 * first to TakeTextBytes, which pairs them into UTF-16 units for the header's two pattern
 * searches; once the column line has ended, the rest of the same piece goes to TakeRowBytes and
 * TakeLine, which push points into the caller's vectors. The caller stops feeding at the first
 * false from Take and then calls Finish, which alone tells the outcome.
 */
#include "SpectrumFileParser.h"

#include <cmath>

#include "NumberText.h"
#include "TextCodec.h"

namespace sorvanta {

SpectrumFileParser::UnitSearch::UnitSearch(std::u16string_view p) : pattern(p), fallback(p.size(), 0) {
    // A Knuth-Morris-Pratt table: after a mismatch the search goes on from the longest prefix that
    // still fits, so no earlier unit is needed again. For kSeparatorLine every entry is 0 except
    // the last, which is 1, as its closing LF may open another match.
    for (std::size_t i = 1, border = 0; i < pattern.size(); ++i) {
        while (border > 0 && pattern[i] != pattern[border]) border = fallback[border - 1];
        if (pattern[i] == pattern[border]) ++border;
        fallback[i] = border;
    }
}

bool SpectrumFileParser::UnitSearch::Take(char16_t unit) {
    while (matched > 0 && pattern[matched] != unit) matched = fallback[matched - 1];
    if (pattern[matched] == unit) ++matched;
    if (matched < pattern.size()) return false;
    // Falls back at once, as pattern[matched] would otherwise lie past the end on the next call.
    matched = fallback[matched - 1];
    return true;
}

SpectrumFileParser::SpectrumFileParser(std::vector<double>& w, std::vector<double>& v, std::size_t most,
                                       std::size_t longest)
    : wavelengths(w),
      values(v),
      maximumPoints(most),
      longestLine(longest),
      separatorSearch(kSeparatorLine),
      serialSearch(kSerialLabel) {
    wavelengths.clear();
    values.clear();
}

bool SpectrumFileParser::Take(std::string_view piece) {
    std::string_view rows = piece;
    if (!InRows()) {
        rows.remove_prefix(TakeTextBytes(piece));
        if (!InRows()) return !textEnded;  // a text that ended before its column line is no header
    }
    // The serial number's label may come after the header, among the rows' bytes.
    if (SearchingText()) TakeTextBytes(rows);
    if (textEnded && !serialFound) return false;
    return TakeRowBytes(rows);
}

std::size_t SpectrumFileParser::TakeTextBytes(std::string_view bytes) {
    std::size_t taken = 0;
    while (taken < bytes.size() && SearchingText()) {
        const auto byte = static_cast<unsigned char>(bytes[taken++]);
        if (pendingByte < 0) {
            pendingByte = byte;
            continue;
        }
        const bool beforeRows = !InRows();
        // The earlier byte is the low half: 0x0A and then 0x00 make 0x000A, an LF.
        TakeUnit(static_cast<char16_t>(pendingByte | byte << 8));
        pendingByte = -1;
        if (beforeRows && InRows()) break;  // the rows' bytes follow
    }
    return taken;
}

void SpectrumFileParser::TakeUnit(char16_t unit) {
    const std::uint64_t at = units++;
    if (unit == u'\0') {
        textEnded = true;
        return;
    }
    if (!serialFound && serialSearch.Take(unit)) serialFound = true;
    if (separatorAt == kNotFound) {
        // The match ends at this unit: a separator whose last unit is 66 began at 66 + 1 - 27 =
        // 40, so the column line starts at 67 and an LF counts as its end from 68 on.
        if (separatorSearch.Take(unit)) separatorAt = at + 1 - kSeparatorLine.size();
    } else if (columnEnd == kNotFound && unit == u'\n' && at >= separatorAt + kSeparatorLine.size() + 1) {
        columnEnd = at;
    }
}

bool SpectrumFileParser::TakeRowBytes(std::string_view bytes) {
    for (std::size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
        bool taken = false;
        if (partialLine.empty()) {
            taken = TakeLine(bytes.substr(0, end));
        } else {
            partialLine.append(bytes.substr(0, end));
            taken = TakeLine(partialLine);
            partialLine.clear();
        }
        if (!taken) return false;
        bytes.remove_prefix(end + 1);
    }
    // Tested before the append, so that a file without line ends cannot grow partialLine beyond
    // longestLine.
    if (partialLine.size() + bytes.size() > longestLine) {
        tooLarge = true;
        return false;
    }
    partialLine.append(bytes);
    return true;
}

bool SpectrumFileParser::TakeLine(std::string_view text) {
    if (text.size() > longestLine) {
        tooLarge = true;
        return false;
    }
    const std::string_view line = TrimAscii(text);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return true;
    }
    const std::string_view xText = line.substr(0, tab);
    const std::string_view yText = line.substr(tab);
    const double x = ParseLeadingNumber(xText);
    const double y = ParseLeadingNumber(yText);
    // No curve can show an infinity or not-a-number: neither a number beyond a double's range,
    // which reads as an infinity, nor the words for them ("inf", "nan"), which read as no
    // number, 0.
    if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0 && StartsWithNonFiniteWord(xText)) ||
        (y == 0.0 && StartsWithNonFiniteWord(yText))) {
        return true;
    }
    // Exactly maximumPoints points pass and the next valid row fails; skipped rows do not count.
    if (values.size() == maximumPoints) {
        tooLarge = true;
        return false;
    }
    wavelengths.push_back(x);
    values.push_back(y);
    return true;
}

FileStatus SpectrumFileParser::Finish() {
    // tooLarge comes first, as a row may set it while the label is still being searched for. A
    // complete header without rows is Ok, with empty outputs.
    const FileStatus status = tooLarge                                 ? FileStatus::TooLarge
                              : InRows() && serialFound              ? FileStatus::Ok
                                                                       : FileStatus::Malformed;
    if (status != FileStatus::Ok) {
        wavelengths.clear();
        values.clear();
    }
    return status;
}

}  // namespace sorvanta
