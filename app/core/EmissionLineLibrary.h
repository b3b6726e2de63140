#pragma once
// The element library "reference_line.txt": for each chemical element a name, an abbreviation
// and its emission lines (wavelength, relative intensity), which the graphs mark as spikes.
//
// The file is UTF-16 with a byte-order mark and holds blocks of the form
//     Element Name: Mercury
//     Abbreviation: Hg
//     4358.33<TAB>1000
// where each data line gives the wavelength in ångström (the library keeps nanometres) and
// the relative intensity.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileIo.h"

namespace sorvanta {

class CLanguageLoader;

constexpr const char* kLibraryFileName = "reference_line.txt";

struct _emission_line {
    double wavelength = 0.0;  // nanometres
    double intensity = 0.0;   // relative
};

struct _emission_element {
    std::string name;
    std::string abbreviation;
    double largestIntensity = 0.0;  // the largest line intensity, at least 0.0
    std::vector<_emission_line> lines;  // in file order
};

// An element as the reference-line dialog and the views list it.
struct _tagShowElement {
    std::string name;
    std::string displayName;
    std::string abbreviation;
};

// The element's name in the current language: the text of "ID_ELEMENT_" + the name in upper
// case in section IDD_DLG_REFLINE, or the name itself when there is none.
std::string ElementDisplayName(const CLanguageLoader& language, std::string_view name);

// One data line: "wavelength<TAB>intensity". False when it has no TAB; otherwise the number
// before the first TAB divided by 10.0 and the number after it (0 where there is none), both read
// as the C library's conversion reads them ("0x10" is 16, "inf" an infinity).
bool ParseLineValues(std::u16string_view line, double& wavelength, double& intensity);

// The text of a library file's bytes, after its byte-order mark (FF FE little-endian, FE FF
// big-endian), up to the first NUL unit. False when the file does not start with a mark.
bool LibraryFileText(std::string_view bytes, std::u16string& text);

class CEmissionLineLibrary {
public:
    CEmissionLineLibrary() = default;
    CEmissionLineLibrary(const CEmissionLineLibrary&) = delete;
    CEmissionLineLibrary& operator=(const CEmissionLineLibrary&) = delete;

    // Sets the library file (UTF-8): an absolute path as it is, a plain name inside the program's
    // data folder. 0 for a null name, else 1.
    int SetLibraryFile(const char* fileName);
    const std::filesystem::path& LibraryFile() const { return path; }

    // Reads and parses the library file, appending its elements to those already held.
    // OpenFailed or ReadFailed when it cannot be read; Malformed without a byte-order mark or
    // when a block is malformed (the elements before that block stay).
    FileStatus ReadLibraryFile();

    // Parses library text: 1 when every block was read (also when there is none), 0 when a
    // block lacks its name's line end, its abbreviation or its abbreviation's line end, or holds a
    // data line without a TAB. Parsing stops at the first such block. A data line with a value
    // that is not finite is left out of its element.
    int ParseLibraryText(std::u16string_view text);

    // The first element whose name and abbreviation match, both ignoring case; null when none.
    const _emission_element* FindElement(std::string_view name, std::string_view abbreviation) const;

    const std::vector<std::unique_ptr<_emission_element>>& Elements() const { return elements; }

private:
    std::filesystem::path path;
    std::vector<std::unique_ptr<_emission_element>> elements;
};

}  // namespace sorvanta
