#include "ScratchFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#endif

namespace sorvanta::files {

namespace {

namespace fs = std::filesystem;
using NameText = fs::path::string_type;

constexpr std::size_t kRandomDigits = 8;

NameText RandomDigits(std::size_t count) {
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex randomMutex;
    std::uint64_t number = 0;
    {
        const std::lock_guard<std::mutex> lock(randomMutex);
        number = random();
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
    return NameText(digits, digits + std::min<std::size_t>(count, 16));
}

bool IsHexDigit(fs::path::value_type c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The first `length` units of the name, fewer where the cut would split a character.
NameText CutName(const NameText& name, std::size_t length) {
    length = std::min(length, name.size());
#ifdef _WIN32
    if (length > 0 && name[length - 1] >= 0xD800 && name[length - 1] < 0xDC00) --length;  // a surrogate pair's first
#else
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
#endif
    return name.substr(0, length);
}

// What the name of every scratch file of the target begins with: a dot, the target's name and the
// program's, the name shortened where the whole would not fit where the target's name fits (the
// longest name of its folder, the longest path). Empty where not even a short one fits.
NameText ScratchPrefix(const fs::path& target) {
    const NameText mark = fs::path(".sorvanta-save-").native();
    const NameText own = target.filename().native();
    const std::size_t fixed = 1 + mark.size() + kRandomDigits;
    const std::size_t longestName = LongestName(target.parent_path());
    const std::size_t folderPart = target.native().size() - own.size();
    const std::size_t longestPath = LongestPath(target.native().size());
    if (longestName <= fixed || longestPath <= folderPart + fixed) return {};
    const NameText copied = CutName(own, std::min(longestName - fixed, longestPath - folderPart - fixed));
    if (copied.empty()) return {};
    return NameText(1, '.') + copied + mark;
}

}  // namespace

// Created readable and writable by its owner alone (the system's calls make it so), and locked at
// once, so that no save takes it for a killed save's leftover.
ScratchFile::ScratchFile(const fs::path& target) : file(CreateUnnamed(target.parent_path())) {
    if (Created()) {
        TryLock(file.get());
        return;
    }
    // Where the file system makes no file without a name, one with a name (an error of another
    // kind, such as a folder that the user may not write, would be the same for it; a kernel older
    // than such files takes the request for a folder).
    if (errno == EOPNOTSUPP || errno == EISDIR) {
        CreateNamed(target);
        return;
    }
    creationError = errno;
}

ScratchFile::~ScratchFile() {
    if (file.get() >= 0) Unlock(file.get());
    file.Close();
    if (!name.empty() && !moved) RemoveFile(name);  // never a name that another writer holds
}

bool ScratchFile::TakeTraitsOf(const FileTraits& original) { return GiveTraits(file.get(), name, original); }

bool ScratchFile::TakeNewFilesAccess(const fs::path& target) {
    return GiveNewFilesAccess(file.get(), target.parent_path());
}

int ScratchFile::Write(std::string_view bytes) { return WriteEvery(file.get(), bytes); }

int ScratchFile::HandToDisk() { return FlushToDisk(file.get()) ? 0 : errno; }

// The folder is held before any name changes. A full disk may show only at the close, which is
// checked before the file takes the target's place. Where the system moves a file that is open, a
// second descriptor keeps it open and locked across the move, so that no other save takes it for a
// leftover meanwhile, and stands for the folder where that could not be opened; it is named only
// then, the move right after. (Windows moves no file that is open.)
int ScratchFile::Replace(const fs::path& target, Naming naming) {
    const FolderOnDisk folder(target.parent_path());
#ifdef _WIN32
    if (name.empty()) {
        if (const int error = GiveName(file.get(), target, naming)) return error;
    }
    Unlock(file.get());  // (the system frees the locks of a closed file only some time later)
    if (!file.Close()) return errno;
    const Descriptor kept(-1);  // (its folder's changes need none)
#else
    // (Closed on exec: a program started meanwhile would hold the lock on the saved file.)
    const Descriptor kept(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    if (kept.get() < 0) return errno;
    if (!file.Close()) return errno;
    if (name.empty()) {
        if (const int error = GiveName(kept.get(), target, naming)) return error;
    }
#endif
    if (name != target) {
        const bool named = naming == Naming::OverFile ? MoveOver(name, target) : MoveWithoutReplacing(name, target);
        if (!named) return errno;
    }
    moved = true;
    return folder.Flush(kept.get()) ? 0 : errno;
}

int ScratchFile::GiveName(int fd, const fs::path& target, Naming naming) {
    if (NameUnnamed(fd, target)) {
        name = target;
        return 0;
    }
    if (errno != EEXIST || naming == Naming::OnlyIfFree) return errno;
    // Named beside it, for as short a moment as the move over the target takes.
    constexpr int kMostAttempts = 100;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const fs::path beside = NameBeside(target);
        if (NameUnnamed(fd, beside)) {
            name = beside;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

void ScratchFile::CreateNamed(const fs::path& target) {
    constexpr int kMostAttempts = 100;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        name = NameBeside(target);
        file.Adopt(CreateExclusive(name));
        if (!Created()) {
            if (errno != EEXIST) break;
            continue;
        }
        // Another save that cleans up may have found the name before its lock was taken: the name
        // is then its to remove, and another is taken.
        if (TryLock(file.get()) != Locking::HeldByAnother && NamesSameFile(file.get(), name)) return;
        file.Close();
        errno = EEXIST;
    }
    creationError = errno;
    name.clear();  // which another writer holds
}

fs::path ScratchFile::NameBeside(const fs::path& target) {
    const NameText prefix = ScratchPrefix(target);
    if (!prefix.empty()) return target.parent_path() / (prefix + RandomDigits(kRandomDigits));
    // A hidden name no longer than the target's (though two characters at least), which fits
    // wherever it fits.
    const std::size_t length = std::clamp<std::size_t>(target.filename().native().size(), 2, 17);
    return target.parent_path() / (NameText(1, '.') + RandomDigits(length - 1));
}

// A scratch file that no save holds locked is a leftover. Where the system removes a file that is
// open, it is removed while its lock is held, so that a save that has just made it under that name
// sees it gone once it takes the lock, and takes another; under Windows once it is closed.
int ScratchFile::RemoveLeftovers(const fs::path& target) {
    const NameText prefix = ScratchPrefix(target);
    if (prefix.empty()) return 0;
    const auto outOfResources = [](int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; };
    std::error_code failed;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
        const NameText found = entry->path().filename().native();
        if (found.size() != prefix.size() + kRandomDigits || found.compare(0, prefix.size(), prefix) != 0 ||
            !std::all_of(found.begin() + static_cast<std::ptrdiff_t>(prefix.size()), found.end(), IsHexDigit)) {
            continue;
        }
        const fs::path leftover = target.parent_path() / found;
        Descriptor opened(OpenForReading(leftover));
        if (opened.get() < 0 && outOfResources(errno)) return errno;
        if (opened.get() < 0 || TryLock(opened.get()) != Locking::Held) continue;  // held, or not to be told
        const bool same = NamesSameFile(opened.get(), leftover);
        if (same && kMovesOverOpenFiles) RemoveFile(leftover);
        Unlock(opened.get());
        opened.Close();
        if (same && !kMovesOverOpenFiles) RemoveFile(leftover);
    }
    return failed && outOfResources(failed.value()) ? failed.value() : 0;
}

}  // namespace sorvanta::files
