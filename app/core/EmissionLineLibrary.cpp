/*
 * Turns the bytes of a library file into elements held in memory, to be looked up by name and
 * abbreviation. ReadLibraryFile loads the file whose path SetLibraryFile stored, so the path has
 * to be set first. LibraryFileText decodes the bytes, ParseLibraryText cuts the text at each
 * element label, and ParseBlock builds one element from each piece, with ParseLineValues for its
 * data lines. Elements stay until the library is destroyed, so reading a file twice holds them
 * twice.
 */
#include "EmissionLineLibrary.h"

#include <algorithm>
#include <cmath>

#include "DataPaths.h"
#include "FileIo.h"
#include "LanguageLoader.h"
#include "NumberText.h"
#include "TextCodec.h"

namespace sorvanta {

namespace {

constexpr std::u16string_view kElementLabel = u"Element Name:";
constexpr std::u16string_view kAbbreviationLabel = u"Abbreviation:";

// One element block, from its "Element Name:" up to the next block; null when malformed.
std::unique_ptr<_emission_element> ParseBlock(std::u16string_view block) {
    block = Trim(block);
    const std::size_t nameEnd = block.find(u'\n');
    if (nameEnd == std::u16string_view::npos) {
        return nullptr;
    }
    // The search starts at the name's line end, so a label on the name line itself is not found,
    // and text between the two lines is passed over.
    const std::size_t abbreviation = block.find(kAbbreviationLabel, nameEnd);
    if (abbreviation == std::u16string_view::npos) {
        return nullptr;
    }
    const std::size_t abbreviationStart = abbreviation + kAbbreviationLabel.size();
    const std::size_t abbreviationEnd = block.find(u'\n', abbreviationStart);
    if (abbreviationEnd == std::u16string_view::npos) {
        return nullptr;
    }
    auto element = std::make_unique<_emission_element>();
    std::u16string_view data = block.substr(abbreviationEnd + 1);
    std::u16string_view line;
    while (TakeTrimmedLine(data, line)) {
        if (line.empty()) {
            continue;
        }
        _emission_line parsed;
        if (!ParseLineValues(line, parsed.wavelength, parsed.intensity)) {
            return nullptr;
        }
        // An infinity or not-a-number marks no place on the graph, and as the largest intensity
        // would flatten every other line of the element: such a line is left out.
        if (!std::isfinite(parsed.wavelength) || !std::isfinite(parsed.intensity)) {
            continue;
        }
        element->lines.push_back(parsed);
        // The maximum starts from 0.0: intensities 200, 1000 and 50 give 1000, while negative ones
        // alone leave 0.0.
        element->largestIntensity = std::max(element->largestIntensity, parsed.intensity);
    }
    // ParseLibraryText cuts each block at its label, so the name begins right after it: in
    // "Element Name: Mercury" the 13 label characters are skipped and " Mercury" is trimmed.
    const std::size_t nameStart = kElementLabel.size();
    element->name = Utf16ToUtf8(Trim(block.substr(nameStart, nameEnd - nameStart)));
    element->abbreviation = Utf16ToUtf8(Trim(block.substr(abbreviationStart, abbreviationEnd - abbreviationStart)));
    return element;
}

}  // namespace

std::string ElementDisplayName(const CLanguageLoader& language, std::string_view name) {
    // The name "Mercury" looks up "ID_ELEMENT_MERCURY".
    const std::string key = "ID_ELEMENT_" + ToUpperAscii(name);
    const std::string text = language.LookupLanguageText("IDD_DLG_REFLINE", key.c_str());
    return text.empty() ? std::string(name) : text;
}

bool ParseLineValues(std::u16string_view line, double& wavelength, double& intensity) {
    const std::size_t tab = line.find(u'\t');
    if (tab == std::u16string_view::npos) {
        return false;
    }
    // Ten ångström make one nanometre: 4358.33 becomes 435.833.
    wavelength = ParseLeadingCNumber(line.substr(0, tab)) / 10.0;
    intensity = ParseLeadingCNumber(line.substr(tab + 1));
    return true;
}

bool LibraryFileText(std::string_view bytes, std::u16string& text) {
    text.clear();
    if (bytes.size() < 2) {
        return false;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    std::u16string units;
    if (first == 0xFF && second == 0xFE) {
        units = DecodeUtf16LE(bytes.substr(2));
    } else if (first == 0xFE && second == 0xFF) {
        units = DecodeUtf16BE(bytes.substr(2));
    } else {
        return false;
    }
    text = UpToFirstNul(units);
    return true;
}

int CEmissionLineLibrary::SetLibraryFile(const char* fileName) {
    if (fileName == nullptr) {
        return 0;
    }
    // The name is decoded as UTF-8 explicitly, since a plain char path would be read in the code
    // page on Windows. The data folder is looked up now, not at the read.
    const std::filesystem::path name = std::filesystem::u8path(fileName);
    path = name.is_absolute() ? name : ProgramDataFolder() / name;
    return 1;
}

FileStatus CEmissionLineLibrary::ReadLibraryFile() {
    std::string bytes;
    const FileStatus status = ReadFileBytes(path, bytes);
    if (status != FileStatus::Ok) {
        return status;
    }
    std::u16string text;
    if (!LibraryFileText(bytes, text)) {
        return FileStatus::Malformed;
    }
    return ParseLibraryText(text) ? FileStatus::Ok : FileStatus::Malformed;
}

int CEmissionLineLibrary::ParseLibraryText(std::u16string_view text) {
    text = Trim(text);
    std::size_t start = text.find(kElementLabel);
    while (start != std::u16string_view::npos) {
        // Searching behind the current label keeps it from being found again. After the last label
        // the block runs to the end of the text, and `start` becomes npos, which ends the loop.
        const std::size_t next = text.find(kElementLabel, start + kElementLabel.size());
        const std::u16string_view block =
            text.substr(start, next == std::u16string_view::npos ? std::u16string_view::npos : next - start);
        std::unique_ptr<_emission_element> element = ParseBlock(block);
        if (!element) {
            return 0;
        }
        elements.push_back(std::move(element));
        start = next;
    }
    return 1;
}

const _emission_element* CEmissionLineLibrary::FindElement(std::string_view name, std::string_view abbreviation) const {
    // Searched in the order of reading, so the first of two equal entries wins. The returned
    // pointer survives later reads: a growing vector moves the owning pointers, not the elements.
    for (const auto& element : elements) {
        if (EqualsIgnoreCase(element->name, name) && EqualsIgnoreCase(element->abbreviation, abbreviation)) {
            return element.get();
        }
    }
    return nullptr;
}

}  // namespace sorvanta
