#include "FileIo.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "FileSystemCalls.h"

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
    case FileStatus::DiskFull: return "the disk is full";
    case FileStatus::ReadOnly: return "the file is read-only";
    case FileStatus::NameTooLong: return "the name is too long";
    }
    return "unknown file status";
}

using namespace files;

FileStatus FailureOf(int error, FileStatus otherwise) {
    switch (error) {
    case EACCES:
    case EPERM: return FileStatus::PermissionDenied;
    case EROFS: return FileStatus::ReadOnly;
    case ENAMETOOLONG: return FileStatus::NameTooLong;
    // A file beyond the size that the disk or the process may write stops as a full disk does.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return FileStatus::DiskFull;
    default: return otherwise;
    }
}

FileStatus OpenFailure(int error) { return FailureOf(error, FileStatus::OpenFailed); }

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

}  // namespace sorvanta
