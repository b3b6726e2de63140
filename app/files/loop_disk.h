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

    // Fills the disk with a file of root's ("filler") until no byte more fits, then gives `bytes`
    // of it back: what is left for the user then, as the file system counts it.
    long long LeaveFree(long long bytes) const;
    // The room left for the user, as the file system counts it.
    long long Free() const;

private:
    std::filesystem::path image, mountPoint;
    bool mounted = false;
};

}  // namespace sorvanta::testing
