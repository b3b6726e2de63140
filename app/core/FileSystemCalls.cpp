#include "FileSystemCalls.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>

namespace sorvanta::files {

#ifdef _WIN32

namespace {

// The errno value of a Windows error code, for the reasons that a person is told.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    default: return EIO;
    }
}

// Every file system of Windows takes names of at most 255 UTF-16 units. A longer one is not found,
// says the system, or invalid.
bool HasOverlongName(const std::filesystem::path& path) {
    constexpr std::size_t kLongestName = 255;
    for (const std::filesystem::path& part : path) {
        if (part.native().size() > kLongestName) return true;
    }
    return false;
}

// Sets errno for a call about `path` that failed with the system's `error`.
void SetErrno(DWORD error, const std::filesystem::path& path) {
    errno = HasOverlongName(path) ? ENAMETOOLONG : ErrnoOf(error);
}

// The C runtime turns a name too long into ENOENT and a write-protected disk into EACCES; the
// system's own code, which it keeps beside errno, tells them apart.
int Refined(int result, const std::filesystem::path& path) {
    if (result < 0 && (HasOverlongName(path) || _doserrno == ERROR_FILENAME_EXCED_RANGE ||
                       _doserrno == ERROR_WRITE_PROTECT)) {
        SetErrno(_doserrno, path);
    }
    return result;
}

}  // namespace

// Binary mode: text mode would turn CR LF into LF on reading. Nothing here blocks on opening a
// pipe, and no descriptor is handed to child processes.
int OpenForReading(const std::filesystem::path& path) {
    return Refined(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT), path);
}
int OpenForWriting(const std::filesystem::path& path) {
    const int fd = ::_wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
    if (fd >= 0 || errno != EACCES) return Refined(fd, path);
    return Refined(::_wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT), path);
}
int CreateExclusive(const std::filesystem::path& path) {
    return Refined(::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE), path);
}
int InfoOf(int fd, FileInfo& info) { return ::_fstat64(fd, &info); }
bool IsRegular(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
long long ReadInto(int fd, char* buffer, std::size_t size) { return ::_read(fd, buffer, static_cast<unsigned>(size)); }
// A write that stops short with no reason from the system ran out of room: Windows' own C runtime
// says so, wine's passes on whatever reason an earlier call left (a file-size limit stops it so).
long long WriteFrom(int fd, const char* bytes, std::size_t size) {
    ::SetLastError(ERROR_SUCCESS);
    _doserrno = ERROR_SUCCESS;
    const int written = ::_write(fd, bytes, static_cast<unsigned>(size));
    if (written < 0 && _doserrno == ERROR_SUCCESS && errno != EBADF) errno = ENOSPC;
    return written;
}
bool FlushToDisk(int fd) { return ::_commit(fd) == 0; }
bool CloseDescriptor(int fd) { return ::_close(fd) == 0; }
bool Resize(int fd, long long size) {
    const errno_t error = ::_chsize_s(fd, size);
    if (error != 0) errno = error;
    return error == 0;
}
// Windows gives a file its room when its size is set.
bool ReserveRoom(int fd, long long size) { return Resize(fd, size); }
Locking TryLock(int fd) {
    OVERLAPPED whole{};
    if (::LockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                     0, MAXDWORD, MAXDWORD, &whole)) {
        return Locking::Held;
    }
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? Locking::HeldByAnother : Locking::NotOffered;
}
// Unlocked before the close: the system frees the locks of a closed file only some time later.
void Unlock(int fd) {
    OVERLAPPED whole{};
    ::UnlockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), 0, MAXDWORD, MAXDWORD, &whole);
}
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    SetErrno(::GetLastError(), to);
    return false;
}
void RemoveFile(const std::filesystem::path& path) { ::_wunlink(path.c_str()); }
bool NamesFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}
bool HasReadOnlyAttribute(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

#else

// Opened without blocking, so that a pipe without a writer cannot hang the open.
int OpenForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int OpenForWriting(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}
int CreateExclusive(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
int InfoOf(int fd, FileInfo& info) { return ::fstat(fd, &info); }
bool IsRegular(const FileInfo& info) { return S_ISREG(info.st_mode); }
long long ReadInto(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long long WriteFrom(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }
bool FlushToDisk(int fd) { return ::fsync(fd) == 0; }
bool CloseDescriptor(int fd) { return ::close(fd) == 0; }
bool Resize(int fd, long long size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }
bool ReserveRoom(int fd, long long size) {
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (error != 0) errno = error;
    return error == 0;
}
Locking TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Locking::Held;
        if (errno == EWOULDBLOCK) return Locking::HeldByAnother;
        if (errno != EINTR) return Locking::NotOffered;
    }
}
void Unlock(int fd) { ::flock(fd, LOCK_UN); }
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
void RemoveFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }
bool NamesFolder(const std::filesystem::path&) { return false; }
bool HasReadOnlyAttribute(const std::filesystem::path&) { return false; }

#endif

}  // namespace sorvanta::files
