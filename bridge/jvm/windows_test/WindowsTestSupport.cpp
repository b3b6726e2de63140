/*
 * Backs the start-up tests with path and file helpers, registry writes under HKEY_LOCAL_MACHINE,
 * and a runner for child processes. The runner draws on the private helpers: it opens inheritable
 * files for the child's standard handles, builds its environment block, starts this same
 * executable and waits up to a scaled deadline. The child's output travels through files in its
 * working directory, so that directory must exist first, and the text is read back after the child
 * has ended.
 */
#include "WindowsTestSupport.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bvx::wintest {

const char* const kJavaKey = "Software\\JavaSoft\\Java Runtime Environment";

// "/tmp/a" becomes "Z:\tmp\a"; the path must be absolute, or "Z:" would make it relative to that
// drive's current directory.
std::string windowsPath(const std::string& linuxPath) {
    std::string path = "Z:" + linuxPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string stdcallExport(const std::string& name, int argumentBytes) {
#if defined(_WIN64)
    (void)argumentBytes;
    return name;
#else
    return "_" + name + "@" + std::to_string(argumentBytes);
#endif
}

std::string readFile(const std::string& path) {
    // Binary mode keeps CR LF pairs as they are, which tests of exact text rely on. A file that
    // cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void makeDirectories(const std::string& path) { std::filesystem::create_directories(path); }

void removeTree(const std::string& path) {
    // The error code overload does not throw, so a tree that is not there yet is no failure.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void copyFile(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

namespace {

// Creates the key if it is missing, parents included. If the key cannot be opened the value stays
// unset and the caller is not told.
void setRegistryValue(const std::string& key, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY opened;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(opened);
}

void closeHandle(HANDLE handle) {
    // CreateFileA reports failure as INVALID_HANDLE_VALUE and not as null, so both are skipped.
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
}

HANDLE inheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    // TRUE marks the handle as inheritable; without it the child could not use the handle passed
    // in its STARTUPINFO.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The search starts at index 1 because Windows keeps entries such as "=C:=C:\dir", whose name
// "=C:" itself begins with an equals sign.
std::string variableName(const std::string& entry) { return entry.substr(0, entry.find('=', 1)); }

std::string environmentBlock(const std::vector<std::string>& removed,
                             const std::vector<std::pair<std::string, std::string>>& added) {
    std::string block;
    char* strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
        std::string name = variableName(entry);
        // A variable in `added` is dropped from the inherited ones too, so the block does not hold
        // it twice. Names compare without case, as Windows does: "Path" matches "PATH".
        bool drop = std::any_of(removed.begin(), removed.end(),
                                [&](const std::string& r) { return _stricmp(r.c_str(), name.c_str()) == 0; }) ||
                    std::any_of(added.begin(), added.end(),
                                [&](const auto& a) { return _stricmp(a.first.c_str(), name.c_str()) == 0; });
        if (!drop) block.append(entry).push_back('\0');
    }
    FreeEnvironmentStringsA(strings);
    for (const auto& [name, value] : added) block.append(name + "=" + value).push_back('\0');
    // Each entry ends in a NUL, and one more NUL ends the whole block.
    block.push_back('\0');
    return block;
}

// A slower machine (32-bit wine under emulation) names in BVX_TIME_FACTOR how many times slower
// it is: there a child took 40 to 60 s of a deadline of 60 s beside busy loops.
unsigned long onThisMachine(unsigned long deadlineMs) {
    const char* factor = std::getenv("BVX_TIME_FACTOR");
    // An unset factor counts as 1, and text that is no number parses as 0, which the maximum lifts
    // to 1. A factor of 3 turns 60000 ms into 180000 ms.
    const unsigned long times = factor != nullptr ? std::strtoul(factor, nullptr, 10) : 1;
    return deadlineMs * std::max(times, 1ul);
}

}  // namespace

void setRegistryText(const std::string& key, const char* name, const std::string& value) {
    // The size of a REG_SZ value counts its closing NUL, hence the 1.
    setRegistryValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void setRegistryNumber(const std::string& key, const char* name, unsigned long value) {
    DWORD number = value;
    setRegistryValue(key, name, REG_DWORD, &number, sizeof number);
}

// Deletes the whole JavaSoft tree, so also keys that the tests did not write.
void removeJavaKeys() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\JavaSoft"); }

ChildResult runChild(const std::string& arguments, const std::string& directory,
                     const std::vector<std::string>& removed,
                     const std::vector<std::pair<std::string, std::string>>& added, unsigned long deadlineMs) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string outPath = directory + "\\child.stdout";
    std::string errPath = directory + "\\child.stderr";
    HANDLE out = inheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = inheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    // The NUL device gives the child an immediate end of file on standard input.
    HANDLE in = inheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // The quotes keep a program path with spaces together as the first argument, since no separate
    // application name is passed.
    std::string commandLine = "\"" + std::string(program) + "\" " + arguments;
    std::string environment = environmentBlock(removed, added);

    ChildResult result;
    // TRUE lets the child inherit the three handles. If the child cannot be started, `finished`
    // stays false, the exit code stays 0 and both output files are empty.
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                       directory.c_str(), &startup, &process)) {
        result.finished = WaitForSingleObject(process.hProcess, onThisMachine(deadlineMs)) == WAIT_OBJECT_0;
        if (!result.finished) {
            TerminateProcess(process.hProcess, 99);
            // TerminateProcess returns before the process is gone; this wait makes the exit code
            // final and the output files complete before they are read.
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.exitCode = code;
        closeHandle(process.hProcess);
        closeHandle(process.hThread);
    }
    closeHandle(out);
    closeHandle(err);
    closeHandle(in);
    result.standardOutput = readFile(outPath);
    result.standardError = readFile(errPath);
    return result;
}

}  // namespace bvx::wintest
