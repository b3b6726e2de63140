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

// The status of a file operation that failed with the system's error number `error`: the reason
// that a person is told where the number has one (permission denied, a full disk, ...), else
// `otherwise`.
FileStatus FailureOf(int error, FileStatus otherwise);

// Reads the file as ReadFileBytes does, without holding it whole: `begin` is told its size, then
// `take` is given its bytes piece by piece as they are read. A piece that `take` refuses (false)
// ends the read, with Ok. Exceptions of `begin` and `take` pass through; the file is closed.
FileStatus ReadFileInPieces(const std::filesystem::path& path, std::uint64_t maximumBytes,
                            const std::function<void(std::uint64_t size)>& begin,
                            const std::function<bool(std::string_view piece)>& take);

// The status of an open that failed with the system's error number `error`.
FileStatus OpenFailure(int error);

// Gives the file exactly `bytes`, as writing it in place would, without its risk: the bytes are
// written into a new file beside it, which takes the file's place only once every byte reached
// the disk. A write that fails (a full disk, a file-size limit) leaves the file as it was and no
// other file behind, and its status says why.
// - A file that the user may not write in place (its permissions, Windows' read-only attribute)
//   is refused and left as it was.
// - Where no new file can be made beside it (a folder that the user may not write), or the new
//   file could not keep the file's owner and permissions, the file is written in place: room for
//   the bytes is claimed first where the system can, so that a full disk still leaves it as it was.
// - A link is followed, also to a file that does not exist yet: the file it names gets the bytes,
//   and the link stays.
// - A name of a device, a pipe or a folder gives NotRegular.
// Safe to call from several threads at once, for different files.
FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sorvanta
