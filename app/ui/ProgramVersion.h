#pragma once
// The program's product version: on Windows what the program file's version resource holds, which
// the build makes from the program's version (ProgramVersionNumbers.h); where the program file
// holds none (on Linux, or a Windows program built without one), that version itself.

#include <filesystem>
#include <optional>

#include "AboutText.h"

namespace sorvanta {

// The product version of the file's fixed version information; nothing when the file has no
// version resource (a Linux program file never has one).
std::optional<ProductVersion> ProductVersionOf(const std::filesystem::path& programFile);

// The product version that the program in this file shows: its version resource's, else the
// program's own version.
ProductVersion ShownProductVersion(const std::filesystem::path& programFile);

// The running program's product version.
ProductVersion ProgramProductVersion();

}  // namespace sorvanta
