// Where the data files and the settings are looked for, by environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "DataPaths.h"
#include "EmissionLineLibrary.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

// The file name of this test program, as the build gives it.
constexpr const char* kThisProgram = SORVANTA_TEST_PROGRAM_NAME;

// A variable's value in UTF-8, or nothing when it is not set. Windows keeps the environment in
// wide characters: the narrow calls would pass names through the code page.
std::optional<std::string> Variable(const char* name) {
#ifdef _WIN32
    const wchar_t* value = ::_wgetenv(std::filesystem::u8path(name).wstring().c_str());
    if (value) return std::filesystem::path(value).u8string();
#else
    if (const char* value = std::getenv(name)) return std::string(value);
#endif
    return std::nullopt;
}

// Sets a variable to a UTF-8 value, or removes it (no value).
void SetVariable(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes a variable here, as Windows keeps no empty variables.
    const std::wstring text = value ? std::filesystem::u8path(*value).wstring() : std::wstring();
    ::_wputenv_s(std::filesystem::u8path(name).wstring().c_str(), text.c_str());
#else
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
#endif
}

// Sets or unsets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        if (saved.count(name) == 0) saved[name] = Variable(name);
        SetVariable(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) SetVariable(name, value);
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// Makes a folder the current one for one test and goes back afterwards.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder) : before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(before); }

private:
    std::filesystem::path before;
};

TEST(DataPaths, SettingsFolderFollowsAppDataThenXdgThenHome) {
#ifdef _WIN32
    const std::string xdg = "C:/xdg";  // absolute only with its drive
#else
    const std::string xdg = "/xdg";
#endif
    ScopedEnvironment environment;
    environment.Set("APPDATA", "/data/roaming");
    environment.Set("XDG_CONFIG_HOME", xdg.c_str());
    environment.Set("HOME", "/home/user");
    EXPECT_EQ(SettingsFolder(), "/data/roaming/Sorvanta");
    environment.Set("APPDATA", "");
    EXPECT_EQ(SettingsFolder(), xdg + "/Sorvanta");
    environment.Set("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(SettingsFolder(), "/home/user/.config/Sorvanta");
    environment.Set("APPDATA", nullptr);
    environment.Set("XDG_CONFIG_HOME", nullptr);
    environment.Set("HOME", nullptr);
    EXPECT_EQ(SettingsFolder(), "");
}

TEST(DataPaths, NamesOutsideTheSystemsCodePageSurvive) {
    ScopedEnvironment environment;
    const std::string folder = "/donn\xC3\xA9" "es/\xE8\xAF\xAD\xE8\xA8\x80";  // "/données/语言"
    environment.Set("APPDATA", folder.c_str());
    EXPECT_EQ(SettingsFolder(), std::filesystem::u8path(folder) / "Sorvanta");
    environment.Set(kDataFolderVariable, folder.c_str());
    EXPECT_EQ(LanguageFolder(), std::filesystem::u8path(folder) / "Language");
}

TEST(DataPaths, DataFolderIsTheProgramsFolderUnlessOverridden) {
    ScopedEnvironment environment;
    environment.Set(kDataFolderVariable, nullptr);
    // Started from another folder, the program still finds its own.
    testing::TestFolder elsewhere;
    ScopedCurrentFolder current(elsewhere.path());
    const std::filesystem::path programFolder = ProgramDataFolder();
    EXPECT_TRUE(std::filesystem::is_regular_file(programFolder / kThisProgram)) << programFolder;
    EXPECT_EQ(LanguageFolder(), programFolder / "Language");
    CEmissionLineLibrary library;
    library.SetLibraryFile(kLibraryFileName);
    EXPECT_EQ(library.LibraryFile(), programFolder / "reference_line.txt");

    environment.Set(kDataFolderVariable, "/opt/sorvanta/share");
    EXPECT_EQ(ProgramDataFolder(), "/opt/sorvanta/share");
    library.SetLibraryFile("lines.txt");
    EXPECT_EQ(library.LibraryFile(), "/opt/sorvanta/share/lines.txt");
}

}  // namespace
}  // namespace sorvanta
