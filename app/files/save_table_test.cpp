// Saves onto every kind of file system that a user's files lie on, mounted for the test: ones that
// write a block where it stands, ones that copy on write, ones stacked on others (overlay), a FUSE
// file system that makes no file without a name and one that fails what the case asks it to (a look
// at a name, a flush to the disk: fault_fs.py, as a network's or a failing disk's may); files of
// every shape (names, holes, shared blocks, set-user-id, a capability, flags, ACL and attributes,
// links, a link planted by another user) under a full disk or full metadata or few descriptors left,
// beside another user who opens what the folder shows, another program's lock, saves killed, and a
// crash right after the save. Every case ends with the old content or the new one whole and a status
// that says which, the file's traits kept (or it written in place), no scratch file that the other
// user could open, and nothing left once the next save has run.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FileIo.h"
#include "loop_disk.h"
#include "refused_calls.h"
#include "test_folder.h"
#include "unprivileged_child.h"

namespace sorvanta {
namespace {

namespace fs = std::filesystem;
using testing::LoopDisk;
using testing::Mount;
using testing::TestFolder;

constexpr long long kMiB = 1 << 20;
// The fault-injecting FUSE file system (its command).
constexpr const char* kFaultFs = BVX_FAULT_FS;

enum class Kind {
    Ext2,
    Ext4,
    FewInodes,
    Xfs,
    Btrfs,
    Tmpfs,
    OverlayOnExt4,
    OverlayOnBtrfs,
    Fuse,
    FuseOnBtrfs,
    FaultyFuse,
};
enum class Shape {
    OneName,
    TwoNames,
    Sparse,        // of two names, with holes
    Reflinked,     // of two names, its blocks shared with a copy
    Snapshot,      // of two names, its blocks shared with a snapshot of its subvolume
    SetUserId,     // 4755, the user's own, saved by the user
    SetGroupId,    // 2755, of the user's group, saved by the user
    Capability,    // security.capability, saved by root
    NoDump,        // chattr +d
    NoCopyOnWrite, // chattr +C, given when empty
    AclAndXattrs,  // an ACL entry for another user, and an attribute of the user's own
    WriteOnly,     // 0222, of two names, the user's own, saved by the user
    NewName,       // no file yet, a killed first save's leftover beside it
    NewNameUnderDefaultAcl,  // so, in a folder whose default ACL gives another user access
    Link,          // saved through "link.spec", the user's own link to it, in a folder that everybody may write
    PlantedLinks,  // so, but the link is another user's, planted there (the system follows it for nobody
                   // but its owner), and so is "dangling.spec", a link to "made.spec", a name that is free
};
enum class Limit {
    None,
    FullDisk,
    MarginOnly,
    FullMetadata,
    OneDescriptorLeft,         // the save's process may open one file more
    TwoDescriptorsLeft,        // two
    NoDescriptorForNewFile,    // the new file beside the file, without a name, could not be opened for want of one
};
enum class Actor { None, Prying, Lock, Kills, RivalFirstSaves, PryingOnFirstSaves, Crash };

const char* NameOf(Kind kind) {
    switch (kind) {
    case Kind::Ext2: return "ext2";
    case Kind::Ext4: return "ext4";
    case Kind::FewInodes: return "ext4 of few inodes";
    case Kind::Xfs: return "xfs";
    case Kind::Btrfs: return "btrfs";
    case Kind::Tmpfs: return "tmpfs";
    case Kind::OverlayOnExt4: return "overlay on ext4";
    case Kind::OverlayOnBtrfs: return "overlay on btrfs";
    case Kind::Fuse: return "bindfs (FUSE)";
    case Kind::FuseOnBtrfs: return "bindfs on btrfs";
    case Kind::FaultyFuse: return "fault_fs (FUSE)";
    }
    return "?";
}

// The file system of a case, mounted inside a test folder: `data` is the folder that the file lies
// in, `filled` the one whose disk LeaveFreeIn fills; a FaultyFuse file system's `control` the file
// that arms its faults.
class CaseDisk {
public:
    CaseDisk(const TestFolder& folder, Kind kind) {
        switch (kind) {
        case Kind::Ext2: Image(folder, "mkfs.ext2 -q", 64 * 1024); break;
        case Kind::Ext4: Image(folder, "mkfs.ext4 -q", 64 * 1024); break;
        case Kind::FewInodes: Image(folder, "mkfs.ext4 -q -N 64", 64 * 1024); break;
        case Kind::Xfs: Image(folder, "mkfs.xfs -q -m reflink=1", 300 * 1024); break;
        case Kind::Btrfs: Image(folder, "mkfs.btrfs -q", 128 * 1024); break;
        case Kind::Tmpfs:
            mounts.push_back(std::make_unique<Mount>(folder / "tmpfs", "mount -t tmpfs -o size=64m tmpfs '" +
                                                                         (folder / "tmpfs").string() + "'"));
            filled = mounts.back()->path();
            break;
        case Kind::OverlayOnExt4:
        case Kind::OverlayOnBtrfs: {
            const fs::path under = Image(folder, kind == Kind::OverlayOnExt4 ? "mkfs.ext4 -q -m 0" : "mkfs.btrfs -q",
                                         128 * 1024);
            if (under.empty()) return;
            for (const char* part : {"lower", "upper", "work"}) fs::create_directory(under / part);
            const fs::path top = folder / "overlay";
            mounts.push_back(std::make_unique<Mount>(
                top, "mount -t overlay overlay -o lowerdir='" + (under / "lower").string() + "',upperdir='" +
                         (under / "upper").string() + "',workdir='" + (under / "work").string() + "' '" +
                         top.string() + "'"));
            break;
        }
        case Kind::FaultyFuse: {
            const fs::path under = Image(folder, "mkfs.ext4 -q -m 0", 64 * 1024);
            if (under.empty()) return;
            fs::create_directory(under / "shown");
            const fs::path top = folder / "faulty";
            control = folder / "faults";
            mounts.push_back(std::make_unique<Mount>(top, std::string(kFaultFs) + " '" + (under / "shown").string() +
                                                              "' '" + top.string() + "' '" + control.string() + "'"));
            break;
        }
        case Kind::Fuse:
        case Kind::FuseOnBtrfs: {
            const fs::path under = Image(folder, kind == Kind::Fuse ? "mkfs.ext4 -q -m 0" : "mkfs.btrfs -q",
                                         kind == Kind::Fuse ? 64 * 1024 : 128 * 1024);
            if (under.empty()) return;
            fs::create_directory(under / "shown");
            const fs::path top = folder / "fuse";
            mounts.push_back(std::make_unique<Mount>(
                top, "bindfs -o allow_other '" + (under / "shown").string() + "' '" + top.string() + "'"));
            break;
        }
        }
        if (!mounts.empty() && mounts.back()->Mounted()) {
            data = mounts.back()->path() / "data";
            fs::create_directory(data);
        }
    }
    bool Mounted() const { return !data.empty(); }
    // A crash right after the save (see LoopDisk::CrashAndRemount).
    bool CrashAndRemount() { return disk && disk->CrashAndRemount(); }
    fs::path data, filled, control;

private:
    fs::path Image(const TestFolder& folder, const std::string& make, long long kibibytes) {
        disk.emplace(folder, "disk", make, kibibytes);
        if (!disk->Mounted()) return {};
        filled = disk->path();
        data = disk->path() / "data";
        fs::create_directory(data);
        return disk->path();
    }
    std::optional<LoopDisk> disk;
    std::vector<std::unique_ptr<Mount>> mounts;  // unmounted before the disk below them
};

bool Succeeds(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// What a file carries besides its bytes, in words, for a comparison that names what changed.
std::string TraitsOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "gone";
    std::string traits = "mode " + std::to_string(info.st_mode & 07777) + " owner " + std::to_string(info.st_uid) +
                         ":" + std::to_string(info.st_gid);
    char names[4096];
    const ssize_t length = ::listxattr(file.c_str(), names, sizeof names);
    std::set<std::string> attributes;
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        char value[1024];
        const ssize_t size = ::getxattr(file.c_str(), names + at, value, sizeof value);
        attributes.insert(std::string(names + at) + "=" + std::string(value, size > 0 ? size : 0));
    }
    for (const std::string& attribute : attributes) traits += " " + attribute;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) traits += " flags " + std::to_string(flags);
    if (fd >= 0) ::close(fd);
    return traits;
}

// Another user who lists the folder over and over and opens every name in it that is not one of
// `known`, reading from it: it counts the files that it could read, until it is stopped; given the
// size of the whole file that it may read (`whole`), only those that it read in part.
class PryingUser {
public:
    PryingUser(const fs::path& folder, std::set<std::string> known, long long whole = -1) {
        int stop[2];
        if (::pipe(stop) != 0) return;
        const testing::UnprivilegedUser user = testing::UnprivilegedIds();
        child = ::fork();
        if (child == 0) {
            ::close(stop[1]);
            if (!testing::BecomeUnprivileged(user)) ::_exit(255);
            ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
            int opened = 0;
            char byte;
            while (::read(stop[0], &byte, 1) < 0 && errno == EAGAIN) {
                DIR* listing = ::opendir(folder.c_str());
                if (listing == nullptr) ::_exit(254);
                while (const dirent* entry = ::readdir(listing)) {
                    const std::string name = entry->d_name;
                    if (known.count(name) != 0 || name == "." || name == "..") {
                        continue;
                    }
                    const int fd = ::open((folder / entry->d_name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd < 0) continue;
                    if (whole < 0) {
                        if (::read(fd, &byte, 1) >= 0) ++opened;
                    } else {
                        long long size = 0;
                        static char piece[1 << 16];
                        for (ssize_t got; (got = ::read(fd, piece, sizeof piece)) > 0;) size += got;
                        if (size != whole) ++opened;
                    }
                    ::close(fd);
                }
                ::closedir(listing);
            }
            ::_exit(std::min(opened, 250));
        }
        ::close(stop[0]);
        stopper = stop[1];
    }
    // How many scratch files (or files in part) it could read; -1 where it could not look.
    int Stop() {
        ::close(stopper);
        return child > 0 ? testing::ExitStatusOf(child) : -1;
    }

private:
    pid_t child = -1;
    int stopper = -1;
};

// Another program's flock on the file, held until it ends.
class Holder {
public:
    explicit Holder(const fs::path& file) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        child = ::fork();
        if (child == 0) {
            ::setpgid(0, 0);
            ::dup2(ready[1], STDOUT_FILENO);
            ::execlp("flock", "flock", "-x", file.c_str(), "sh", "-c", "echo y; exec sleep 600", nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        char held = 'n';
        holds = child > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~Holder() {
        if (child <= 0) return;
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
        testing::ExitStatusOf(child);
    }
    bool holds = false;

private:
    pid_t child = -1;
};

// Makes the calling process (a save's) short of descriptors as the limit says: false where it could not.
bool ShortOfDescriptors(Limit limit) {
    if (limit == Limit::NoDescriptorForNewFile) return testing::RefuseUnnamedFiles(EMFILE);
    if (limit != Limit::OneDescriptorLeft && limit != Limit::TwoDescriptorsLeft) return true;
    constexpr int kStandardOnes = 3;  // beside them, none open
    ::close_range(kStandardOnes, ~0U, 0);
    const rlim_t most = kStandardOnes + (limit == Limit::OneDescriptorLeft ? 1 : 2);
    const rlimit few{most, most};
    return ::setrlimit(RLIMIT_NOFILE, &few) == 0;
}

// A save in a child process, as the user (or root), as a program of the user's would run it, short of
// descriptors as `limit` says.
pid_t StartSave(const fs::path& file, const std::string& bytes, bool asUser, Limit limit = Limit::None) {
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    const pid_t child = ::fork();
    if (child == 0) {
        if (asUser && !testing::BecomeUnprivileged(user)) ::_exit(255);
        if (!ShortOfDescriptors(limit)) ::_exit(254);
        ::_exit(static_cast<int>(WriteFileBytes(file, bytes)));
    }
    return child;
}

FileStatus Save(const fs::path& file, const std::string& bytes, bool asUser, Limit limit = Limit::None) {
    const int status = testing::ExitStatusOf(StartSave(file, bytes, asUser, limit));
    return status < 0 ? FileStatus::OpenFailed : static_cast<FileStatus>(status);
}

// The system's rule that a link in a folder that everybody may write, such as /tmp, is followed only
// for its owner and the folder's (fs.protected_symlinks, on by default), on for a case, then as it was.
class LinksProtected {
public:
    LinksProtected() {
        std::ifstream("/proc/sys/fs/protected_symlinks") >> before;
        std::ofstream("/proc/sys/fs/protected_symlinks") << 1;
        int now = 0;
        std::ifstream("/proc/sys/fs/protected_symlinks") >> now;
        on = now == 1;
    }
    ~LinksProtected() {
        if (on && before != 1) std::ofstream("/proc/sys/fs/protected_symlinks") << before;
    }
    LinksProtected(const LinksProtected&) = delete;
    LinksProtected& operator=(const LinksProtected&) = delete;
    bool on = false;

private:
    int before = -1;
};

std::string Content(char letter, long long size) { return std::string(static_cast<std::size_t>(size), letter); }

struct Case {
    Kind kind;
    Shape shape;
    Limit limit;
    Actor actor;
    long long oldBytes, newBytes;
    FileStatus expected;
    // A FaultyFuse file system's faults, armed right before the save (lines of its control file).
    const char* faults = "";
};

using K = Kind;
using S = Shape;
using L = Limit;
using A = Actor;

const Case kCases[] = {
    // Another user never opens a scratch file of a private file, on any file system.
    {K::Ext2, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Ext4, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Xfs, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Btrfs, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Tmpfs, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::OverlayOnExt4, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::OverlayOnBtrfs, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Fuse, S::OneName, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Fuse, S::TwoNames, L::None, A::Prying, 3 * kMiB, 2 * kMiB, FileStatus::Ok},
    // A file with holes, written in place on a nearly full disk: refused whole.
    {K::Ext2, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Ext4, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Xfs, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Btrfs, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Tmpfs, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::OverlayOnExt4, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::OverlayOnBtrfs, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Fuse, S::Sparse, L::FullDisk, A::None, 16 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Ext4, S::Sparse, L::None, A::None, 16 * kMiB, 8 * kMiB, FileStatus::Ok},
    // Stacked on a file system that copies on write: no block is overwritten without room.
    {K::OverlayOnBtrfs, S::TwoNames, L::FullDisk, A::None, 8 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::OverlayOnBtrfs, S::TwoNames, L::None, A::None, 8 * kMiB, 3 * kMiB + 5, FileStatus::Ok},
    // A FUSE file system that claims no room ahead, on one that copies on write.
    {K::FuseOnBtrfs, S::TwoNames, L::FullDisk, A::None, 8 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    // Room short of the margin for the file system's own records: refused.
    {K::Fuse, S::TwoNames, L::MarginOnly, A::None, 8 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    // Blocks shared with a copy or a snapshot.
    {K::Xfs, S::Reflinked, L::FullDisk, A::None, 8 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Btrfs, S::Reflinked, L::FullDisk, A::None, 8 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Btrfs, S::Snapshot, L::FullDisk, A::None, 8 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    {K::Btrfs, S::Snapshot, L::None, A::None, 8 * kMiB, 5 * kMiB + 3, FileStatus::Ok},
    // A shorter content of whole blocks, and none, cloned into a longer file: its old tail goes.
    {K::Btrfs, S::TwoNames, L::None, A::None, 8 * kMiB, 2 * kMiB, FileStatus::Ok},
    {K::Btrfs, S::TwoNames, L::None, A::None, 8 * kMiB, 0, FileStatus::Ok},
    {K::Ext4, S::TwoNames, L::None, A::None, 8 * kMiB, 0, FileStatus::Ok},
    {K::OverlayOnBtrfs, S::TwoNames, L::None, A::None, 8 * kMiB, 0, FileStatus::Ok},
    // What writing clears, and what the kernel may take without a word, is given after the bytes.
    {K::Ext4, S::SetUserId, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Btrfs, S::SetUserId, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Fuse, S::SetUserId, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Ext4, S::SetGroupId, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Xfs, S::SetGroupId, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Ext4, S::Capability, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Btrfs, S::Capability, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Ext4, S::NoDump, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Btrfs, S::NoCopyOnWrite, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Ext4, S::AclAndXattrs, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Xfs, S::AclAndXattrs, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Tmpfs, S::AclAndXattrs, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::OverlayOnExt4, S::AclAndXattrs, L::None, A::None, 4096, 3000, FileStatus::Ok},
    // A write-only file grows where a file system claims no room ahead.
    {K::Ext2, S::WriteOnly, L::None, A::None, 4 * kMiB, 6 * kMiB, FileStatus::Ok},
    {K::Ext4, S::WriteOnly, L::None, A::None, 4 * kMiB, 6 * kMiB, FileStatus::Ok},
    // Growth of a file written in place where the file system claims no room ahead: a hole would take
    // no room, and the write would run out of it part-way.
    {K::Ext2, S::TwoNames, L::FullDisk, A::None, 2 * kMiB, 8 * kMiB, FileStatus::DiskFull},
    // No inode left: a file of one name is kept, one of two names is written.
    {K::FewInodes, S::OneName, L::FullMetadata, A::None, 4096, 3000, FileStatus::DiskFull},
    {K::FewInodes, S::TwoNames, L::FullMetadata, A::None, 4096, 3000, FileStatus::Ok},
    // No descriptor left for the scratch file, or for its folder: no save, and none in place.
    {K::Ext4, S::OneName, L::OneDescriptorLeft, A::None, 4096, 3000, FileStatus::TooManyFilesOpen},
    {K::Ext4, S::TwoNames, L::OneDescriptorLeft, A::None, 8 * kMiB, 3000, FileStatus::TooManyFilesOpen},
    {K::Ext4, S::OneName, L::TwoDescriptorsLeft, A::None, 4096, 3000, FileStatus::TooManyFilesOpen},
    {K::Ext4, S::OneName, L::NoDescriptorForNewFile, A::None, 4096, 3000, FileStatus::TooManyFilesOpen},
    // A look at the file that fails is no answer: neither "no such file", which a new file would take
    // the place of, nor "no link", which would be replaced itself. One that says "no such file" falsely
    // is looked at again. (The kernel asks twice for a look at a name that it knows: it checks the name,
    // then looks it up afresh: four failures fail two looks, six three.)
    {K::FaultyFuse, S::OneName, L::None, A::None, 4096, 3000, FileStatus::DiskError, "getattr /data/keep.spec EIO 4"},
    {K::FaultyFuse, S::TwoNames, L::None, A::None, 4096, 3000, FileStatus::DiskError, "getattr /data/keep.spec EIO 4"},
    {K::FaultyFuse, S::OneName, L::None, A::None, 4096, 3000, FileStatus::NoAnswer,
     "getattr /data/keep.spec ETIMEDOUT 4"},
    {K::FaultyFuse, S::OneName, L::None, A::None, 4096, 3000, FileStatus::Ok, "getattr /data/keep.spec ENOENT 6"},
    {K::FaultyFuse, S::TwoNames, L::None, A::None, 4096, 3000, FileStatus::Ok, "getattr /data/keep.spec ENOENT 6"},
    {K::FaultyFuse, S::Link, L::None, A::None, 4096, 3000, FileStatus::DiskError, "getattr /data/link.spec EIO 4"},
    // So is a look at what the file carries that failed: nor is it written in place for it.
    {K::FaultyFuse, S::OneName, L::None, A::None, 4096, 3000, FileStatus::DiskError, "listxattr /data/keep.spec EIO"},
    // The new file's bytes could not be handed to the disk: it never takes the file's place.
    {K::FaultyFuse, S::OneName, L::None, A::None, 4096, 3000, FileStatus::DiskError, "fsync EIO"},
    {K::FaultyFuse, S::NewName, L::None, A::None, 0, 3000, FileStatus::DiskError, "fsync EIO"},
    // A disk that reports no room left.
    {K::FaultyFuse, S::TwoNames, L::None, A::None, 8 * kMiB, 3000, FileStatus::DiskFull, "statfs zero"},
    // Links are followed as the system follows them: one that another user planted in a folder that
    // everybody may write is refused, as the system refuses to follow it, and nothing is written.
    {K::Tmpfs, S::Link, L::None, A::None, 4096, 3000, FileStatus::Ok},
    {K::Tmpfs, S::PlantedLinks, L::None, A::None, 4096, 3000, FileStatus::PermissionDenied},
    // What a save said it saved is there after a crash right after it, whichever way it was saved.
    {K::Xfs, S::OneName, L::None, A::Crash, 4096, 3000, FileStatus::Ok},
    {K::Xfs, S::NewName, L::None, A::Crash, 0, 3000, FileStatus::Ok},
    {K::Xfs, S::TwoNames, L::None, A::Crash, 4096, 3000, FileStatus::Ok},
    {K::Ext4, S::OneName, L::None, A::Crash, 4096, 3000, FileStatus::Ok},
    {K::Ext4, S::NewName, L::None, A::Crash, 0, 3000, FileStatus::Ok},
    // Another program's lock: the save waits for it, then says so.
    {K::Fuse, S::OneName, L::None, A::Lock, 4096, 3000, FileStatus::InUse},
    {K::OverlayOnBtrfs, S::TwoNames, L::None, A::Lock, 4096, 3000, FileStatus::InUse},
    // Saves killed at random moments; first saves of a new name from two programs at once.
    {K::Ext4, S::OneName, L::None, A::Kills, 1 * kMiB, 1 * kMiB + 1, FileStatus::Ok},
    {K::Fuse, S::OneName, L::None, A::Kills, 1 * kMiB, 1 * kMiB + 1, FileStatus::Ok},
    {K::Ext4, S::NewName, L::None, A::None, 0, 3000, FileStatus::Ok},
    {K::Fuse, S::NewName, L::None, A::None, 0, 3000, FileStatus::Ok},
    {K::Fuse, S::NewName, L::None, A::RivalFirstSaves, 0, 300 * 1024, FileStatus::Ok},
    {K::Fuse, S::NewName, L::None, A::PryingOnFirstSaves, 0, 4 * kMiB, FileStatus::Ok},
    {K::Ext4, S::NewNameUnderDefaultAcl, L::None, A::None, 0, 3000, FileStatus::Ok},
    {K::Tmpfs, S::NewNameUnderDefaultAcl, L::None, A::None, 0, 3000, FileStatus::Ok},
};

class SaveTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SaveTable, EndsWithOneContentWholeItsTraitsAndNothingLeft) {
    const Case& c = kCases[GetParam()];
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    const std::string what = std::string(NameOf(c.kind)) + ", shape " + std::to_string(static_cast<int>(c.shape)) +
                             ", limit " + std::to_string(static_cast<int>(c.limit)) + ", actor " +
                             std::to_string(static_cast<int>(c.actor)) + ", " + std::to_string(c.newBytes) +
                             " bytes" + (*c.faults != '\0' ? std::string(", ") + c.faults : "");
    const auto began = std::chrono::steady_clock::now();
    TestFolder folder;
    ::chmod(folder.path().c_str(), 0755);  // the other user reaches the files through it
    CaseDisk disk(folder, c.kind);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "this machine mounts no such file system for the test: " << what;
    }
    const bool linked = c.shape == S::Link || c.shape == S::PlantedLinks;
    std::optional<LinksProtected> protection;
    if (linked) {
        protection.emplace();
        if (!protection->on) GTEST_SKIP() << "this machine protects no links for the test: " << what;
    }
    fs::path inside = disk.data;
    if (c.shape == S::Snapshot) {
        inside = disk.filled / "volume";
        ASSERT_TRUE(Succeeds("btrfs subvolume create '" + inside.string() + "'")) << what;
    }
    const bool asUser = c.shape == S::SetUserId || c.shape == S::SetGroupId || c.shape == S::WriteOnly;
    const fs::path file = inside / "keep.spec";
    // The name that the save is given.
    const fs::path saved = linked ? inside / "link.spec" : file;
    const std::string old = Content('o', c.oldBytes), bytes = Content('n', c.newBytes);
    std::set<std::string> names;
    const bool isNew = c.shape == S::NewName || c.shape == S::NewNameUnderDefaultAcl;
    if (c.shape == S::NewNameUnderDefaultAcl) {
        ASSERT_TRUE(Succeeds("setfacl -d -m u:" + std::to_string(user.uid) + ":rw '" + inside.string() + "'")) << what;
    }
    if (isNew) {
        // A killed first save's scratch file, and a file of the user's own whose name only looks like one.
        folder.Write(inside / ".keep.spec.sorvanta-save-0123abcd", "leftover");
        folder.Write(inside / ".keep.spec.sorvanta-save-0123abcd9", "the user's own");
        names.insert(".keep.spec.sorvanta-save-0123abcd9");
    } else {
        if (c.shape == S::NoCopyOnWrite) {
            folder.Write(file, "");
            ASSERT_TRUE(Succeeds("chattr +C '" + file.string() + "'")) << what;
        }
        if (c.shape == S::Sparse) {
            // Holes between pieces of 1 MiB: its blocks take a quarter of its size.
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0) << what;
            ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(c.oldBytes)), 0) << what;
            for (long long at = 0; at < c.oldBytes; at += 4 * kMiB) {
                ASSERT_EQ(::pwrite(fd, old.data(), kMiB, static_cast<off_t>(at)), kMiB) << what;
            }
            ::close(fd);
        } else {
            std::ofstream(file, std::ios::binary | std::ios::app) << old;
        }
        names.insert("keep.spec");
        ::chmod(file.c_str(), 0600);
    }
    const bool twoNames = c.shape == S::TwoNames || c.shape == S::Sparse || c.shape == S::Reflinked ||
                          c.shape == S::Snapshot || c.shape == S::WriteOnly;
    if (twoNames) {
        fs::create_hard_link(file, inside / "second.spec");
        names.insert("second.spec");
        // A FUSE file system tells the new count of names only once the old one it told ends.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        struct stat info {};
        while (::stat(file.c_str(), &info) == 0 && info.st_nlink < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string wholeOld = old;
    if (c.shape == S::Sparse) wholeOld = folder.Read(file);
    if (c.shape == S::Reflinked) {
        ASSERT_TRUE(Succeeds("cp --reflink=always '" + file.string() + "' '" + (inside / "copy.spec").string() + "'"))
            << what;
        names.insert("copy.spec");
    }
    if (c.shape == S::Snapshot) {
        ASSERT_TRUE(Succeeds("btrfs subvolume snapshot '" + inside.string() + "' '" +
                        (disk.filled / "snapshot").string() + "'"))
            << what;
    }
    if (asUser) {
        for (const fs::path& name : {inside, file}) ::chown(name.c_str(), user.uid, user.gid);
    }
    switch (c.shape) {
    case S::SetUserId: ::chmod(file.c_str(), 04755); break;
    case S::SetGroupId: ::chmod(file.c_str(), 02755); break;
    case S::WriteOnly: ::chmod(file.c_str(), 0222); break;
    case S::Capability:
        ::chmod(file.c_str(), 0755);
        ASSERT_TRUE(Succeeds("setcap cap_net_raw+ep '" + file.string() + "'")) << what;
        break;
    case S::NoDump: ASSERT_TRUE(Succeeds("chattr +d '" + file.string() + "'")) << what; break;
    case S::AclAndXattrs:
        ASSERT_TRUE(Succeeds("setfacl -m u:" + std::to_string(user.uid) + ":r '" + file.string() + "'")) << what;
        ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "probe", 5, 0), 0) << what;
        break;
    default: break;
    }
    ::chmod(inside.c_str(), linked ? 01777 : 0755);
    if (c.shape == S::Link) fs::create_symlink("keep.spec", saved);
    if (c.shape == S::PlantedLinks) {
        const int planted = testing::RunUnprivileged([&] {
            const bool both = ::symlink("keep.spec", saved.c_str()) == 0 &&
                              ::symlink("made.spec", (inside / "dangling.spec").c_str()) == 0;
            return both ? 0 : 1;
        });
        ASSERT_EQ(planted, 0) << what;
        names.insert("dangling.spec");
    }
    if (linked) names.insert("link.spec");
    const std::string traits = isNew ? "" : TraitsOf(file);
    // Room for half the new bytes: a write that runs out of it part-way would mix the file.
    if (c.limit == L::FullDisk) testing::LeaveFreeIn(disk.filled, c.newBytes / 2);
    if (c.limit == L::MarginOnly) {
        // Room for the bytes, but not for an eighth more.
        const long long free = testing::LeaveFreeIn(disk.filled, c.newBytes + c.newBytes / 16);
        ASSERT_GT(free, c.newBytes) << what;
    }
    int inodesTaken = 0;
    if (c.limit == L::FullMetadata) {
        for (int fd; inodesTaken < 100000; ++inodesTaken) {
            const fs::path taker = inside / ("inode" + std::to_string(inodesTaken));
            if ((fd = ::open(taker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)) < 0) break;
            ::close(fd);
        }
        ASSERT_EQ(errno, ENOSPC) << what;
    }
    const std::set<std::string> before = folder.Names(inside);
    if (!disk.control.empty()) std::ofstream(disk.control) << c.faults << "\n";
    if (c.actor == A::Crash) {
        // All but the save is on the disk before the crash.
        const int fd = ::open(inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_TRUE(fd >= 0 && ::syncfs(fd) == 0) << what;
        ::close(fd);
    }

    FileStatus status = FileStatus::Ok;
    if (c.actor == A::Prying) {
        PryingUser other(inside, before);
        for (int save = 0; save < 12 && status == FileStatus::Ok; ++save) {
            status = Save(saved, save % 2 == 0 ? bytes : old, false);
        }
        if (status == FileStatus::Ok) status = Save(saved, bytes, false);
        EXPECT_EQ(other.Stop(), 0) << what << ": the other user read scratch files";
    } else if (c.actor == A::Lock) {
        const Holder holder(file);
        ASSERT_TRUE(holder.holds) << what;
        const auto start = std::chrono::steady_clock::now();
        status = Save(saved, bytes, false);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::seconds(4)) << what;
        EXPECT_LT(waited, std::chrono::seconds(20)) << what;
    } else if (c.actor == A::Kills) {
        std::mt19937 random(std::random_device{}());
        for (int kill = 0; kill < 20; ++kill) {
            const pid_t child = StartSave(saved, kill % 2 == 0 ? bytes : old, false);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            ::kill(child, SIGKILL);
            testing::ExitStatusOf(child);
            const std::string now = folder.Read(file);
            ASSERT_TRUE(now == old || now == bytes) << what << ": a killed save left " << now.size() << " bytes";
        }
        status = Save(saved, bytes, false);
    } else if (c.actor == A::RivalFirstSaves) {
        // Four programs save the new name at once, over and over, the file removed between.
        for (int round = 0; round < 40 && status == FileStatus::Ok; ++round) {
            fs::remove(file);
            std::vector<pid_t> rivals;
            for (int rival = 0; rival < 4; ++rival) rivals.push_back(StartSave(saved, bytes, false));
            for (const pid_t rival : rivals) {
                const int ended = testing::ExitStatusOf(rival);
                EXPECT_EQ(ended, 0) << what << ", round " << round << ": "
                                    << (ended < 0 ? "killed" : FileStatusText(static_cast<FileStatus>(ended)));
                if (ended != 0) status = FileStatus::WriteFailed;
            }
        }
    } else if (c.actor == A::PryingOnFirstSaves) {
        // Another user reads every file that the folder shows, as first saves of the name come and go:
        // none in part.
        PryingUser other(inside, {".keep.spec.sorvanta-save-0123abcd", ".keep.spec.sorvanta-save-0123abcd9"},
                         c.newBytes);
        for (int round = 0; round < 20 && status == FileStatus::Ok; ++round) {
            fs::remove(file);
            status = Save(saved, bytes, false);
        }
        EXPECT_EQ(other.Stop(), 0) << what << ": the other user read a file in part";
    } else {
        status = Save(saved, bytes, asUser, c.limit);
    }
    if (c.actor == A::Crash) {
        ASSERT_TRUE(disk.CrashAndRemount()) << what;
    }
    if (!disk.control.empty()) std::ofstream(disk.control) << "\n";
    EXPECT_EQ(status, c.expected) << what << ", " << testing::FreeIn(disk.filled) << " bytes free after";
    const bool savedNew = isNew && status == FileStatus::Ok;
    if (savedNew) {
        names.insert("keep.spec");
        // The new file has what any file made there has.
        const fs::path made = inside / "made";
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0) << what;
        ::close(fd);
        EXPECT_EQ(TraitsOf(file), TraitsOf(made)) << what;
        fs::remove(made);
    }
    if (isNew) {
        EXPECT_EQ(folder.Names(inside), names) << what << ": a killed save's leftover, or a file too many";
    }
    const std::string& wanted = status == FileStatus::Ok ? bytes : wholeOld;
    const std::string now = folder.Read(file);
    EXPECT_TRUE(now == wanted) << what << ": the file holds " << now.size() << " bytes, not " << wanted.size()
                               << " (" << (now.empty() ? '-' : now.front()) << " first)";
    if (twoNames) {
        EXPECT_TRUE(folder.Read(inside / "second.spec") == now) << what << ": its second name";
    }
    if (c.shape == S::Reflinked) {
        EXPECT_TRUE(folder.Read(inside / "copy.spec") == old) << what << ": the copy";
    }
    if (c.shape == S::Snapshot) {
        EXPECT_TRUE(folder.Read(disk.filled / "snapshot" / "keep.spec") == old) << what << ": the snapshot";
    }
    if (linked) {
        EXPECT_TRUE(fs::is_symlink(saved)) << what << ": the link";
    }
    if (c.shape == S::PlantedLinks) {
        // A planted link to a name that is free makes no file there either.
        EXPECT_EQ(Save(inside / "dangling.spec", bytes, false), FileStatus::PermissionDenied) << what;
        EXPECT_TRUE(fs::is_symlink(inside / "dangling.spec")) << what << ": the dangling link";
    }
    if (!isNew) {
        EXPECT_EQ(TraitsOf(file), traits) << what;
    }

    // The next save (with room) leaves nothing beside the file.
    fs::remove(disk.filled / "filler");
    for (int taken = 0; taken < inodesTaken; ++taken) fs::remove(inside / ("inode" + std::to_string(taken)));
    EXPECT_EQ(Save(file, old, asUser), FileStatus::Ok) << what << ", the next save";
    std::set<std::string> after = folder.Names(inside);
    names.insert("keep.spec");
    EXPECT_EQ(after, names) << what << ", after the next save";
    std::cout << what << ": " << FileStatusText(status) << " ("
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count()
              << " ms)\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveTable, ::testing::Range<std::size_t>(0, std::size(kCases)));

}  // namespace
}  // namespace sorvanta
