#pragma once
// Test helper (Linux): a file system of a given kind in a sparse image file, mounted through a loop
// device inside a test folder, where the machine lets the test mount one (root, loop devices, the
// kind's mkfs). The tests of saves onto a full disk, and of what a file system alone keeps, run on
// it.

#include <filesystem>
#include <string>

#include "test_folder.h"

namespace sorvanta::testing {

class LoopDisk {
public:
    // `makeFileSystem` is the command that makes it, given the image's path after it
    // ("mkfs.btrfs -q", "mkfs.xfs -q -m reflink=1"); the image takes `kibibytes` KiB. It is mounted
    // with `mountOptions` besides the loop device ("uquota": xfs counts each user's blocks).
    LoopDisk(const TestFolder& folder, const std::string& name, const std::string& makeFileSystem, long long kibibytes,
             const std::string& mountOptions = "");
    ~LoopDisk();
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::filesystem::path& path() const { return mountPoint; }

    // Stops the file system at once, as a crash or a power cut would, without handing to the disk what
    // it had not handed over yet (xfs, and ext4: their shutdown call), then mounts it again, which
    // reads its journal: what a save said it saved must be there. False where it could not be done.
    bool CrashAndRemount();

    // Fills the disk with a file of root's ("filler") until no byte more fits, then gives `bytes`
    // of it back: what is left for the user then, as the file system counts it.
    long long LeaveFree(long long bytes) const;
    // The room left for the user, as the file system counts it.
    long long Free() const;

private:
    std::filesystem::path image, mountPoint;
    std::string options;
    bool mounted = false;
};

// A file system mounted by `command` (run by the shell, as root) onto `mountPoint`, a new folder:
// tmpfs, an overlay, a FUSE file system over a folder of a LoopDisk. Unmounted at its end.
class Mount {
public:
    Mount(const std::filesystem::path& mountPoint, const std::string& command);
    ~Mount();
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    bool Mounted() const { return mounted; }
    const std::filesystem::path& path() const { return mountPoint; }

private:
    std::filesystem::path mountPoint;
    bool mounted = false;
};

// LoopDisk::LeaveFree for the file system that holds `folder`: fills it with a file of root's there.
long long LeaveFreeIn(const std::filesystem::path& folder, long long bytes);
// The room left for the user on the file system that holds `folder`.
long long FreeIn(const std::filesystem::path& folder);

}  // namespace sorvanta::testing
