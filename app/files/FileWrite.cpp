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

// Where a save's bytes go.
struct Destination {
    fs::path file;         // the name, or the name of the file that its links lead to
    bool exists = false;   // else the name is free
    bool regular = false;  // a file, not a device, a pipe or a folder
};

// Looks where the name leads, following its links as the system follows them: the system decides
// whether a link is followed (it refuses one that another user planted in a folder that everybody
// may write, for instance: permission denied); a link's text is read only to name the file that it
// leads to. A name is free only where the system says that nothing has it (ENOENT on the name
// itself); any other look that fails fails the save, so that a failed look is never taken for a
// missing file (which a new file would take the place of) or for a name that is no link (which
// would be replaced itself). No status where the answers disagree: the name changed meanwhile, or a
// file system said falsely that it has no such file; it is looked at again.
std::optional<FileStatus> Locate(const fs::path& path, Destination& destination) {
    constexpr int kMostLinks = 40;  // as many as Linux follows in one name
    fs::path name = path;
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        const Descriptor looked(OpenToLook(name));
        const int lookFailed = looked.get() < 0 ? errno : 0;
        std::error_code failed;
        const fs::file_status kind = fs::symlink_status(name, failed);
        if (failed && failed.value() != ENOENT) return OpenFailure(failed.value());
        if (failed) {
            if (lookFailed == 0) return std::nullopt;
            if (lookFailed != ENOENT) return OpenFailure(lookFailed);
            destination = {name, false, false};
            return FileStatus::Ok;
        }
        // Also a link that the system does not follow for this user.
        if (lookFailed != 0 && lookFailed != ENOENT) return OpenFailure(lookFailed);
        if (fs::is_symlink(kind)) {
            const fs::path next = fs::read_symlink(name, failed);
            if (failed && (failed.value() == ENOENT || failed.value() == EINVAL)) return std::nullopt;  // no link now
            if (failed) return OpenFailure(failed.value());
            name = next.is_absolute() ? next : name.parent_path() / next;
            continue;
        }
        if (lookFailed != 0) return std::nullopt;
        if (!fs::is_regular_file(kind)) {
            destination = {name, true, false};
            return FileStatus::Ok;
        }
        if (!NamesSameFile(looked.get(), name)) return std::nullopt;
        destination = {name, true, true};
        return FileStatus::Ok;
    }
    return FileStatus::OpenFailed;  // links in a loop
}

// What the open file carries, where a new file may take its place (none where it may not: the file
// has more than one name, which the new file would take from it, or the user may not read all that
// it carries; it is written in place then, which keeps it all). A look that fails otherwise fails
// the save.
FileStatus ReadReplaceableTraits(int fd, const fs::path& target, std::optional<FileTraits>& replaceable) {
    FileTraits traits{};
    if (InfoOf(fd, traits.info) != 0) return OpenFailure(errno);
    if (!ReadTraits(fd, target, traits)) {
        const int error = errno;
        const bool mayNotRead = error == EACCES || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP ||
#ifdef ENODATA
                                error == ENODATA ||  // an attribute taken away meanwhile
#endif
                                error == ERANGE || error == E2BIG;
        return mayNotRead ? FileStatus::Ok : OpenFailure(error);
    }
    if (traits.names == 1) replaceable = std::move(traits);
    return FileStatus::Ok;
}

// Writes the bytes into a new file beside a name that is free, and gives it the name only while it is
// still free. No status where another program's save took the name meanwhile.
std::optional<FileStatus> WriteNewFile(const fs::path& target, std::string_view bytes) {
    if (const int error = ScratchFile::RemoveLeftovers(target)) return OpenFailure(error);
    ScratchFile scratch(target);
    if (!scratch.Created()) {
        // No file exists that could be read-only: what refused the new one is its folder.
        const int error = scratch.CreationError();
        return FolderRefusesNewFiles(error) ? FileStatus::FolderReadOnly : OpenFailure(error);
    }
    int error = scratch.Write(bytes);
    // Only its owner may open it until it is whole: then others may, as they may any new file there.
    if (error == 0 && !scratch.TakeNewFilesAccess(target)) error = errno;
    if (error == 0) error = scratch.HandToDisk();
    if (error == 0) error = scratch.Replace(target, ScratchFile::Naming::OnlyIfFree);
    if (error == EEXIST) return std::nullopt;
    return error == 0 ? FileStatus::Ok : FailureOf(error, FileStatus::WriteFailed);
}

// Writes the bytes into a new file beside the target and moves it over the target, while `old`, the
// target as `original`, stays locked. Where the system moves no file over an open one, the move
// waits `longestWait` at most for another program that keeps the target open. No status where the
// target is to be written in place instead: its folder takes no new file from the user, the new file
// cannot carry all that it carries, or its name cannot be moved (a file mounted onto its name from
// elsewhere, as containers do). A new file that cannot be made for any other reason (a full disk, no
// descriptor left) fails the save: written in place, a file would be cut or mixed by a kill.
std::optional<FileStatus> ReplaceByNewFile(const fs::path& target, const FileTraits& original, LockedFile& old,
                                           std::chrono::milliseconds longestWait, std::string_view bytes) {
    ScratchFile scratch(target);
    if (!scratch.Created()) {
        const int error = scratch.CreationError();
        if (FolderRefusesNewFiles(error)) return std::nullopt;
        return OpenFailure(error);
    }
    if (const int error = scratch.Write(bytes)) return FailureOf(error, FileStatus::WriteFailed);
    // Only its owner may open it until it is whole: what it carries then, others may.
    if (!scratch.TakeTraitsOf(original)) return std::nullopt;
    if (const int error = scratch.HandToDisk()) return FailureOf(error, FileStatus::WriteFailed);
    int error = scratch.Replace(target, ScratchFile::Naming::OverFile);
    if (error == ETXTBSY) {
        // A system that moves no file over one that is open (Windows on FAT, a network share, wine)
        // moves it once the old file is closed, and once another program that opened it meanwhile
        // closed it.
        old.Release();
        constexpr std::chrono::milliseconds kPause{20};
        const auto deadline = std::chrono::steady_clock::now() + longestWait;
        while ((error = scratch.Replace(target, ScratchFile::Naming::OverFile)) == ETXTBSY &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kPause);
        }
    }
    if (error == EBUSY) return std::nullopt;
    return error == 0 ? FileStatus::Ok : FailureOf(error, FileStatus::WriteFailed);
}

// Saves over the file that exists: replaced by a new one, or written in place. No status where the
// name lost its file meanwhile (another program's save took it, or a file system said falsely that
// it had none).
std::optional<FileStatus> SaveOverFile(const fs::path& target, std::string_view bytes,
                                       std::chrono::milliseconds longestWait) {
    // A file that the user may not write in place is refused, and changed in no way.
    if (HasReadOnlyAttribute(target)) return FileStatus::ReadOnly;
    LockedFile old;
    if (const FileStatus opened = old.Open(target, longestWait); opened != FileStatus::Ok) {
        if (opened == FileStatus::OpenFailed && errno == ENOENT) return std::nullopt;
        return opened;
    }
    if (const int error = ScratchFile::RemoveLeftovers(target)) return OpenFailure(error);
    std::optional<FileTraits> original;
    if (const FileStatus read = ReadReplaceableTraits(old.get(), target, original); read != FileStatus::Ok) {
        return read;
    }
    if (original) {
        if (const auto replaced = ReplaceByNewFile(target, *original, old, longestWait, bytes)) return *replaced;
    }
    FileStatus written = WriteInPlace(old.get(), target, bytes);
    if (!old.Release() && written == FileStatus::Ok) written = FailureOf(errno, FileStatus::WriteFailed);
    return written;
}

}  // namespace

FileStatus WriteFileBytes(const fs::path& path, std::string_view bytes) {
    return files::WriteFileBytesWaitingAtMost(path, bytes, kLongestWaitForAnotherProgram);
}

namespace files {

// The name is looked at again where it changed while it was saved, as often as other programs'
// saves may make it change in a row; a name that changes for longer is in another program's hands.
FileStatus WriteFileBytesWaitingAtMost(const fs::path& path, std::string_view bytes,
                                       std::chrono::milliseconds longestWait) {
    constexpr int kMostLooks = 20;
    for (int look = 0; look < kMostLooks; ++look) {
        Destination destination;
        const std::optional<FileStatus> located = Locate(path, destination);
        if (!located) continue;
        if (*located != FileStatus::Ok) return *located;
        // A device, a pipe or a folder is no file that a new one may take the place of.
        if (destination.exists && !destination.regular) return FileStatus::NotRegular;
        const SaveTurn turn(destination.file);
        const std::optional<FileStatus> saved = destination.exists
                                                    ? SaveOverFile(destination.file, bytes, longestWait)
                                                    : WriteNewFile(destination.file, bytes);
        if (saved) return *saved;
    }
    return FileStatus::InUse;
}

}  // namespace files

}  // namespace sorvanta
