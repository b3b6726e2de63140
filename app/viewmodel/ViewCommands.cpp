/*
 * Holds the rules behind a graph window's commands as functions that keep no state between calls:
 * which commands are enabled, how a spectrum is saved or copied, and which axis ranges are shown.
 * Saving goes in steps: ChooseSaveTarget completes the path and picks the format, SaveReplacesFile
 * and ReplaceFileQuestion deal with a file already there, and SaveSpectrum writes. The fit and
 * full-scale ranges make the handler compute its limits anew before they read them.
 */
#include "ViewCommands.h"

#include <cmath>
#include <filesystem>
#include <new>

#include "Commands.h"
#include "NumberText.h"
#include "SpectrumFile.h"
#include "SpectrumHandler.h"
#include "TextCodec.h"

namespace sorvanta {

namespace {

// Leaves a tenth of the height free above the top value: a peak of 50000 gives an axis up to
// 55000.
constexpr double kFitHeadroom = 1.1;
constexpr double kFullScaleAbsorbance = 3.4;
constexpr double kFullScaleTransmission = 105.0;

bool IsMeasuringMode(int mode) { return mode == kIntensityMode || mode == kAbsorbanceMode || mode == kTransmissionMode; }

// Message boxes break their lines only at spaces: a file name of 250 bytes made a question wider
// than a screen of 1280 pixels, whose buttons lay off the screen. A name in a message gets lines of
// at most this many characters.
constexpr std::size_t kNameLineCharacters = 40;

std::string NameInLines(const std::string& name) {
    std::string lines;
    std::size_t onLine = 0;
    for (const char byte : name) {
        // A character starts at any byte but a UTF-8 continuation byte: lines never split one.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            // The break waits for the 41st character, so a name of exactly 40 gets none. A name of
            // 90 ASCII characters becomes lines of 40, 40 and 10.
            if (onLine == kNameLineCharacters) {
                lines += '\n';
                onLine = 0;
            }
            ++onLine;
        }
        lines += byte;
    }
    return lines;
}

}  // namespace

bool ViewCommandEnabled(int command, bool hasHandler, int mode, bool opened) {
    // These commands are answered before the handler is asked for, so they stay enabled in a
    // window without one.
    switch (command) {
        case kCmdPrint: case kCmdPrintDirect: case kCmdPrintPreview:
        case kCmdInertFirst: case kCmdInertSecond:
            return true;
        default:
            break;
    }
    if (!hasHandler) return false;
    switch (command) {
        case kCmdSaveSpectrum: case kCmdDisplayRange: return mode != kConcentrationMode && opened;
        case kCmdStoreReference: case kCmdStoreDark: case kCmdConcentrationMode: case kCmdPrintButton: return opened;
        case kCmdIntensityMode: case kCmdAbsorbanceMode: case kCmdTransmissionMode: case kCmdAddOverlay:
        case kCmdFitToData: case kCmdFullScale:
            return IsMeasuringMode(mode) && opened;
        // From here on only the mode decides; `opened` plays no part.
        case kCmdReferenceLines: return mode == kIntensityMode;
        case kCmdVisibleBand: return IsMeasuringMode(mode);
        case kCmdCopyData: return mode != kConcentrationMode;
        default: return false;
    }
}

bool IsViewCommand(int command) {
    constexpr int kNoCommand = 40010;  // the one id of the range that no menu or button uses
    // The range test depends on the numeric order of the ids in Commands.h: a new id placed
    // between these two counts as a view command unless it is excluded like kNoCommand.
    return (command >= kCmdSaveSpectrum && command <= kCmdCopyData && command != kNoCommand) || command == kCmdPrint ||
           command == kCmdPrintDirect || command == kCmdPrintPreview || command == kCmdInertFirst ||
           command == kCmdInertSecond || command == kCmdIntegrationTimeDialog ||
           command == kCmdAverageDialog || command == kCmdBoxcarDialog;
}

SaveTarget ChooseSaveTarget(const std::string& chosenPath, int filterIndex) {
    // The filter index counts from 1. Zero, a negative number or one past the list falls back to
    // the first filter.
    const FileFilter& filter =
        filterIndex >= 1 && filterIndex <= static_cast<int>(kSaveSpectrumFilters.size()) ? kSaveSpectrumFilters[filterIndex - 1]
                                                                                          : kSaveSpectrumFilters[0];
    SaveTarget target;
    target.commaSeparated = EqualsIgnoreCase(filter.pattern, "*.csv");
    // Skips the "*." at the front, so each filter pattern must begin with those two characters.
    const std::string wanted = std::string(filter.pattern).substr(2);  // "spec" or "csv"
    // The dot is looked for in the file name alone, so a dot in a folder's name is not taken for
    // the start of an extension.
    const std::string name = std::filesystem::u8path(chosenPath).filename().u8string();
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // A different extension is kept and the wanted one added after it: with the csv filter
    // "run.txt" becomes "run.txt.csv" and "run 1.5" becomes "run 1.5.csv", while "run.CSV" stays
    // as it is.
    target.path = EqualsIgnoreCase(extension, wanted) ? chosenPath : chosenPath + "." + wanted;
    return target;
}

bool SaveReplacesFile(const SaveTarget& target) {
    std::error_code error;
    // The overload with an error code does not throw when the query fails; it returns false, so
    // the path then counts as not existing.
    return std::filesystem::exists(std::filesystem::u8path(target.path), error);
}

std::string ReplaceFileQuestion(const SaveTarget& target) {
    return NameInLines(std::filesystem::u8path(target.path).filename().u8string()) +
           " already exists.\nDo you want to replace it?";
}

const char* SavedColumnTitle(int mode) {
    switch (mode) {
        case kAbsorbanceMode: return "Absorbance";
        case kTransmissionMode: return "Transmission(%)";
        default: return "Counts";
    }
}

std::string SavedColumnLine(int mode, char separator) {
    return std::string("Wavelength") + separator + SavedColumnTitle(mode);
}

FileStatus SaveSpectrum(const double* x, const double* y, int count, int mode, const SaveTarget& target,
                        const std::string& serial) {
    const char separator = target.commaSeparated ? ',' : '\t';
    try {
        // The serial and the column titles go into the tab-separated file only; a comma-separated
        // one is written with an empty header. Building the header lies inside the try because it
        // allocates as well.
        const std::u16string header = target.commaSeparated
                                           ? std::u16string()
                                           : BuildSpectrumFileHeader(serial, SavedColumnLine(mode, separator));
        return WriteSpectrumFile(std::filesystem::u8path(target.path), header, x, y, count, separator);
    } catch (const std::bad_alloc&) {
        // The bytes are made before the file is touched: it stays as it was.
        return FileStatus::OutOfMemory;
    }
}

std::string ClipboardText(const double* x, const double* y, int count, int mode) {
    const char* quantity = mode == kAbsorbanceMode ? "A" : mode == kTransmissionMode ? "T/%" : "I";
    std::string text = std::string("\xCE\xBB/nm\t") + quantity + "\n";
    // Missing arrays, like a count of 0, still give the title line.
    if (x == nullptr || y == nullptr) return text;
    for (int i = 0; i < count; ++i) {
        AppendFixed(text, x[i], 8, 2);
        text += '\t';
        AppendFixed(text, y[i], 8, 2);
        text += '\n';
    }
    return text;
}

GraphRange FitToDataRange(CSpectrumHandler& handler) {
    handler.ComputeRanges();
    // Intensity is drawn from zero. The other modes start at the lowest value of the data, which
    // may lie below zero.
    const double yFrom = handler.ModeType() == kIntensityMode ? 0.0 : handler.YMin();
    return {handler.XMin(), handler.XMax(), yFrom, handler.YMax() * kFitHeadroom};
}

GraphRange FullScaleRange(CSpectrumHandler& handler, int maximumIntensity) {
    handler.ComputeRanges();
    // The intensity limit is the default, so a mode other than the two below keeps it: a maximum
    // of 4000 gives 4400.
    double yTo = maximumIntensity * kFitHeadroom;
    if (handler.ModeType() == kAbsorbanceMode) yTo = kFullScaleAbsorbance;
    if (handler.ModeType() == kTransmissionMode) yTo = kFullScaleTransmission;
    return {handler.XMin(), handler.XMax(), 0.0, yTo};
}

// Cuts each limit toward zero instead of rounding down: 349.8 becomes 349 and -3.7 becomes -3.
GraphRange DisplayRangeStart(const GraphRange& graph) {
    // Adding +0.0 turns the -0 of a truncated -0.5 into 0.
    auto whole = [](double v) { return std::trunc(v) + 0.0; };
    return {whole(graph.xFrom), whole(graph.xTo), whole(graph.yFrom), whole(graph.yTo)};
}

std::string CursorText(double x, double y, double xLabelDivisor) {
    std::string text = "(";
    // The divisor scales x alone, to match the axis labels, and must not be zero: with 10, an x of
    // 5000 is shown as 500.
    AppendFixed(text, x / xLabelDivisor, 0, 1);
    text += ", ";
    AppendFixed(text, y, 0, 2);
    return text + ")";
}

}  // namespace sorvanta
