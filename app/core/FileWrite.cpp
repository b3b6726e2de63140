// Whole-file writes that leave a file either as it was or holding all the new bytes.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "FileIo.h"
#include "FileSystemCalls.h"
#include "FileTraits.h"
#include "SaveTurn.h"

namespace sorvanta {

using namespace files;

namespace {

namespace fs = std::filesystem;

bool IsDiskFull(int error) { return FailureOf(error, FileStatus::WriteFailed) == FileStatus::DiskFull; }

// Writes every byte at the descriptor's position: 0, or the errno of the write that failed.
int WriteEvery(int fd, std::string_view bytes) {
    constexpr std::size_t kLargestWrite = 1u << 30;
    while (!bytes.empty()) {
        const long long written = WriteFrom(fd, bytes.data(), std::min(bytes.size(), kLargestWrite));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Hands the file's bytes to the disk and closes it, each step checked: a full disk may show only
// at the flush or at the close. 0, or the errno of the step that failed.
int FlushAndClose(Descriptor& file) {
    const int flushError = FlushToDisk(file.get()) ? 0 : errno;
    const int closeError = file.Close() ? 0 : errno;
    return flushError != 0 ? flushError : closeError;
}

// A new file beside the target, to be moved over it once it is complete, so that the target holds
// either its old bytes or all the new ones, whatever happens during the write (a full disk, a
// file-size limit, a crash). Removed again unless it was moved.
class ScratchFile {
public:
    explicit ScratchFile(const fs::path& target) : file(CreateBeside(target, name)) {
        created = file.get() >= 0;
        error = created ? 0 : errno;
    }
    ~ScratchFile() {
        file.Close();
        if (created && !moved) RemoveFile(name);  // never a name that another writer holds
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool Created() const { return created; }
    int CreationError() const { return error; }

    // Gives the new file all that the one it replaces carries; false where it cannot carry it all.
    bool TakeTraitsOf(const FileTraits& original) { return GiveTraits(file.get(), name, original); }

    // Writes every byte and closes the file: 0, or the errno of the step that failed.
    int WriteAll(std::string_view bytes) {
        const int error = WriteEvery(file.get(), bytes);
        return error != 0 ? error : FlushAndClose(file);
    }

    // Moves the complete file over the target in one step: 0, or the errno of the move.
    int Replace(const fs::path& target) {
        moved = MoveOver(name, target);
        return moved ? 0 : errno;
    }

private:
    // Creates the file under a name of its own, which it leaves in `name`: its descriptor, or -1.
    static int CreateBeside(const fs::path& target, fs::path& name) {
        constexpr int kMostAttempts = 100;
        int fd = -1;
        for (int attempt = 0; attempt < kMostAttempts && fd < 0; ++attempt) {
            name = target.parent_path() / ScratchName(target.filename());
            fd = CreateExclusive(name);
            if (fd < 0 && errno != EEXIST) break;
        }
        return fd;
    }

    // A hidden name that no other writer picks: a dot and random hexadecimal digits. It is never
    // longer than the target's name (though two characters at least), so that it fits wherever
    // that name fits, within the system's limits on a name and on a whole path alike.
    static fs::path ScratchName(const fs::path& targetName) {
        static std::mt19937_64 random{std::random_device{}()};
        static std::mutex randomMutex;
        std::uint64_t number = 0;
        {
            std::lock_guard<std::mutex> lock(randomMutex);
            number = random();
        }
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
        const std::size_t length = std::clamp<std::size_t>(targetName.native().size(), 2, sizeof digits);
        fs::path::string_type name(1, '.');
        name.append(digits, digits + length - 1);
        return name;
    }

    fs::path name;  // made before the file, which names it
    Descriptor file;
    int error = 0;
    bool created = false;
    bool moved = false;
};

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

// A file that the user may not write in place is refused, and changed in no way. What it carries
// is read where a new file could take its place: not where it has more than one name, which the
// new file would take from it.
FileStatus CheckWritable(const fs::path& target, std::optional<FileTraits>& replaceable) {
    if (HasReadOnlyAttribute(target)) return FileStatus::ReadOnly;
    Descriptor file(OpenForWriting(target));
    if (file.get() < 0) return OpenFailure(errno);
    FileTraits traits{};
    if (InfoOf(file.get(), traits.info) != 0) return OpenFailure(errno);
    if (!IsRegular(traits.info)) return FileStatus::NotRegular;
    if (ReadTraits(file.get(), target, traits) && traits.names == 1) replaceable = std::move(traits);
    return FileStatus::Ok;
}

// Writes the bytes into a new file beside the target and moves it over the target. No status where
// the target, which exists as `original`, is to be written in place instead: no new file can be
// made beside it, the new file cannot carry all that it carries, or its name cannot be moved (a
// file mounted onto its name from elsewhere, as containers do).
std::optional<FileStatus> ReplaceByNewFile(const fs::path& target, const FileTraits* original, std::string_view bytes) {
    ScratchFile scratch(target);
    if (!scratch.Created()) {
        // On a full disk the file written in place would be cut off and lost.
        if (original == nullptr || IsDiskFull(scratch.CreationError())) return OpenFailure(scratch.CreationError());
        return std::nullopt;
    }
    if (original != nullptr && !scratch.TakeTraitsOf(*original)) return std::nullopt;
    if (const int error = scratch.WriteAll(bytes)) return FailureOf(error, FileStatus::WriteFailed);
    const int error = scratch.Replace(target);
    if (error == EBUSY && original != nullptr) return std::nullopt;
    return error == 0 ? FileStatus::Ok : FailureOf(error, FileStatus::WriteFailed);
}

// Another program's save holds its lock for as long as it writes a file: seconds at most, even for
// the largest file on a slow disk. A program that holds it longer keeps the file to itself, and the
// person is told that it is in use.
constexpr std::chrono::seconds kLongestWaitForAnotherProgram{5};

// Takes the lock on the file that other programs take while they write it, waiting for it a few
// seconds at most: false where another program held it all that time. A file system that offers no
// lock is written without it.
bool LockAgainstOtherPrograms(int fd) {
    constexpr std::chrono::milliseconds kPause{20};
    const auto deadline = std::chrono::steady_clock::now() + kLongestWaitForAnotherProgram;
    for (;;) {
        if (TryLock(fd) != Locking::HeldByAnother) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPause);
    }
}

// The lock on a file that other programs take while they write it, given up on every way out:
// under Windows the system frees the lock of a closed file only some time later, in which a save
// that follows would find the file in use.
class HeldLock {
public:
    explicit HeldLock(int fd) : fd(fd) {}
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void Release() {
        if (fd >= 0) Unlock(fd);
        fd = -1;
    }

private:
    int fd;
};

// Writes the bytes over the file where it stands, under its lock. Room for them is claimed before a
// byte is written: where it cannot be claimed, a longer content is not written at all, so that the
// file is never left cut off with the old bytes after the new.
FileStatus WriteInPlace(const fs::path& target, std::string_view bytes) {
    Descriptor file(OpenForWriting(target));
    if (file.get() < 0) return OpenFailure(errno);
    if (!LockAgainstOtherPrograms(file.get())) return FileStatus::InUse;
    HeldLock lock(file.get());
    FileInfo info{};  // once locked: another program's save may have changed its size
    if (InfoOf(file.get(), info) != 0) return OpenFailure(errno);
    if (!IsRegular(info)) return FileStatus::NotRegular;
    const auto oldSize = static_cast<long long>(info.st_size);
    const auto newSize = static_cast<long long>(bytes.size());
    if (newSize > oldSize && !ReserveRoom(file.get(), newSize)) {
        const int error = errno;
        Resize(file.get(), oldSize);  // a claim that failed part-way may have grown the file
        return FailureOf(error, FileStatus::RoomNotClaimed);
    }
    int error = WriteEvery(file.get(), bytes);
    if (error == 0 && !Resize(file.get(), newSize)) error = errno;
    if (error == 0 && !FlushToDisk(file.get())) error = errno;
    lock.Release();
    if (!file.Close() && error == 0) error = errno;
    return error == 0 ? FileStatus::Ok : FailureOf(error, FileStatus::WriteFailed);
}

}  // namespace

FileStatus WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    fs::path target;
    if (const FileStatus followed = FollowLinks(path, target); followed != FileStatus::Ok) return followed;
    const SaveTurn turn(target);
    std::error_code failed;
    const fs::file_status kind = fs::status(target, failed);
    const bool exists = fs::exists(kind);
    // A device, a pipe or a folder is no file that a new one may take the place of.
    if (exists && !fs::is_regular_file(kind)) return FileStatus::NotRegular;
    std::optional<FileTraits> original;
    if (exists) {
        if (const FileStatus writable = CheckWritable(target, original); writable != FileStatus::Ok) return writable;
    }
    if (!exists || original) {
        if (const auto replaced = ReplaceByNewFile(target, original ? &*original : nullptr, bytes)) return *replaced;
    }
    return WriteInPlace(target, bytes);
}

}  // namespace sorvanta
