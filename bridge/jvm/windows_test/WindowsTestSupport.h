#pragma once
// Helpers of the Windows start-up tests: files, the Java registry key, and child processes with an
// environment of their own and a deadline.

#include <string>
#include <utility>
#include <vector>

namespace bvx::wintest {

// A Linux path of the build tree as the Windows programs under wine see it ("Z:\...").
std::string windowsPath(const std::string& linuxPath);

// The name under which a DLL of this program's bitness exports a stdcall function that takes
// `argumentBytes` bytes of arguments: "_name@N" in a 32-bit DLL, "name" in a 64-bit one.
std::string stdcallExport(const std::string& name, int argumentBytes);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
void makeDirectories(const std::string& path);
void removeTree(const std::string& path);
void copyFile(const std::string& from, const std::string& to);

// The key under HKEY_LOCAL_MACHINE where the start-up looks for an installed Java runtime.
extern const char* const kJavaKey;
void setRegistryText(const std::string& key, const char* name, const std::string& value);
void setRegistryNumber(const std::string& key, const char* name, unsigned long value);
void removeJavaKeys();

struct ChildResult {
    bool finished = false;  // false: killed at the deadline
    unsigned long exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

// Runs this program again with `arguments`, in `directory`, with this process's environment less
// every variable named in `removed` and plus `added`; kills it after `deadlineMs`, times
// BVX_TIME_FACTOR where that is set.
ChildResult runChild(const std::string& arguments, const std::string& directory,
                     const std::vector<std::string>& removed,
                     const std::vector<std::pair<std::string, std::string>>& added, unsigned long deadlineMs);

}  // namespace bvx::wintest
