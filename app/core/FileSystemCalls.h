#pragma once
// The few descriptor calls that differ between the C runtimes of Linux and Windows, for the file
// reads and writes of the core. Paths go to the system in its own form (wide characters on
// Windows), so that no name is narrowed to a code page on the way. A call that fails leaves its
// reason in errno, as a Linux call does, also where Windows gives a reason of its own.

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>

namespace sorvanta::files {

#ifdef _WIN32
using FileInfo = struct _stat64;
#else
using FileInfo = struct stat;
#endif

// Opens for reading without blocking on a pipe that has no writer, in binary mode.
int OpenForReading(const std::filesystem::path& path);
// Opens a file that exists for writing where it stands: nothing is created or cut off. For reading
// too where the user may read it: where a file system claims no room ahead, the system's fallback
// claims it by reading and writing the file.
int OpenForWriting(const std::filesystem::path& path);
// Creates a new file; fails with EEXIST when the name is taken.
int CreateExclusive(const std::filesystem::path& path);
int InfoOf(int fd, FileInfo& info);
bool IsRegular(const FileInfo& info);
long long ReadInto(int fd, char* buffer, std::size_t size);
long long WriteFrom(int fd, const char* bytes, std::size_t size);
bool FlushToDisk(int fd);
bool CloseDescriptor(int fd);
// Gives the file `size` bytes, cutting it or adding zeros at its end.
bool Resize(int fd, long long size);
// Claims room on the disk for the first `size` bytes of the file (growing it to that size), so
// that writing them cannot run out of room part-way. False where the claim failed: a full disk, or
// (rarely) a file system where even the system's fallback cannot claim it.
bool ReserveRoom(int fd, long long size);
// The whole file's lock against other programs that lock it too while they write it (flock,
// LockFileEx), taken without waiting.
enum class Locking { Held, HeldByAnother, NotOffered };
Locking TryLock(int fd);
void Unlock(int fd);
// Moves `from` over `to` in one step.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);
void RemoveFile(const std::filesystem::path& path);
// Whether the name is a folder: Windows opens no folder as a file, Linux tells it apart once
// opened (false there).
bool NamesFolder(const std::filesystem::path& path);
// Windows' read-only attribute (Linux has none: its permissions refuse the open instead).
bool HasReadOnlyAttribute(const std::filesystem::path& path);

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
