#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes the descriptor when the read ends, whichever way.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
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
    // Opened without blocking, so that a pipe without a writer cannot hang the open; its kind
    // is asked of the opened file itself, so that it cannot change between the check and the read.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return OpenFailure(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return FileStatus::ReadFailed;
    }
    if (!S_ISREG(status.st_mode)) {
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
            const ssize_t got = ::read(file.get(), chunk, std::min(sizeof chunk, room));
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
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return FileStatus::OpenFailed;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? FileStatus::Ok : FileStatus::WriteFailed;
}

}  // namespace sorvanta
