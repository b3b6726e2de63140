#include "DataPaths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace sorvanta {

namespace {

// The variable's value, or empty when it is not set.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ProgramDataFolder() {
    const std::string overridden = Environment(kDataFolderVariable);
    if (!overridden.empty()) {
        return overridden;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
}

std::filesystem::path LanguageFolder() {
    return ProgramDataFolder() / "Language";
}

std::filesystem::path SettingsFolder() {
    const std::string appData = Environment("APPDATA");
    if (!appData.empty()) {
        return std::filesystem::path(appData) / "Sorvanta";
    }
    const std::filesystem::path xdg = Environment("XDG_CONFIG_HOME");
    if (xdg.is_absolute()) {
        return xdg / "Sorvanta";
    }
    const std::string home = Environment("HOME");
    if (!home.empty()) {
        return std::filesystem::path(home) / ".config" / "Sorvanta";
    }
    return {};
}

}  // namespace sorvanta
