/*
 * Loads interface texts from per-language files into two lists, one for English and one for the
 * current language, and answers lookups by section and key. SetupLanguages must run first: it
 * stores the folder, builds the name-to-file map, reads the saved choice and loads both lists.
 * SetCurrentLanguage later changes the choice through the same map and saves it. Lookups read only
 * the lists in memory. An entry with an empty value counts as missing, so the search moves on to
 * English and then to the caller's default.
 */
#include "LanguageLoader.h"

#include <system_error>

#include "FileIo.h"
#include "TextCodec.h"

namespace sorvanta {

// The codes are parts of file names and not all ISO 639-1 codes ("du" for Dutch, "cz" for Czech),
// so changing one changes which file is opened. The display names are compared with the name saved
// in "CurLan.cfg", so renaming one makes an earlier saved choice match nothing.
const std::array<LanguageTableEntry, 20> kLanguageTable = {{
    {"", "English"},     {"fr", "French"},    {"es", "Spanish"},   {"it", "Italian"},
    {"de", "German"},    {"ru", "Russian"},   {"du", "Dutch"},     {"pt", "Portuguese"},
    {"pl", "Polish"},    {"cz", "Czech"},     {"gr", "Greek"},     {"fi", "Finnish"},
    {"se", "Swedish"},   {"dk", "Danish"},    {"ro", "Romanian"},  {"zh", "Chinese"},
    {"vi", "Vietnamese"}, {"lt", "Lithuanian"}, {"lv", "Latvian"}, {"ar", "Arabic"},
}};

std::string LanguageFileName(std::string_view code) {
    if (code.empty()) {
        return "LanguageRC.ini";
    }
    return "LanguageRC_" + std::string(code) + ".ini";
}

std::u16string LanguageFileText(std::string_view bytes) {
    const std::u16string units = DecodeUtf16LE(bytes);
    // The empty case is split off because substr(1) on an empty view throws. Units FEFF, 'A', 'B',
    // 0, 'C' give "AB": the first is dropped, then the text ends at the NUL.
    const std::u16string_view text = units.empty() ? std::u16string_view() : std::u16string_view(units).substr(1);
    return std::u16string(UpToFirstNul(text));
}

std::vector<_section_key_value> ParseLanguageText(std::u16string_view text) {
    std::vector<_section_key_value> entries;
    std::string section;
    std::u16string_view rest = Trim(text);
    std::u16string_view line;
    while (TakeTrimmedLine(rest, line)) {
        if (line.empty()) {
            continue;
        }
        // Headers are tested before '=', so a header containing '=' never becomes an entry. Only
        // the opening "[%" is checked: "[%MENU%]" has 8 units and yields the 4 from index 2,
        // "MENU".
        if (line.substr(0, 2) == u"[%") {
            // The name is the line without its first two and last two characters; a line too
            // short for both gives the empty section.
            section = line.size() > 4 ? Utf16ToUtf8(Trim(line.substr(2, line.size() - 4))) : std::string();
            continue;
        }
        // The first '=' splits the line, so a value may contain more of them: "Hint = a=b" gives
        // key "Hint" and value "a=b". A line without '=' is skipped.
        const std::size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos) {
            continue;
        }
        entries.push_back({section, Utf16ToUtf8(Trim(line.substr(0, equals))), Utf16ToUtf8(Trim(line.substr(equals + 1)))});
    }
    return entries;
}

// Inside the initializer's parentheses the name means the parameter, which is moved into the
// member of the same name. No language file is read until SetupLanguages.
CLanguageLoader::CLanguageLoader(std::filesystem::path settingsFolder) : settingsFolder(std::move(settingsFolder)) {}

void CLanguageLoader::SetupLanguages(const char* folder) {
    if (folder == nullptr) {
        return;
    }
    languageFolder = std::filesystem::u8path(folder);
    // The order matters: the map is built from the folder just stored, and LoadLanguages needs
    // both the map and the current name that ReadCurrentLanguage sets.
    BuildLanguageFileMap();
    ReadCurrentLanguage();
    LoadLanguages();
}

void CLanguageLoader::BuildLanguageFileMap() {
    fileMap.clear();
    for (const LanguageTableEntry& entry : kLanguageTable) {
        fileMap.emplace_back(entry.displayName, languageFolder / LanguageFileName(entry.code));
    }
}

void CLanguageLoader::ReadCurrentLanguage() {
    if (languageFolder.empty()) {
        return;
    }
    // English is set before any file access, so each path below that reads no name leaves a usable
    // language.
    currentLanguage = kEnglish;
    if (settingsFolder.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(settingsFolder, ignored);
    const std::filesystem::path file = settingsFolder / kCurrentLanguageFileName;
    std::string bytes;
    switch (ReadFileBytes(file, bytes)) {
    case FileStatus::Ok:
        // The whole content, untrimmed: a name with a line end after it matches no language.
        currentLanguage = Utf16ToUtf8(UpToFirstNul(DecodeUtf16LE(bytes)));
        break;
    case FileStatus::OpenFailed:
        // An open can also fail on a file that exists, for example a locked one. The default is
        // written only when no file is found, so an existing choice is not overwritten.
        if (!std::filesystem::exists(file, ignored)) {
            SaveCurrentLanguage();
        }
        break;
    default:
        break;  // unreadable: English for this run, and the file is left as it is
    }
}

int CLanguageLoader::LoadLanguages() {
    if (languageFolder.empty()) {
        return 0;
    }
    // English comes first and always: a current name that matches no language (an empty
    // "CurLan.cfg" left by an interrupted write, a name with a line end) falls back to it.
    if (englishLoaded == 0) {
        LoadLanguageFile(kEnglish);
        englishLoaded = 1;
    }
    if (currentLanguage.empty()) {
        return 0;
    }
    return LoadLanguageFile(currentLanguage);
}

int CLanguageLoader::LoadLanguageFile(const std::string& displayName) {
    const std::filesystem::path* file = FindLanguageFile(displayName);
    if (file == nullptr) {
        return 0;
    }
    std::string bytes;
    if (ReadFileBytes(*file, bytes) != FileStatus::Ok) {
        return 0;
    }
    // The target is picked only after the read succeeded, so a failed read keeps the old list. A
    // successful one replaces the whole list; nothing is merged.
    LanguageEntries& target = EqualsIgnoreCase(displayName, kEnglish) ? englishEntries : currentEntries;
    target = ParseLanguageText(LanguageFileText(bytes));
    return 1;
}

int CLanguageLoader::SetCurrentLanguage(const char* displayName) {
    if (displayName == nullptr) {
        return 0;
    }
    // The name is stored before it is looked up, so it stays current even when the map lacks it.
    // In that case nothing is loaded or saved.
    currentLanguage = displayName;
    if (FindLanguageFile(currentLanguage) == nullptr) {
        return 0;
    }
    LoadLanguages();
    if (!settingsFolder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(settingsFolder, ignored);
        SaveCurrentLanguage();
    }
    return 1;
}

int CLanguageLoader::LookupLanguageText(const char* section, const char* key, std::string_view defaultText,
                                        std::string& out) const {
    if (section == nullptr || key == nullptr) {
        return 0;
    }
    // With English current, the primary list already is the English one, so the second search is
    // skipped. Otherwise a key that is absent or has an empty value in the current language is
    // looked up in English.
    if (FindLanguageEntry(PrimaryEntries(), section, key, out) ||
        (!CurrentIsEnglish() && FindLanguageEntry(englishEntries, section, key, out))) {
        return 1;
    }
    out = defaultText;
    return 0;
}

std::string CLanguageLoader::LookupLanguageText(const char* section, const char* key,
                                                std::string_view defaultText) const {
    // Preset with the default because the other overload leaves its output untouched for a null
    // section or key.
    std::string text(defaultText);
    LookupLanguageText(section, key, defaultText, text);
    return text;
}

int CLanguageLoader::FindLanguageEntry(const LanguageEntries& list, const char* section, const char* key,
                                       std::string& out) {
    if (section == nullptr || key == nullptr) {
        return 0;
    }
    // A linear scan in file order: among duplicates the first with a non-empty value wins, so
    // "Open=" followed by "Open=Ouvrir" in the same section gives "Ouvrir".
    for (const _section_key_value& entry : list) {
        if (entry.section == section && entry.key == key && !entry.value.empty()) {
            out = entry.value;
            return 1;
        }
    }
    return 0;
}

const LanguageEntries& CLanguageLoader::PrimaryEntries() const {
    return CurrentIsEnglish() ? englishEntries : currentEntries;
}

std::vector<std::string> CLanguageLoader::LanguageNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fileMap) {
        names.push_back(entry.first);
    }
    return names;
}

// Letter case is ignored here but not in FindLanguageFile: a saved "english" matches no file, yet
// lookups still use the English list.
bool CLanguageLoader::CurrentIsEnglish() const {
    return EqualsIgnoreCase(currentLanguage, kEnglish);
}

// The pointer refers into fileMap and is valid only until BuildLanguageFileMap clears it.
const std::filesystem::path* CLanguageLoader::FindLanguageFile(const std::string& displayName) const {
    for (const auto& entry : fileMap) {
        if (entry.first == displayName) {
            return &entry.second;
        }
    }
    return nullptr;
}

// ReadCurrentLanguage takes the whole content as the name and, unlike LanguageFileText, drops no
// first unit, so anything added around the name here would stop it matching.
void CLanguageLoader::SaveCurrentLanguage() const {
    // UTF-16 little-endian, without byte-order mark, terminator or line end.
    WriteFileBytes(settingsFolder / kCurrentLanguageFileName, EncodeUtf16LE(Utf8ToUtf16(currentLanguage)));
}

}  // namespace sorvanta
