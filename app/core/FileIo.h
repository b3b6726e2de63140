#pragma once
// Whole-file reads and writes in binary mode, reporting failures as a status.

#include <filesystem>
#include <string>
#include <string_view>

#include "FileStatus.h"

namespace sorvanta {

// Reads the whole file into `bytes` (emptied first).
FileStatus ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

// Creates or truncates the file and writes `bytes` into it.
FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sorvanta
