#include "SpectrumFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "FileIo.h"
#include "NumberText.h"
#include "SpectrumFileParser.h"
#include "TextCodec.h"

namespace sorvanta {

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

namespace {

void AppendSpectrumRows(std::string& bytes, const double* x, const double* y, int count, char separator) {
    if (x == nullptr || y == nullptr || count < 1) {
        return;
    }
    bytes.reserve(bytes.size() + static_cast<std::size_t>(count) * 18);
    const char between = separator == ',' ? ',' : '\t';
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
            continue;
        }
        AppendFixed(bytes, x[i], 8, 2);
        bytes += between;
        AppendFixed(bytes, y[i], 8, 2);
        bytes += '\n';
    }
}

}  // namespace

std::string FormatSpectrumRows(const double* x, const double* y, int count, char separator) {
    std::string rows;
    AppendSpectrumRows(rows, x, y, count, separator);
    return rows;
}

FileStatus WriteSpectrumFile(const std::filesystem::path& path, std::u16string_view header, const double* x,
                             const double* y, int count, char separator) {
    // The rows are made in place after the header, not apart and then copied: a curve of millions
    // of points would need the memory of its rows twice. All the bytes are made before the file is
    // touched, so that memory that runs out for them leaves it as it was.
    std::string bytes;
    try {
        bytes = EncodeUtf16LE(header);
        AppendSpectrumRows(bytes, x, y, count, separator);
    } catch (const std::bad_alloc&) {
        return FileStatus::OutOfMemory;
    }
    return WriteFileBytes(path, bytes);
}

FileStatus ParseSpectrumFile(std::string_view bytes, std::vector<double>& wavelengths, std::vector<double>& values) {
    SpectrumFileParser parser(wavelengths, values, kMaximumCurvePoints, kMaximumFileBytes);
    parser.Take(bytes);
    return parser.Finish();
}

namespace {

// How many rows the file may hold: a row holds a TAB and ends with a line end, so no more than
// either count (counted over the whole file, the header's bytes among them), and no more than the
// reader takes.
FileStatus CountPossibleRows(const std::filesystem::path& path, std::size_t& rows) {
    std::uint64_t lineEnds = 0, tabs = 0;
    const FileStatus counted = ReadFileInPieces(
        path, kMaximumSpectrumFileBytes, [](std::uint64_t) {},
        [&](std::string_view piece) {
            lineEnds += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
            tabs += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\t'));
            return std::min(lineEnds, tabs) <= kMaximumCurvePoints;
        });
    rows = static_cast<std::size_t>(std::min<std::uint64_t>({lineEnds, tabs, kMaximumCurvePoints}));
    return counted;
}

}  // namespace

FileStatus ReadSpectrumFile(const std::filesystem::path& path, std::vector<double>& wavelengths,
                            std::vector<double>& values) {
    wavelengths.clear();
    values.clear();
    // Room for the rows is made before they are read: points that grow move millions of values
    // (and under some systems take as long again in fresh memory). The rows of a large file may
    // need more memory than the process can have: that is a read that failed, not an exception
    // for the caller.
    try {
        std::size_t rows = 0;
        const FileStatus counted = CountPossibleRows(path, rows);
        if (counted != FileStatus::Ok) return counted;
        SpectrumFileParser parser(wavelengths, values, kMaximumCurvePoints, kMaximumFileBytes);
        wavelengths.reserve(rows);
        values.reserve(rows);
        const FileStatus read = ReadFileInPieces(
            path, kMaximumSpectrumFileBytes, [](std::uint64_t) {},
            [&](std::string_view piece) { return parser.Take(piece); });
        if (read != FileStatus::Ok) {
            wavelengths.clear();
            values.clear();
            return read;
        }
        return parser.Finish();
    } catch (const std::bad_alloc&) {
        wavelengths.clear();
        values.clear();
        return FileStatus::ReadFailed;
    }
}

}  // namespace sorvanta
