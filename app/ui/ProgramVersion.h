#pragma once
// The product version that a program file's version resource holds.

#include <filesystem>
#include <optional>

#include "AboutText.h"

namespace sorvanta {

// The product version of the file's fixed version information; nothing when the file has no
// version resource (a Linux program file never has one).
std::optional<ProductVersion> ProductVersionOf(const std::filesystem::path& programFile);

// The running program's product version.
std::optional<ProductVersion> ProgramProductVersion();

}  // namespace sorvanta
