#pragma once
// The user-interface texts in 20 languages. Each language has a UTF-16 text file of sections
// and KEY=VALUE lines; the user's choice is kept in "CurLan.cfg" in the settings folder. The
// loader holds the English file and the current language's file and answers each text request
// by section and key: current language first, then English, then the caller's default.
// Texts in memory are UTF-8.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataPaths.h"

namespace sorvanta {

// One entry of a language file.
struct _section_key_value {
    std::string section;
    std::string key;
    std::string value;
};

struct LanguageTableEntry {
    const char* code;         // file code; empty for English
    const char* displayName;  // the name the language dialog offers and "CurLan.cfg" holds
};

constexpr const char* kEnglish = "English";
constexpr const char* kCurrentLanguageFileName = "CurLan.cfg";

// The 20 languages, in the order the loader builds its file map.
extern const std::array<LanguageTableEntry, 20> kLanguageTable;

// "LanguageRC.ini" for the empty code, else "LanguageRC_" + code + ".ini".
std::string LanguageFileName(std::string_view code);

// The text of a language file's bytes: UTF-16 little-endian after a first unit that is dropped
// whatever it holds (the byte-order mark), up to the first NUL unit.
std::u16string LanguageFileText(std::string_view bytes);

// The entries of a language file's text, in file order. Lines are trimmed; "[%NAME%]" starts the
// section NAME; any other line with '=' is an entry of the last section (the empty section
// before the first header), key and value trimmed around the first '='.
std::vector<_section_key_value> ParseLanguageText(std::u16string_view text);

using LanguageEntries = std::vector<_section_key_value>;

class CLanguageLoader {
public:
    // `settingsFolder` holds "CurLan.cfg"; with an empty path the choice of language lives in
    // memory only.
    explicit CLanguageLoader(std::filesystem::path settingsFolder = SettingsFolder());
    virtual ~CLanguageLoader() = default;

    // Start-up: stores the folder of the language files (UTF-8), builds the file map, reads the
    // current language and loads the files. A null folder does nothing.
    void SetupLanguages(const char* folder);
    // Maps each display name to its file inside the language folder, in table order.
    void BuildLanguageFileMap();
    // The current language from "CurLan.cfg"; "English" (written to a new "CurLan.cfg") when
    // there is none. Nothing while no language folder is set.
    void ReadCurrentLanguage();
    // Loads English once (also when the current language is empty or unknown, so that its texts
    // show), then the current language; the result is the current language's load result, 0
    // while the folder or the current language is empty.
    int LoadLanguages();
    // Reads the named language's file into the English or the current entries. 0, with the
    // entries unchanged, for a name outside the map or a file that cannot be read; else 1.
    int LoadLanguageFile(const std::string& displayName);
    // Makes the named language current, loads it and records it in "CurLan.cfg". 0 for a null
    // name or one outside the map (the name still becomes current). A settings file that cannot
    // be written leaves the choice for this run only.
    int SetCurrentLanguage(const char* displayName);

    // The text for (section, key): 1 with `out` holding it, or 0 with `out` = the default text.
    // A null section or key gives 0 and leaves `out` untouched.
    int LookupLanguageText(const char* section, const char* key, std::string_view defaultText, std::string& out) const;
    // The same, returning the text.
    std::string LookupLanguageText(const char* section, const char* key, std::string_view defaultText = {}) const;
    // The first entry of `list` whose section and key match exactly and whose value is not
    // empty: 1 with `out` holding its value, else 0 with `out` unchanged.
    static int FindLanguageEntry(const LanguageEntries& list, const char* section, const char* key, std::string& out);

    // The list a lookup searches first: the English entries while the current language is
    // English (in any letter case), else the current entries.
    const LanguageEntries& PrimaryEntries() const;
    const LanguageEntries& EnglishEntries() const { return englishEntries; }
    const std::string& CurrentLanguage() const { return currentLanguage; }
    const std::filesystem::path& LanguageFolderPath() const { return languageFolder; }
    // The display names of the file map, in table order.
    std::vector<std::string> LanguageNames() const;

private:
    bool CurrentIsEnglish() const;
    const std::filesystem::path* FindLanguageFile(const std::string& displayName) const;
    void SaveCurrentLanguage() const;

    int englishLoaded = 0;
    std::filesystem::path languageFolder;
    std::string currentLanguage;
    std::vector<std::pair<std::string, std::filesystem::path>> fileMap;
    LanguageEntries currentEntries;
    LanguageEntries englishEntries;
    std::filesystem::path settingsFolder;
};

}  // namespace sorvanta
