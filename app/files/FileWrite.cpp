// Whole-file writes that leave a file either as it was or holding all the new bytes.

#include "FileWrite.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "FileIo.h"
#include "FileLock.h"
#include "FileSystemCalls.h"
#include "FileTraits.h"
#include "InPlaceWrite.h"
#include "SaveTurn.h"
#include "ScratchFile.h"

namespace sorvanta {

using namespace files;

namespace {

namespace fs = std::filesystem;

bool IsDiskFull(int error) { return FailureOf(error, FileStatus::WriteFailed) == FileStatus::DiskFull; }

// The file that a write gives its bytes: links are followed, also one to a file that does not exist
// yet, so that the file that it names gets the bytes and the link stays, as when the file is
// written in place.
FileStatus FollowLinks(const fs::path& path, fs::path& target) {
    constexpr int kMostLinks = 40;  // as many as Linux follows in one name
    target = path;
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        std::error_code failed;
        if (!fs::is_symlink(fs::symlink_status(target, failed))) return FileStatus::Ok;
        const fs::path next = fs::read_symlink(target, failed);
        if (failed) return OpenFailure(failed.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return FileStatus::OpenFailed;  // links in a loop
}

// What the open file carries, where a new file could take its place: not where it has more than
// one name, which the new file would take from it, nor where some of it cannot be read.
std::optional<FileTraits> ReplaceableTraits(int fd, const fs::path& target) {
    FileTraits traits{};
    if (InfoOf(fd, traits.info) != 0 || !ReadTraits(fd, target, traits) || traits.names != 1) return std::nullopt;
    return traits;
}

// Writes the bytes into a new file beside the target and moves it over the target, while `old`,
// the target where it exists as `original`, stays locked. Where the system moves no file over an
// open one, the move waits `longestWait` at most for another program that keeps the target open.
// No status where the target is to be written in place instead: no new file can be made beside
// it, the new file cannot carry all that it carries, or its name cannot be moved (a file mounted
// onto its name from elsewhere, as containers do).
std::optional<FileStatus> ReplaceByNewFile(const fs::path& target, const FileTraits* original, LockedFile* old,
                                           std::chrono::milliseconds longestWait, std::string_view bytes) {
    ScratchFile scratch(target);
    if (!scratch.Created()) {
        const int error = scratch.CreationError();
        // No file exists that could be read-only: what refused the new one is its folder.
        if (original == nullptr) {
            return error == EACCES || error == EPERM ? FileStatus::FolderReadOnly : OpenFailure(error);
        }
        // On a full disk the file written in place would be cut off and lost.
        if (IsDiskFull(error)) return OpenFailure(error);
        return std::nullopt;
    }
    if (const int error = scratch.WriteAll(bytes)) return FailureOf(error, FileStatus::WriteFailed);
    // Only its owner may open it until it is whole: what it carries then, others may.
    if (original != nullptr && !scratch.TakeTraitsOf(*original)) return std::nullopt;
    if (original == nullptr && !scratch.TakeNewFilesAccess(target)) return OpenFailure(errno);
    int error = scratch.Replace(target);
    if (error == ETXTBSY && old != nullptr) {
        // A system that moves no file over one that is open (Windows on FAT, a network share, wine)
        // moves it once the old file is closed, and once another program that opened it meanwhile
        // closed it.
        old->Release();
        constexpr std::chrono::milliseconds kPause{20};
        const auto deadline = std::chrono::steady_clock::now() + longestWait;
        while ((error = scratch.Replace(target)) == ETXTBSY && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kPause);
        }
    }
    if (error == EBUSY && original != nullptr) return std::nullopt;
    return error == 0 ? FileStatus::Ok : FailureOf(error, FileStatus::WriteFailed);
}

}  // namespace

FileStatus WriteFileBytes(const fs::path& path, std::string_view bytes) {
    return files::WriteFileBytesWaitingAtMost(path, bytes, kLongestWaitForAnotherProgram);
}

namespace files {

FileStatus WriteFileBytesWaitingAtMost(const fs::path& path, std::string_view bytes,
                                       std::chrono::milliseconds longestWait) {
    fs::path target;
    if (const FileStatus followed = FollowLinks(path, target); followed != FileStatus::Ok) return followed;
    const SaveTurn turn(target);
    std::error_code failed;
    const fs::file_status kind = fs::status(target, failed);
    if (!fs::exists(kind)) {
        ScratchFile::RemoveLeftovers(target);
        return *ReplaceByNewFile(target, nullptr, nullptr, longestWait, bytes);
    }
    // A device, a pipe or a folder is no file that a new one may take the place of. A file that the
    // user may not write in place is refused, and changed in no way.
    if (!fs::is_regular_file(kind)) return FileStatus::NotRegular;
    if (HasReadOnlyAttribute(target)) return FileStatus::ReadOnly;
    LockedFile old;
    if (const FileStatus opened = old.Open(target, longestWait); opened != FileStatus::Ok) return opened;
    ScratchFile::RemoveLeftovers(target);
    if (const std::optional<FileTraits> original = ReplaceableTraits(old.get(), target)) {
        if (const auto replaced = ReplaceByNewFile(target, &*original, &old, longestWait, bytes)) return *replaced;
    }
    FileStatus written = WriteInPlace(old.get(), target, bytes);
    if (!old.Release() && written == FileStatus::Ok) written = FailureOf(errno, FileStatus::WriteFailed);
    return written;
}

}  // namespace files

}  // namespace sorvanta
