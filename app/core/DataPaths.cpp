#include "DataPaths.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace sorvanta {

namespace {

// The variable's value as a path, or empty when it is not set. Windows gives it in wide
// characters, so that no code page narrows a folder's name on the way.
std::filesystem::path EnvironmentPath(const char* name) {
#ifdef _WIN32
    const std::wstring wideName(name, name + std::strlen(name));
    const wchar_t* value = ::_wgetenv(wideName.c_str());
#else
    const char* value = std::getenv(name);
#endif
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path RunningProgram() {
#ifdef _WIN32
    // The first try fits the customary 260 characters; a longer name comes back cut short.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
#else
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
#endif
}

std::filesystem::path ProgramDataFolder() {
    const std::filesystem::path overridden = EnvironmentPath(kDataFolderVariable);
    if (!overridden.empty()) {
        return overridden;
    }
    const std::filesystem::path program = RunningProgram();
    if (program.empty()) {
        std::error_code error;
        return std::filesystem::current_path(error);
    }
    return program.parent_path();
}

std::filesystem::path LanguageFolder() {
    return ProgramDataFolder() / "Language";
}

std::filesystem::path SettingsFolder() {
    const std::filesystem::path appData = EnvironmentPath("APPDATA");
    if (!appData.empty()) {
        return appData / "Sorvanta";
    }
    const std::filesystem::path xdg = EnvironmentPath("XDG_CONFIG_HOME");
    if (xdg.is_absolute()) {
        return xdg / "Sorvanta";
    }
    const std::filesystem::path home = EnvironmentPath("HOME");
    if (!home.empty()) {
        return home / ".config" / "Sorvanta";
    }
    return {};
}

}  // namespace sorvanta
