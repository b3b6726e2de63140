#pragma once
// Whole-file reads and writes in binary mode, reporting failures as a status.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "FileStatus.h"

namespace sorvanta {

// The largest file that `ReadFileBytes` reads: far above any spectrum, language or element file.
constexpr std::size_t kMaximumFileBytes = 64u << 20;

// Reads the whole file into `bytes` (emptied first). Only regular files are read (a name that
// leads to a device or a pipe gives NotRegular, without waiting on it), and only up to
// `maximumBytes` (TooLarge beyond, also for a file that grows while it is read).
FileStatus ReadFileBytes(const std::filesystem::path& path, std::string& bytes,
                         std::size_t maximumBytes = kMaximumFileBytes);

// Reads the file as ReadFileBytes does, without holding it whole: `begin` is told its size, then
// `take` is given its bytes piece by piece as they are read. A piece that `take` refuses (false)
// ends the read, with Ok. Exceptions of `begin` and `take` pass through; the file is closed.
FileStatus ReadFileInPieces(const std::filesystem::path& path, std::uint64_t maximumBytes,
                            const std::function<void(std::uint64_t size)>& begin,
                            const std::function<bool(std::string_view piece)>& take);

// The status of an open that failed with the system's error number `error`.
FileStatus OpenFailure(int error);

// Gives the file exactly `bytes`: they are written into a new file beside it, which takes the
// file's place only once every byte reached the disk. A write that fails (a full disk, a file-size
// limit) leaves the file as it was and no other file behind. A link is followed, and a file that
// is replaced keeps its permissions. A name of a device, a pipe or a folder gives NotRegular.
FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sorvanta
