#pragma once
// The program's file machinery: whole-file reads and writes in binary mode, reporting failures as
// a status. File errors travel as a status to the caller, which decides what the user sees;
// nothing is thrown through it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sorvanta {

enum class FileStatus {
    Ok,
    OpenFailed,        // the file could not be opened or created
    PermissionDenied,  // the file's permissions do not let it be opened for reading
    ReadFailed,        // reading failed part-way, or memory for the bytes ran out
    WriteFailed,       // writing or closing failed
    Malformed,         // the bytes are not a file of the expected kind
    NotRegular,        // the name is no regular file (a device, a pipe, a folder), so it is not read
    TooLarge,          // the file is larger than any file of the application can be
    DiskFull,          // the disk (or the user's share of it) has no room for the bytes
    ReadOnly,          // the file is marked read-only (Windows' attribute)
    NameTooLong,       // the system takes no name, or no path, that long
    InUse,             // another program holds the file's lock, or keeps it to itself, longer than a save waits
    RoomNotClaimed,    // no room could be claimed for a longer content written in place: not written
    OutOfMemory,       // the process could not get the memory for the bytes to write: not written
    FolderReadOnly,    // the folder takes no new file from the user (its permissions): none was made
    DiskReadOnly,      // the disk takes no writes (mounted read-only, write-protected)
    DiskError,         // the disk (or the file system, a network's among them) failed to do what was asked
    NoAnswer,          // the file system (a network's) did not answer in time
    TooManyFilesOpen,  // the program, or the system, may open no further file: nothing was written
};

// A short English description for logs and tests.
const char* FileStatusText(FileStatus status);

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

// A write beyond the process's file-size limit (the shell's ulimit -f) ends a process that takes
// the system's default action on its signal (SIGXFSZ), with every unsaved window. A program that
// saves files calls this at its start: the signal is ignored, such a write fails, and the save
// reports it as a full disk, the file as it was. Nothing under Windows, which knows no such signal.
void LetWritesBeyondTheFileSizeLimitFail();

// Gives the file exactly `bytes`, as writing it in place would, without its risk: the bytes are
// written into a new file beside it, which takes the file's place only once every byte reached
// the disk. A write that fails (a full disk, a file-size limit) leaves the file as it was and no
// other file behind, and its status says why; so does a save killed at any moment (under Windows,
// and where the file system makes no file without a name, its scratch file may stay, named after
// the file and the program, readable by its owner alone, and the next save of that name removes
// it). The new file gets the file's permissions, owner, ACL and attributes only once it is whole:
// until then no other user may open it.
// - A file that the user may not write in place (its permissions, Windows' read-only attribute)
//   is refused and left as it was.
// - Every save of a file that exists holds the file's locks (flock and a record lock, LockFileEx)
//   while it writes the file or moves the new one over it, against other programs that take
//   either; where another program holds one, or a lease on the file that it keeps, or under
//   Windows keeps the file open without letting others write it, the save waits for it 5 s at
//   most, then leaves the file as it was (InUse).
// - The new file takes the file's place only where it carries all that the file carries: owner,
//   group, permissions, ACL, extended attributes and the flags that chattr sets (Windows: owner,
//   access list and attributes such as hidden and system). Otherwise, and where no new file can be
//   made beside it (a folder that the user may not write), where the file has more than one name,
//   or where its name cannot be moved (a file mounted onto it), the file is written in place: a
//   save killed part-way leaves it cut or mixed. Room for every new byte is secured before the
//   first is written, so that a full disk leaves the file as it was (DiskFull): on a file system
//   known to write a block where it stands, room for the whole new length, holes included, is
//   claimed (where none can be claimed, nothing is written: RoomNotClaimed, or DiskFull); on any
//   other (one that copies on write, an overlay, FUSE, one not known) and where blocks are shared
//   with a copy, the bytes are written into a scratch file on the same disk and cloned into the
//   file, or, where that cannot be done, the free room is checked against them with a margin.
// - A link is followed as the system follows it, also to a file that does not exist yet: the file it
//   names gets the bytes, and the link stays. A link that the system does not follow for the user
//   (Linux's protected_symlinks) is refused (PermissionDenied), and nothing is written.
// - A look at the name, a link or what the file carries that fails fails the save with its reason
//   (DiskError, NoAnswer, ...), the file as it was: only a name that the system says nothing has is
//   free, and a new file takes it only while it is free (else the save goes on over the file that
//   took it). Without a descriptor to open, nothing is written (TooManyFilesOpen).
// - Ok only once the file and its folder's change of names have reached the disk: a crash right
//   after it leaves the new bytes. A flush that fails fails the save.
// - A name of a device, a pipe or a folder gives NotRegular.
// Safe to call from several threads at once: saves of one file wait for each other, saves of
// different files do not.
FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sorvanta
