// Windows start-up: the Java runtime found through BVX_HOME's private "_jvm" directory or the
// registry, PATH extended so that the operating system's library search finds "jvm.dll" (bound at
// the first call into it), the class path from BVX_HOME or from where "Varq.jar" is found, and the
// memory and debug options from the option files. No text here has a length limit.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "JvmStartup.h"

namespace bvx::startup {
namespace {

const char* const kJavaKey = "Software\\JavaSoft\\Java Runtime Environment";

std::optional<std::string> variable(const char* name) {
    DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::string value(size, '\0');
    DWORD length = GetEnvironmentVariableA(name, value.data(), size);
    if (length >= size) return std::nullopt;  // changed under us
    value.resize(length);
    return value;
}

// Sets a variable for this process's library search and its C runtime alike.
void setVariable(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.c_str());
    _putenv_s(name, value.c_str());
}

// A text value of a registry key under HKEY_LOCAL_MACHINE. False when the key cannot be opened;
// "BADREAD" when the key opens but the value cannot be read as a text.
bool registryText(const std::string& key, const char* name, std::string& out) {
    HKEY opened;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return false;
    out = "BADREAD";
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::string value(size + 1, '\0');  // room for a NUL that the stored value may lack
        DWORD read = size;
        if (RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &read) ==
            ERROR_SUCCESS) {
            out = value.c_str();  // up to the first NUL
        }
    }
    RegCloseKey(opened);
    return true;
}

std::string javaHome() {
    // A private runtime beside the installation directory wins over an installed one.
    if (auto home = variable("BVX_HOME")) {
        std::string privateRuntime = *home + "\\..\\_jvm";
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(privateRuntime.c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            return privateRuntime;
        }
    }
    std::string version;
    registryText(kJavaKey, "CurrentVersion", version);
    std::string home;
    registryText(std::string(kJavaKey) + "\\" + version, "JavaHome", home);
    return home;
}

// The directory of "Varq.jar" on the standard search path; empty when it is not found.
std::string directoryOfProcessingArchive() {
    DWORD size = SearchPathA(nullptr, "Varq.jar", nullptr, 0, nullptr, nullptr);
    if (size == 0) return {};
    std::string found(size, '\0');
    DWORD length = SearchPathA(nullptr, "Varq.jar", nullptr, size, found.data(), nullptr);
    if (length == 0 || length >= size) return {};
    found.resize(length);
    size_t cut = found.rfind('\\');
    return cut == std::string::npos ? std::string() : found.substr(0, cut);
}

// The first line of an option file, without one trailing line feed and then one trailing carriage
// return. Nothing when the file does not open; an empty text when it holds no line.
std::optional<std::string> firstLine(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    std::fclose(file);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.c_str();  // a NUL ends the text, as it ends an option
}

// GetProcAddress gives a generic function pointer; the caller names the real type.
void* invocationFunction(const char* name) {
    static HMODULE vm = nullptr;  // bound once, at the first call, and kept for the process
    if (!vm) vm = LoadLibraryA("jvm.dll");
    return vm ? reinterpret_cast<void*>(GetProcAddress(vm, name)) : nullptr;
}

bool canShowMessageBoxes() {
    USEROBJECTFLAGS flags{};
    HWINSTA station = GetProcessWindowStation();
    return station && GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
           (flags.dwFlags & WSF_VISIBLE);
}

}  // namespace

void showMessage(const char* text) {
    // No owner, the system's caption, one OK button. Where no box can be shown, the text still
    // reaches the person running the program, as a line of standard error (text mode: "\r\n").
    if (canShowMessageBoxes() && MessageBoxA(nullptr, text, nullptr, MB_OK) == IDOK) return;
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

std::string creationFailure(jint code) {
    return "Cannot create JVM. return code = " + std::to_string(static_cast<long>(code));
}

// The runtime loads jvm.dll itself, from the Java runtime that it found.
std::string noVmLibrary() { return {}; }

void prepareEnvironment() {
    std::string home = javaHome();
    // Without a Java home there is nothing to add: "\bin" alone would name the root of whatever
    // drive is current, and the library search would look for the VM there.
    if (home.empty()) return;
    // After the host's own directories, so a VM library found earlier on its PATH wins.
    std::string path = variable("PATH").value_or("");
    if (!path.empty()) path += ";";
    path += home + "\\bin;" + home + "\\bin\\client;" + home + "\\bin\\server";
    setVariable("PATH", path);
}

std::vector<std::string> vmOptions() {
    std::optional<std::string> bvxHome = variable("BVX_HOME");
    std::string home = bvxHome ? *bvxHome : directoryOfProcessingArchive();
    std::string classPath = home.empty() ? std::string() : home + "/Kalvador.jar;" + home + "/Varq.jar";

    // The option files lie in BVX_HOME, or else in the current directory.
    std::string folder = bvxHome ? *bvxHome + "\\" : std::string();
    std::string memory = "-Xmx80m";
    std::string debug = "-Xgcinc";
    if (auto line = firstLine(folder + "jvm_option.memorysize"); line && !line->empty()) memory = *line;
    auto debugLine = firstLine(folder + "jvm_option.debugmode");
    if (debugLine && !debugLine->empty()) debug = *debugLine;

    std::vector<std::string> options{"-Djava.class.path=" + classPath, "-Djava.library.path=" + home, memory};
    if (debugLine) {  // the file's presence alone turns debug mode on
        options.insert(options.end(), {debug, "-Xrunjdwp:transport=dt_socket,server=y,suspend=n,address=5858",
                                       "-Xcheck:jni", "-verbose:jni,gc"});
    }
    return options;
}

GetCreatedJavaVMs findGetCreatedJavaVMs() {
    return reinterpret_cast<GetCreatedJavaVMs>(invocationFunction("JNI_GetCreatedJavaVMs"));
}

CreateJavaVM findCreateJavaVM() {
    return reinterpret_cast<CreateJavaVM>(invocationFunction("JNI_CreateJavaVM"));
}

}  // namespace bvx::startup
