#pragma once
// The program's product version: on Windows what the program file's version resource holds, which
// the build makes from the program's version (ProgramVersionNumbers.h); elsewhere, where program
// files hold no version resource, that version itself.

#include <filesystem>
#include <optional>

#include "AboutText.h"

namespace sorvanta {

// The product version of the file's fixed version information; nothing when the file has no
// version resource (a Linux program file never has one).
std::optional<ProductVersion> ProductVersionOf(const std::filesystem::path& programFile);

// The running program's product version; nothing when a Windows program file lost its resource.
std::optional<ProductVersion> ProgramProductVersion();

}  // namespace sorvanta
