#pragma once
// The commands of a graph window without its window: which are enabled, where a saved spectrum
// goes and in which format, the clipboard text of a curve, the ranges of the two zoom commands,
// the cursor-coordinates text and the values the display-range dialog opens with.

#include <array>
#include <string>

#include "FileIo.h"
#include "SpectrumRecord.h"

namespace sorvanta {

class CSpectrumHandler;

// Whether a view command may run: `hasHandler` whether the window has a handler, `mode` its mode
// type, `opened` whether the spectrometers are open. Commands outside the view's table: false.
bool ViewCommandEnabled(int command, bool hasHandler, int mode, bool opened);
// Whether the view handles the command at all (its table, including the print commands and the
// two that are accepted without effect).
bool IsViewCommand(int command);

// --- saving ---
constexpr const char* kSaveSpectrumTitle = "Save Spectrum";
struct FileFilter {
    const char* description;
    const char* pattern;
};
// The save dialog's two filters, in order: ".spec" files, then comma-separated files.
constexpr std::array<FileFilter, 2> kSaveSpectrumFilters = {{
    {"Spectrum Files(*.spec)", "*.spec"},
    {"CSV Format(*.csv)", "*.csv"},
}};

struct SaveTarget {
    std::string path;
    bool commaSeparated = false;
};
// The file a save writes: the path chosen in the dialog, with the chosen filter's extension
// appended unless it has that extension already (any letter case); comma-separated under the
// "*.csv" filter. `filterIndex` counts from 1; another index counts as the first filter.
SaveTarget ChooseSaveTarget(const std::string& chosenPath, int filterIndex);
// Whether the save would replace a file that exists: the save dialog cannot tell, since it sees
// the name before its extension is added, so the program asks about this file itself.
bool SaveReplacesFile(const SaveTarget& target);
// The question before a save replaces a file: "<name> already exists." and whether to replace it;
// a long name is broken into lines of at most 40 characters, so that the question fits a screen.
std::string ReplaceFileQuestion(const SaveTarget& target);

// The title of a saved curve's y column: "Counts", "Absorbance" or "Transmission(%)".
const char* SavedColumnTitle(int mode);
// "Wavelength", the separator and the column title.
std::string SavedColumnLine(int mode, char separator);
// Writes the x and y values of `count` points: a ".spec" file with its header (dated now, with the
// serial number), or comma-separated rows. Memory that runs out for the file's bytes is a save
// that did not start (OutOfMemory), the file left as it was; nothing is thrown.
FileStatus SaveSpectrum(const double* x, const double* y, int count, int mode, const SaveTarget& target,
                        const std::string& serial);

// --- the clipboard ---
// "λ/nm", TAB, the mode's quantity ("A", "T/%", else "I"), LF, then one "%8.2f\t%8.2f\n" line
// per point of x and y (UTF-8; the header alone when either is null).
std::string ClipboardText(const double* x, const double* y, int count, int mode);

// --- ranges ---
struct GraphRange {
    double xFrom = 0.0;
    double xTo = 1.0;
    double yFrom = 0.0;
    double yTo = 1.0;
};
// Fit to data: x over the data, y from the smallest value (0 in intensity mode) to 1.1 x the
// largest. The handler's ranges are computed anew.
GraphRange FitToDataRange(CSpectrumHandler& handler);
// Full scale: x over the data; y from 0 to 1.1 x the device's maximum intensity (intensity), to
// 3.4 (absorbance) or to 105 (transmission).
GraphRange FullScaleRange(CSpectrumHandler& handler, int maximumIntensity);

// The display-range dialog's starting values: the graph's range, each truncated toward zero.
GraphRange DisplayRangeStart(const GraphRange& graph);

// The text of a graph click at data point (x, y): "(%.1f, %.2f)" of x / divisor and y.
std::string CursorText(double x, double y, double xLabelDivisor);

}  // namespace sorvanta
