#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#define NOMINMAX  // std::min below, not the system's macro
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <utility>

namespace sorvanta {

const char* FileStatusText(FileStatus status) {
    switch (status) {
    case FileStatus::Ok: return "ok";
    case FileStatus::OpenFailed: return "the file could not be opened";
    case FileStatus::PermissionDenied: return "permission denied";
    case FileStatus::ReadFailed: return "the file could not be read";
    case FileStatus::WriteFailed: return "the file could not be written";
    case FileStatus::Malformed: return "the file is not in the expected format";
    case FileStatus::NotRegular: return "the name is not a regular file";
    case FileStatus::TooLarge: return "the file is too large";
    }
    return "unknown file status";
}

namespace {

// The few descriptor calls that differ between the C runtimes. Paths go to the system in its own
// form (wide characters on Windows), so that no name is narrowed to a code page on the way.
#ifdef _WIN32
using FileInfo = struct _stat64;
// Binary mode: text mode would turn CR LF into LF on reading. Nothing here blocks on opening a
// pipe, and the descriptor is not handed to child processes.
int OpenForReading(const std::filesystem::path& path) {
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int InfoOf(int fd, FileInfo& info) { return ::_fstat64(fd, &info); }
bool IsRegular(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
long long ReadInto(int fd, char* buffer, std::size_t size) { return ::_read(fd, buffer, static_cast<unsigned>(size)); }
int CloseDescriptor(int fd) { return ::_close(fd); }
int CreateExclusive(const std::filesystem::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long long WriteFrom(int fd, const char* bytes, std::size_t size) { return ::_write(fd, bytes, static_cast<unsigned>(size)); }
bool FlushToDisk(int fd) { return ::_commit(fd) == 0; }
// A read-only file cannot be replaced anyway: the move refuses it.
void SetPermissions(int, std::filesystem::perms) {}
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
void RemoveFile(const std::filesystem::path& path) { ::_wunlink(path.c_str()); }
// Windows opens no folder as a file: a folder is still a name that is not a regular file.
bool NamesFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}
#else
using FileInfo = struct stat;
// Opened without blocking, so that a pipe without a writer cannot hang the open.
int OpenForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int InfoOf(int fd, FileInfo& info) { return ::fstat(fd, &info); }
bool IsRegular(const FileInfo& info) { return S_ISREG(info.st_mode); }
long long ReadInto(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
int CloseDescriptor(int fd) { return ::close(fd); }
int CreateExclusive(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long WriteFrom(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }
bool FlushToDisk(int fd) { return ::fsync(fd) == 0; }
void SetPermissions(int fd, std::filesystem::perms permissions) {
    ::fchmod(fd, static_cast<mode_t>(permissions & std::filesystem::perms::mask));
}
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
void RemoveFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }
bool NamesFolder(const std::filesystem::path&) { return false; }  // opened, then told apart by its kind
#endif

// Closes the descriptor when the read ends, whichever way.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) CloseDescriptor(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

}  // namespace

FileStatus OpenFailure(int error) {
    return error == EACCES || error == EPERM ? FileStatus::PermissionDenied : FileStatus::OpenFailed;
}

FileStatus ReadFileInPieces(const std::filesystem::path& path, std::uint64_t maximumBytes,
                            const std::function<void(std::uint64_t size)>& begin,
                            const std::function<bool(std::string_view piece)>& take) {
    // The file's kind is asked of the opened file itself, so that it cannot change between the
    // check and the read.
    Descriptor file(OpenForReading(path));
    if (file.get() < 0) {
        const int error = errno;  // before the folder check can change it
        return NamesFolder(path) ? FileStatus::NotRegular : OpenFailure(error);
    }
    FileInfo status{};
    if (InfoOf(file.get(), status) != 0) {
        return FileStatus::ReadFailed;
    }
    if (!IsRegular(status)) {
        return FileStatus::NotRegular;
    }
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > maximumBytes) {
        return FileStatus::TooLarge;
    }
    begin(static_cast<std::uint64_t>(status.st_size));
    // Read in pieces rather than trusting the size taken before: the file may change while it is
    // read. One byte beyond the bound is asked for, to see a file that grew past it.
    std::uint64_t read = 0;
    char piece[64 * 1024];
    for (;;) {
        const std::uint64_t room = maximumBytes - read + 1;
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof piece, room));
        const long long got = ReadInto(file.get(), piece, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return FileStatus::ReadFailed;
        }
        if (got == 0) {
            return FileStatus::Ok;
        }
        read += static_cast<std::uint64_t>(got);
        if (read > maximumBytes) {
            return FileStatus::TooLarge;
        }
        if (!take(std::string_view(piece, static_cast<std::size_t>(got)))) {
            return FileStatus::Ok;
        }
    }
}

FileStatus ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::size_t maximumBytes) {
    bytes.clear();
    FileStatus status = FileStatus::ReadFailed;
    try {
        status = ReadFileInPieces(
            path, maximumBytes, [&](std::uint64_t size) { bytes.reserve(static_cast<std::size_t>(size)); },
            [&](std::string_view piece) {
                bytes.append(piece);
                return true;
            });
    } catch (const std::bad_alloc&) {
        status = FileStatus::ReadFailed;
    } catch (const std::length_error&) {
        status = FileStatus::ReadFailed;
    }
    if (status != FileStatus::Ok) bytes.clear();
    return status;
}

namespace {

// A new file beside the target, to be moved over it once it is complete, so that the target holds
// either its old bytes or all the new ones, whatever happens during the write (a full disk, a
// file-size limit, a crash). Removed again unless it was moved.
class ScratchFile {
public:
    explicit ScratchFile(const std::filesystem::path& target) {
        const std::filesystem::path folder = target.parent_path();
        for (int attempt = 0; attempt < kMostAttempts && fd < 0; ++attempt) {
            name = folder / ScratchName(target.filename());
            fd = CreateExclusive(name);
            if (fd < 0 && errno != EEXIST) break;
        }
        created = fd >= 0;
        error = created ? 0 : errno;
    }
    ~ScratchFile() {
        if (fd >= 0) CloseDescriptor(fd);
        if (created && !moved) RemoveFile(name);  // never a name that another writer holds
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool Created() const { return created; }
    int CreationError() const { return error; }

    // Writes every byte, then hands them to the disk and closes the file, each step checked: a
    // full disk may show only at the flush or the close.
    bool WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const long long written = WriteFrom(fd, bytes.data(), std::min(bytes.size(), kLargestWrite));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        const bool flushed = FlushToDisk(fd);
        const bool closed = CloseDescriptor(std::exchange(fd, -1)) == 0;
        return flushed && closed;
    }

    // The new file gets the permissions of the one it replaces (where the system has them).
    void TakePermissions(std::filesystem::perms permissions) { SetPermissions(fd, permissions); }

    // Moves the complete file over the target in one step.
    bool Replace(const std::filesystem::path& target) {
        moved = MoveOver(name, target);
        return moved;
    }

private:
    static constexpr int kMostAttempts = 100;
    static constexpr std::size_t kLargestWrite = 1u << 30;

    // A hidden name that no other writer picks: the target's name and a random number.
    static std::filesystem::path ScratchName(const std::filesystem::path& targetName) {
        static std::mt19937_64 random{std::random_device{}()};
        static std::mutex randomMutex;
        std::uint64_t number = 0;
        {
            std::lock_guard<std::mutex> lock(randomMutex);
            number = random();
        }
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(number));
        std::filesystem::path scratch = ".";
        scratch += targetName;
        scratch += suffix;
        return scratch;
    }

    std::filesystem::path name;
    int fd = -1;
    int error = 0;
    bool created = false;
    bool moved = false;
};

// The file that a write replaces: a link is followed, so that the file it names gets the bytes
// and the link stays, as when the file is written in place.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
    std::error_code failed;
    if (!std::filesystem::is_symlink(path, failed)) return path;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, failed);
    return failed ? path : resolved;
}

}  // namespace

FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = WriteTarget(path);
    std::error_code failed;
    const std::filesystem::file_status existing = std::filesystem::status(target, failed);
    // A device, a pipe or a folder is no file that a new one may take the place of.
    if (std::filesystem::exists(existing) && !std::filesystem::is_regular_file(existing)) {
        return FileStatus::NotRegular;
    }
    ScratchFile scratch(target);
    if (!scratch.Created()) {
        return OpenFailure(scratch.CreationError());
    }
    if (std::filesystem::exists(existing)) {
        scratch.TakePermissions(existing.permissions());
    }
    if (!scratch.WriteAll(bytes) || !scratch.Replace(target)) {
        return FileStatus::WriteFailed;
    }
    return FileStatus::Ok;
}

}  // namespace sorvanta
