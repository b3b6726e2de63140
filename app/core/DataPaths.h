#pragma once
// Where the program finds its data and keeps the user's settings.

#include <filesystem>

namespace sorvanta {

// Environment variable that names the data folder instead of the program's own folder (tests,
// packaging).
constexpr const char* kDataFolderVariable = "SORVANTA_DATA_DIR";

// The running program's file; empty when the system does not tell.
std::filesystem::path RunningProgram();

// The folder holding the language files (in its "Language" folder) and "reference_line.txt":
// $SORVANTA_DATA_DIR when set and not empty, else the folder of the running program.
std::filesystem::path ProgramDataFolder();

// The folder of the language files: "Language" inside the data folder.
std::filesystem::path LanguageFolder();

// The folder of the user's settings ("CurLan.cfg"): $APPDATA/Sorvanta when APPDATA is set and
// not empty, else $XDG_CONFIG_HOME/Sorvanta when that is an absolute path, else
// $HOME/.config/Sorvanta; empty when none of them is known.
std::filesystem::path SettingsFolder();

}  // namespace sorvanta
