#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>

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
void CloseDescriptor(int fd) { ::_close(fd); }
std::FILE* OpenForWriting(const std::filesystem::path& path) { return ::_wfopen(path.c_str(), L"wb"); }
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
void CloseDescriptor(int fd) { ::close(fd); }
std::FILE* OpenForWriting(const std::filesystem::path& path) { return std::fopen(path.c_str(), "wb"); }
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

FileStatus ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::size_t maximumBytes) {
    bytes.clear();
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
    // Read in chunks rather than trusting the size taken before: the file may change while it is
    // read. One byte beyond the bound is asked for, to see a file that grew past it.
    try {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        char chunk[64 * 1024];
        for (;;) {
            const std::size_t room = maximumBytes - bytes.size() + 1;
            const long long got = ReadInto(file.get(), chunk, std::min(sizeof chunk, room));
            if (got < 0) {
                if (errno == EINTR) continue;
                bytes.clear();
                return FileStatus::ReadFailed;
            }
            if (got == 0) {
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
            if (bytes.size() > maximumBytes) {
                bytes.clear();
                return FileStatus::TooLarge;
            }
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return FileStatus::ReadFailed;
    } catch (const std::length_error&) {
        bytes.clear();
        return FileStatus::ReadFailed;
    }
    return FileStatus::Ok;
}

FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = OpenForWriting(path);
    if (!file) {
        return FileStatus::OpenFailed;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? FileStatus::Ok : FileStatus::WriteFailed;
}

}  // namespace sorvanta
