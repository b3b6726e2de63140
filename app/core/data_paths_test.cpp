// Where the data files and the settings are looked for, by environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "DataPaths.h"
#include "EmissionLineLibrary.h"

namespace sorvanta {
namespace {

// Sets or unsets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        if (saved.count(name) == 0) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
    }
    std::map<std::string, std::optional<std::string>> saved;
};

TEST(DataPaths, SettingsFolderFollowsAppDataThenXdgThenHome) {
    ScopedEnvironment environment;
    environment.Set("APPDATA", "/data/roaming");
    environment.Set("XDG_CONFIG_HOME", "/xdg");
    environment.Set("HOME", "/home/user");
    EXPECT_EQ(SettingsFolder(), "/data/roaming/Sorvanta");
    environment.Set("APPDATA", "");
    EXPECT_EQ(SettingsFolder(), "/xdg/Sorvanta");
    environment.Set("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(SettingsFolder(), "/home/user/.config/Sorvanta");
    environment.Set("APPDATA", nullptr);
    environment.Set("XDG_CONFIG_HOME", nullptr);
    environment.Set("HOME", nullptr);
    EXPECT_EQ(SettingsFolder(), "");
}

TEST(DataPaths, DataFolderIsTheProgramsFolderUnlessOverridden) {
    ScopedEnvironment environment;
    environment.Set(kDataFolderVariable, nullptr);
    const std::filesystem::path programFolder = std::filesystem::canonical("/proc/self/exe").parent_path();
    EXPECT_EQ(ProgramDataFolder(), programFolder);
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
