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
// - The new file takes the file's place only where it carries all that the file carries: owner,
//   group, permissions, ACL and extended attributes (Windows: owner, access list and attributes
//   such as hidden and system). Otherwise, and where no new file can be made beside it (a folder
//   that the user may not write), where the file has more than one name, or where its name cannot
//   be moved (a file mounted onto it), the file is written in place. Room for a longer content is
//   claimed first, so that a full disk leaves the file as it was; where no room can be claimed, the
//   longer content is not written (RoomNotClaimed). An in-place write holds the file's lock (flock,
//   LockFileEx) against other programs that take it too, and waits for theirs a few seconds at
//   most (InUse).
// - A link is followed, also to a file that does not exist yet: the file it names gets the bytes,
//   and the link stays.
// - A name of a device, a pipe or a folder gives NotRegular.
// Safe to call from several threads at once: saves of one file wait for each other, saves of
// different files do not.
FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sorvanta
