#pragma once
// The save of FileIo.h's WriteFileBytes with the longest wait for another program's lock given:
// for tests, which show that the program's own saves of a file never count as another program's.

#include <chrono>
#include <filesystem>
#include <string_view>

#include "FileIo.h"

namespace sorvanta::files {

FileStatus WriteFileBytesWaitingAtMost(const std::filesystem::path& path, std::string_view bytes,
                                       std::chrono::milliseconds longestWait);

}  // namespace sorvanta::files
