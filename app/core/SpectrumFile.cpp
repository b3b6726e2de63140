#include "SpectrumFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "FileIo.h"
#include "NumberText.h"
#include "TextCodec.h"

namespace sorvanta {

namespace {

constexpr std::u16string_view kSerialLabel = u"Serial Number:";
constexpr std::u16string_view kSeparatorLine = u"\n=========================\n";

}  // namespace

std::u16string BuildSpectrumFileHeader(std::string_view serialNumber, std::string_view columnLine,
                                       const std::tm& localTime) {
    // "%Y-%m-%d\t%H:%M:%S", written with integer formatting only, which no locale changes.
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d\t%02d:%02d:%02d\n", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    std::u16string header = Utf8ToUtf16(date);
    header += u"Serial Number: ";
    header += Utf8ToUtf16(serialNumber);
    header += kSeparatorLine;
    header += Utf8ToUtf16(columnLine);
    header += u'\n';
    return header;
}

std::u16string BuildSpectrumFileHeader(std::string_view serialNumber, std::string_view columnLine) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return BuildSpectrumFileHeader(serialNumber, columnLine, local);
}

std::string FormatSpectrumRows(const double* x, const double* y, int count, char separator) {
    std::string rows;
    if (x == nullptr || y == nullptr || count < 1) {
        return rows;
    }
    rows.reserve(static_cast<std::size_t>(count) * 18);
    const char between = separator == ',' ? ',' : '\t';
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            continue;
        }
        AppendFixed(rows, x[i], 8, 2);
        rows += between;
        AppendFixed(rows, y[i], 8, 2);
        rows += '\n';
    }
    return rows;
}

FileStatus WriteSpectrumFile(const std::filesystem::path& path, std::u16string_view header, const double* x,
                             const double* y, int count, char separator) {
    std::string bytes = EncodeUtf16LE(header);
    bytes += FormatSpectrumRows(x, y, count, separator);
    return WriteFileBytes(path, bytes);
}

bool ParseSpectrumFile(std::string_view bytes, std::vector<double>& wavelengths, std::vector<double>& values) {
    wavelengths.clear();
    values.clear();
    if (bytes.empty()) {
        return false;
    }
    // The header is searched as terminated UTF-16 text, the rows as 8-bit bytes.
    const std::size_t separator = FindInUtf16LE(bytes, kSeparatorLine);
    if (separator == std::u16string_view::npos || FindInUtf16LE(bytes, kSerialLabel) == std::u16string_view::npos) {
        return false;
    }
    // The rows begin after the line end of the column line; its search starts at the column
    // line's second character.
    const std::size_t columnLine = separator + kSeparatorLine.size();
    const std::size_t columnEnd = FindInUtf16LE(bytes, u"\n", columnLine + 1);
    if (columnEnd == std::u16string_view::npos) {
        return false;
    }
    std::string_view rows = bytes.substr(2 * (columnEnd + 1));
    // A row holds a TAB and ends with its LF, so the rows are no more than either count: a file
    // of line feeds alone, or of TABs alone, holds none.
    const auto lineEnds = static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n'));
    const auto tabs = static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\t'));
    wavelengths.reserve(std::min(lineEnds, tabs));
    values.reserve(std::min(lineEnds, tabs));
    // Each line ends with its LF; text after the last LF is not a row.
    for (std::size_t end = rows.find('\n'); end != std::string_view::npos; end = rows.find('\n')) {
        const std::string_view line = TrimAscii(rows.substr(0, end));
        rows.remove_prefix(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            continue;
        }
        const std::string_view xText = line.substr(0, tab);
        const std::string_view yText = line.substr(tab);
        const double x = ParseLeadingNumber(xText);
        const double y = ParseLeadingNumber(yText);
        // No curve can show an infinity or not-a-number: neither a number beyond a double's
        // range, which reads as an infinity, nor the words for them ("inf", "nan"), which read
        // as no number, 0.
        if (!std::isfinite(x) || !std::isfinite(y) || (x == 0.0 && StartsWithNonFiniteWord(xText)) ||
            (y == 0.0 && StartsWithNonFiniteWord(yText))) {
            continue;
        }
        wavelengths.push_back(x);
        values.push_back(y);
    }
    return true;
}

FileStatus ReadSpectrumFile(const std::filesystem::path& path, std::vector<double>& wavelengths,
                            std::vector<double>& values) {
    wavelengths.clear();
    values.clear();
    std::string bytes;
    const FileStatus status = ReadFileBytes(path, bytes);
    if (status != FileStatus::Ok) {
        return status;
    }
    // The rows of a large file may need more memory than the process can have: that is a read
    // that failed, not an exception for the caller.
    try {
        return ParseSpectrumFile(bytes, wavelengths, values) ? FileStatus::Ok : FileStatus::Malformed;
    } catch (const std::bad_alloc&) {
        wavelengths.clear();
        values.clear();
        return FileStatus::ReadFailed;
    }
}

}  // namespace sorvanta
