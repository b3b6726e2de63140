#pragma once
// The few descriptor calls that differ between Linux and Windows, for the file reads and writes of
// the program (FileSystemCallsLinux.cpp, FileSystemCallsWindows.cpp). Paths go to the system in its
// own form (wide characters on Windows), so that no name is narrowed to a code page on the way. A
// call that fails leaves its reason in errno, as a Linux call does, also where Windows gives a
// reason of its own: a file that another program keeps to itself (a sharing or lock violation)
// gives ETXTBSY, "in use".

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace sorvanta::files {

#ifdef _WIN32
using FileInfo = struct _stat64;
#else
using FileInfo = struct stat;
#endif

// Opens for reading without blocking on a pipe that has no writer, in binary mode.
int OpenForReading(const std::filesystem::path& path);
// Opens what the name leads to only to look at it (not its bytes: no right to read or write it is
// needed), following its links as the system follows them: the system refuses a link that it
// follows for no such user, as one that another user planted in a folder that everybody may write
// (EACCES). Linux: O_PATH; Windows: a handle for the attributes, of a folder too.
int OpenToLook(const std::filesystem::path& path);
// Opens a file that exists for writing where it stands: nothing is created or cut off. For reading
// too where the user may read it: where a file system claims no room ahead, the system's fallback
// claims it by reading and writing the file. Under Windows the file may be moved over and deleted
// while it is open, so that a save can hold its lock across the move of the new file over it.
int OpenForWriting(const std::filesystem::path& path);
// Creates a new file; fails with EEXIST when the name is taken.
int CreateExclusive(const std::filesystem::path& path);
// Creates a file without a name in the folder, to be named once it is complete, so that no killed
// process leaves it behind (Linux: O_TMPFILE). Fails where the file system or the system makes
// none (EOPNOTSUPP, and always under Windows).
int CreateUnnamed(const std::filesystem::path& folder);
// Gives the unnamed file `fd` the name `path`, which must be free (EEXIST where it is taken).
bool NameUnnamed(int fd, const std::filesystem::path& path);
int InfoOf(int fd, FileInfo& info);
bool IsRegular(const FileInfo& info);
// Whether `path` still names the open file `fd`: another program's save may have moved a new file
// onto the name since it was opened.
bool NamesSameFile(int fd, const std::filesystem::path& path);
long long ReadInto(int fd, char* buffer, std::size_t size);
long long WriteFrom(int fd, const char* bytes, std::size_t size);
// Writes every byte at the descriptor's position: 0, or the errno of the write that failed.
inline int WriteEvery(int fd, std::string_view bytes) {
    constexpr std::size_t kLargestWrite = 1u << 30;
    while (!bytes.empty()) {
        const long long written = WriteFrom(fd, bytes.data(), std::min(bytes.size(), kLargestWrite));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}
bool FlushToDisk(int fd);
bool CloseDescriptor(int fd);
// Gives the file `size` bytes, cutting it or adding zeros at its end.
bool Resize(int fd, long long size);
// Claims room on the disk for every block of the file's first `size` bytes, its holes included, and
// grows it to that size where it is shorter (it never cuts it), without changing a byte, so that
// writing them cannot run out of room part-way. False where the claim failed: a full disk, or
// (rarely) a file system where even the fallback of writing zeros cannot claim it.
bool ReserveRoom(int fd, long long size);

// The whole file's locks against other programs that lock it too while they write it, taken
// without waiting: under Linux flock and an open-file-description write lock (which also meets
// another program's fcntl or lockf record lock), under Windows LockFileEx.
enum class Locking { Held, HeldByAnother, NotOffered };
Locking TryLock(int fd);
void Unlock(int fd);

// Where overwriting a file's bytes may take new room on the disk for every block written: any file
// system but the few known to write a block where it stands (ext2/3/4, xfs, tmpfs, FAT, exFAT), so
// one that copies on write (btrfs, bcachefs, ZFS), one stacked on another (overlay, FUSE) and one
// unknown, and a file whose blocks are shared with another file (a copy made by reflink, a
// snapshot). Never under Windows.
bool CopiesOnWrite(int fd);
// Makes `length` bytes of `from` from `fromOffset` on (0: up to its end) the bytes of `to` at
// `toOffset`, sharing the blocks that hold them instead of copying them, so that it takes no room
// for them (Linux: FICLONERANGE). The system refuses offsets and lengths that are not whole blocks
// of the file system, but for a range that ends where `from` ends. False (EOPNOTSUPP under Windows)
// where it refused or failed.
bool CloneRange(int to, int from, long long fromOffset, long long length, long long toOffset);
// The size of the blocks that CloneRange takes (0 where it is not known).
long long BlockSize(int fd);
// The room left on the file's disk for the user, in bytes (-1 where it is not known).
long long FreeRoom(int fd);

// Whether the system moves a file over one that is open wherever it moves files (Linux); under
// Windows only some file systems do.
#ifdef _WIN32
constexpr bool kMovesOverOpenFiles = false;
#else
constexpr bool kMovesOverOpenFiles = true;
#endif
// Whether a file may have holes, blocks that take room only once written, which a save in place
// must claim room for as for growth (Linux); the files that the program writes under Windows have
// none, and its ReserveRoom claims room by growing the file alone.
#ifdef _WIN32
constexpr bool kFilesHaveHoles = false;
#else
constexpr bool kFilesHaveHoles = true;
#endif
// Moves `from` over `to` in one step, also where `to` is open; under Windows only where the system
// and the file system move by the POSIX rules, else it fails as "in use" (ETXTBSY) while `to` is
// open, by this process too.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Gives `from` the name `to` only where no file has it (EEXIST where one has), so that a save that
// found the name free never takes the place of a file made meanwhile. Where the file system moves
// nothing so (a FUSE file system of an older protocol), `from` is given `to` as a second name, then
// loses its own; where it makes no second name either, an empty file of its own claims `to` first (a
// kill between leaves it empty). Under Windows the move reaches the disk before it returns.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The folder of a file whose names a save is about to change, held from before the change, so that
// the change can be handed to the disk once made (a new name, or a file moved over another, reaches
// the disk with its folder's records, not with the file's bytes), also where no descriptor is left
// by then. Under Windows the moves themselves write through, and nothing is held.
class FolderOnDisk {
public:
    explicit FolderOnDisk(const std::filesystem::path& folder);
    ~FolderOnDisk();
    FolderOnDisk(const FolderOnDisk&) = delete;
    FolderOnDisk& operator=(const FolderOnDisk&) = delete;

    // Hands the folder's changes to the disk. Where it could not be opened (the user may write it but
    // not read it), `fileInIt`, a file open in it, stands for it: its whole file system is handed over.
    // False, with errno, where the disk failed.
    bool Flush(int fileInIt) const;

private:
    int fd = -1;
};
void RemoveFile(const std::filesystem::path& path);
// Whether the name is a folder: Windows opens no folder as a file, Linux tells it apart once
// opened (false there).
bool NamesFolder(const std::filesystem::path& path);
// Windows' read-only attribute (Linux has none: its permissions refuse the open instead).
bool HasReadOnlyAttribute(const std::filesystem::path& path);
#ifdef _WIN32
// The errno value of the system's last error, for the reasons that a person is told.
int ErrnoOfLastError();
#endif
// The longest name that the folder takes, in the units of its path's string.
std::size_t LongestName(const std::filesystem::path& folder);
// The longest path that the system takes for a file whose path is `longestTaken` long already.
std::size_t LongestPath(std::size_t longestTaken);

// Closes the descriptor when its owner ends, whichever way.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) CloseDescriptor(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }
    // Takes `other` over, closing the one it had.
    void Adopt(int other) {
        if (fd >= 0) CloseDescriptor(fd);
        fd = other;
    }
    // Closes it now, for a caller that must know whether the close succeeded (true when there was
    // nothing to close).
    bool Close() {
        const int closing = fd;
        fd = -1;
        return closing < 0 || CloseDescriptor(closing);
    }

private:
    int fd;
};

}  // namespace sorvanta::files
