// The file calls of Windows, through its C runtime's descriptors where it has them.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FileSystemCalls.h"

namespace sorvanta::files {

namespace {

// The errno value of a Windows error code, for the reasons that a person is told.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ETXTBSY;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_SEM_TIMEOUT: return ETIMEDOUT;
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return EIO;
    default: return EINVAL;  // (a reason that a person is told none of)
    }
}

// Every file system of Windows takes names of at most 255 UTF-16 units. A longer one is not found,
// says the system, or invalid.
constexpr std::size_t kLongestName = 255;
bool HasOverlongName(const std::filesystem::path& path) {
    for (const std::filesystem::path& part : path) {
        if (part.native().size() > kLongestName) return true;
    }
    return false;
}

// Sets errno for a call about `path` that failed with the system's `error`.
void SetErrno(DWORD error, const std::filesystem::path& path) {
    errno = HasOverlongName(path) ? ENAMETOOLONG : ErrnoOf(error);
}

// The C runtime turns a name too long into ENOENT, a write-protected disk and a file that another
// program keeps to itself into EACCES; the system's own code, which it keeps beside errno, tells
// them apart.
int Refined(int result, const std::filesystem::path& path) {
    if (result < 0 && (HasOverlongName(path) || _doserrno == ERROR_FILENAME_EXCED_RANGE ||
                       _doserrno == ERROR_WRITE_PROTECT || _doserrno == ERROR_SHARING_VIOLATION ||
                       _doserrno == ERROR_LOCK_VIOLATION)) {
        SetErrno(_doserrno, path);
    }
    return result;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// The descriptor that takes over the handle that a CreateFileW about `path` gave: -1 with errno
// where the call failed or no descriptor is left.
int DescriptorOf(HANDLE file, const std::filesystem::path& path, int flags) {
    if (file == INVALID_HANDLE_VALUE) {
        SetErrno(::GetLastError(), path);
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), flags | _O_BINARY);
    if (fd < 0) ::CloseHandle(file);
    return fd;
}

// The volume and the number that tell a file apart from every other.
bool IdentityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
    return file != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file, &identity) != 0;
}

// The request of SetFileInformationByHandle that moves a file by the POSIX rules (FileRenameInfoEx),
// which the C runtime's headers declare only for newer Windows: flags, then the new name.
constexpr auto kRenameWithFlags = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kReplaceIfExists = 0x1, kPosixRules = 0x2;
struct RenameRequest {
    DWORD flags;
    HANDLE rootDirectory;
    DWORD nameBytes;
    WCHAR name[1];
};

// Moves `from` over `to` by the POSIX rules, which also replace a file that is open (Windows 10
// since 2018, on NTFS), and hands the move to the disk, as a move that writes through does: false
// where the system or the file system knows no such move.
bool MoveOverOpenFile(const std::filesystem::path& from, const std::filesystem::path& to, DWORD& error) {
    const HANDLE file = ::CreateFileW(from.c_str(), DELETE | SYNCHRONIZE | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // (A file that its access list lets nobody write cannot be handed to the disk by its handle:
        // it is moved by the call that writes through.)
        error = ::GetLastError() == ERROR_ACCESS_DENIED ? ERROR_NOT_SUPPORTED : ::GetLastError();
        return false;
    }
    const std::wstring& name = to.native();
    std::vector<unsigned char> bytes(offsetof(RenameRequest, name) + (name.size() + 1) * sizeof(wchar_t));
    auto* request = reinterpret_cast<RenameRequest*>(bytes.data());
    request->flags = kReplaceIfExists | kPosixRules;
    request->nameBytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(request->name, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    const auto requestBytes = static_cast<DWORD>(bytes.size());
    const bool moved =
        ::SetFileInformationByHandle(file, kRenameWithFlags, request, requestBytes) && ::FlushFileBuffers(file);
    error = moved ? ERROR_SUCCESS : ::GetLastError();
    ::CloseHandle(file);
    return moved;
}

}  // namespace

// Binary mode: text mode would turn CR LF into LF on reading. Nothing here blocks on opening a
// pipe, and no descriptor is handed to child processes.
int OpenForReading(const std::filesystem::path& path) {
    return Refined(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT), path);
}
// (A folder opens only for backup's sake, which asks for no privilege when nothing is read.)
int OpenToLook(const std::filesystem::path& path) {
    return DescriptorOf(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr),
                        path, _O_RDONLY);
}
// Opened by the system's own call, which alone lets others move a file over it and delete it
// while it is open.
int OpenForWriting(const std::filesystem::path& path) {
    constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShared, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        file = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShared, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    }
    return DescriptorOf(file, path, 0);
}
int CreateExclusive(const std::filesystem::path& path) {
    return Refined(::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE), path);
}
int CreateUnnamed(const std::filesystem::path&) {
    errno = EOPNOTSUPP;
    return -1;
}
bool NameUnnamed(int, const std::filesystem::path&) {
    errno = EOPNOTSUPP;
    return false;
}
int InfoOf(int fd, FileInfo& info) { return ::_fstat64(fd, &info); }
bool IsRegular(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
bool NamesSameFile(int fd, const std::filesystem::path& path) {
    const HANDLE named = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION open{}, byName{};
    const bool known = IdentityOf(HandleOf(fd), open) && IdentityOf(named, byName);
    if (named != INVALID_HANDLE_VALUE) ::CloseHandle(named);
    return known && open.dwVolumeSerialNumber == byName.dwVolumeSerialNumber &&
           open.nFileIndexHigh == byName.nFileIndexHigh && open.nFileIndexLow == byName.nFileIndexLow;
}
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
    constexpr DWORD kExclusiveAtOnce = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
    if (::LockFileEx(HandleOf(fd), kExclusiveAtOnce, 0, MAXDWORD, MAXDWORD, &whole)) return Locking::Held;
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? Locking::HeldByAnother : Locking::NotOffered;
}
// Unlocked before the close: the system frees the locks of a closed file only some time later.
void Unlock(int fd) {
    OVERLAPPED whole{};
    ::UnlockFileEx(HandleOf(fd), 0, MAXDWORD, MAXDWORD, &whole);
}

bool CopiesOnWrite(int) { return false; }
bool CloneRange(int, int, long long, long long, long long) {
    errno = EOPNOTSUPP;
    return false;
}
long long BlockSize(int) { return 0; }
long long FreeRoom(int) { return -1; }

// A system or a file system that knows no move by the POSIX rules (older Windows, FAT, a network
// share, wine) moves no file over one that is open, the mover's own too: it says "in use" then.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    DWORD error = ERROR_SUCCESS;
    if (MoveOverOpenFile(from, to, error)) return true;
    if (error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) error = ERROR_SHARING_VIOLATION;
    }
    SetErrno(error, to);
    return false;
}
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    SetErrno(::GetLastError(), to);
    return false;
}

FolderOnDisk::FolderOnDisk(const std::filesystem::path&) {}
FolderOnDisk::~FolderOnDisk() = default;
bool FolderOnDisk::Flush(int) const { return true; }

void RemoveFile(const std::filesystem::path& path) { ::_wunlink(path.c_str()); }
bool NamesFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}
bool HasReadOnlyAttribute(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
int ErrnoOfLastError() { return ErrnoOf(::GetLastError()); }
std::size_t LongestName(const std::filesystem::path&) { return kLongestName; }
// A path longer than MAX_PATH reaches the system only where it takes long paths.
std::size_t LongestPath(std::size_t longestTaken) {
    constexpr std::size_t kLongestShortPath = MAX_PATH - 1, kLongestLongPath = 32767 - 1;
    return longestTaken <= kLongestShortPath ? kLongestShortPath : kLongestLongPath;
}

}  // namespace sorvanta::files
