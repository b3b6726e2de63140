#pragma once
// Spectrum files. A ".spec" file is a UTF-16 little-endian header without byte-order mark (the
// local date and time, "Serial Number: " and the serial, a line of 25 '=', a column line, each
// ended by LF) followed directly by 8-bit rows "%8.2f\t%8.2f\n"; a ".csv" file holds only
// "%8.2f,%8.2f\n" rows. Only ".spec" files are read back. Numbers are written and read with
// '.' as the decimal point whatever the process locale.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FileIo.h"

namespace sorvanta {

// The most points of a curve that the program takes from a file: every file that it could open
// before files were read piece by piece (at most 64 MiB, rows of at least four bytes, "0\t0\n")
// holds fewer. Its device spectra have a few thousand.
constexpr std::size_t kMaximumCurvePoints = std::size_t{1} << 24;
// The longest row that the writer makes: "%8.2f" of a finite double is at most a sign, 309 digits,
// the point and two decimals.
constexpr std::size_t kLongestFixedNumber = 1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + 2;
constexpr std::size_t kLongestSpectrumRow = 2 * kLongestFixedNumber + 2;
// Room for the longest header that the writer makes (a serial number of 63 characters).
constexpr std::size_t kLongestSpectrumHeader = 1024;
// The largest spectrum file that the reader takes: what the writer makes of the largest curve that
// the program takes, so that whatever it saves, it opens. A line longer than the old limit of a
// whole file (`kMaximumFileBytes`) is no row of any such file.
constexpr std::uint64_t kMaximumSpectrumFileBytes =
    kLongestSpectrumHeader + std::uint64_t{kMaximumCurvePoints} * kLongestSpectrumRow;

// The header of a ".spec" file for `serialNumber` (8-bit text; UTF-8, with any other byte taken
// as Latin-1) and `columnLine` (for instance "Wavelength\tCounts"), dated `localTime`.
std::u16string BuildSpectrumFileHeader(std::string_view serialNumber, std::string_view columnLine,
                                       const std::tm& localTime);
// The same, dated with the current local time.
std::u16string BuildSpectrumFileHeader(std::string_view serialNumber, std::string_view columnLine);

// The rows of a spectrum file: "%8.2f,%8.2f\n" per point when `separator` is ',', otherwise
// "%8.2f\t%8.2f\n"; x first. Null buffers give no rows, and a point with an infinity or
// not-a-number, which no reader could take back, gives none either.
std::string FormatSpectrumRows(const double* x, const double* y, int count, char separator);

// Creates or truncates the file, writes the header's UTF-16 units (when there is a header) and
// then all rows. A ".csv" file is written with an empty header and ','. OutOfMemory, the file
// left as it was, when memory for the bytes runs out.
FileStatus WriteSpectrumFile(const std::filesystem::path& path, std::u16string_view header, const double* x,
                             const double* y, int count, char separator);

// Reads a ".spec" file piece by piece (`SpectrumFileParser`): the x values into `wavelengths` and
// the y values into `values`, one entry per row that holds a TAB and two finite numbers (a row
// with "inf" or "nan" is skipped). Malformed for an empty file, a file without "Serial Number:",
// without the separator line or without a line end after the column line; TooLarge beyond
// `kMaximumSpectrumFileBytes`, `kMaximumCurvePoints` or a line of `kMaximumFileBytes`;
// ReadFailed also when memory for the rows runs out. Throws nothing.
FileStatus ReadSpectrumFile(const std::filesystem::path& path, std::vector<double>& wavelengths,
                            std::vector<double>& values);

// The reading rules over a file's bytes, all at once: Ok, Malformed for no spectrum file, TooLarge
// as ReadSpectrumFile says. The outputs are emptied first.
FileStatus ParseSpectrumFile(std::string_view bytes, std::vector<double>& wavelengths, std::vector<double>& values);

}  // namespace sorvanta
