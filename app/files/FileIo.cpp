#include "FileIo.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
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
    case FileStatus::InUse: return "the file is in use by another program";
    case FileStatus::RoomNotClaimed: return "no room could be claimed on the disk for the longer file";
    case FileStatus::OutOfMemory: return "there is not enough memory";
    case FileStatus::FolderReadOnly: return "the folder is read-only";
    case FileStatus::DiskReadOnly: return "the disk is read-only";
    case FileStatus::DiskError: return "the disk reported an error";
    case FileStatus::NoAnswer: return "the file system did not answer in time";
    case FileStatus::TooManyFilesOpen: return "too many files are open";
    }
    return "unknown file status";
}

using namespace files;

FileStatus FailureOf(int error, FileStatus otherwise) {
    switch (error) {
    case EACCES:
    case EPERM: return FileStatus::PermissionDenied;
    case EROFS: return FileStatus::DiskReadOnly;
    case ENAMETOOLONG: return FileStatus::NameTooLong;
    // A file beyond the size that the disk or the process may write stops as a full disk does.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return FileStatus::DiskFull;
    // A file that another program keeps to itself (Windows: a sharing or lock violation; Linux: a
    // program that runs).
    case ETXTBSY: return FileStatus::InUse;
    case EIO: return FileStatus::DiskError;
    case ETIMEDOUT: return FileStatus::NoAnswer;
    case EMFILE:
    case ENFILE: return FileStatus::TooManyFilesOpen;
    case ENOMEM: return FileStatus::OutOfMemory;
    default: return otherwise;
    }
}

FileStatus OpenFailure(int error) { return FailureOf(error, FileStatus::OpenFailed); }

void LetWritesBeyondTheFileSizeLimitFail() {
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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

}  // namespace sorvanta
