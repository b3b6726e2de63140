/*
 * Mounts file systems for tests by running shell commands, then measures or uses up their room.
 * Whether the commands worked is kept in one flag per object, which the destructors read to
 * unmount only what was mounted. The disk's own room calls pass on to the free functions at the
 * end.
 */
#include "loop_disk.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace sorvanta::testing {

LoopDisk::LoopDisk(const TestFolder& folder, const std::string& name, const std::string& makeFileSystem,
                   long long kibibytes, const std::string& mountOptions)
    : image(folder / (name + ".img")),
      mountPoint(folder / name),
      options(mountOptions.empty() ? "loop" : "loop," + mountOptions) {
    std::filesystem::create_directory(mountPoint);
    const std::string commands = "truncate -s " + std::to_string(kibibytes) + "K '" + image.string() + "' && " +
                                 makeFileSystem + " '" + image.string() + "' >/dev/null 2>&1 && mount -o " + options +
                                 " '" + image.string() + "' '" + mountPoint.string() + "' 2>/dev/null";
    // Without root no command runs. The && chain mounts the image only once sizing it and making
    // the file system both succeeded.
    mounted = ::geteuid() == 0 && std::system(commands.c_str()) == 0;
}

LoopDisk::~LoopDisk() {
    if (mounted) std::system(("umount '" + mountPoint.string() + "'").c_str());
}

bool LoopDisk::CrashAndRemount() {
    if (!mounted) return false;
    const std::string folder = "'" + mountPoint.string() + "'";
    const bool stopped = std::system(("xfs_io -x -c shutdown " + folder + " >/dev/null 2>&1").c_str()) == 0;
    const std::string mount = "mount -o " + options + " '" + image.string() + "' " + folder + " 2>/dev/null";
    // A failed umount leaves the flag true, so the destructor tries again; after a successful one
    // it tells whether the new mount took.
    mounted = std::system(("umount " + folder).c_str()) != 0 || std::system(mount.c_str()) == 0;
    return stopped && mounted;
}

long long LoopDisk::LeaveFree(long long bytes) const { return LeaveFreeIn(mountPoint, bytes); }

long long LoopDisk::Free() const { return FreeIn(mountPoint); }

Mount::Mount(const std::filesystem::path& mountPoint, const std::string& command) : mountPoint(mountPoint) {
    std::filesystem::create_directories(mountPoint);
    mounted = ::geteuid() == 0 && std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

Mount::~Mount() {
    if (mounted) std::system(("umount '" + mountPoint.string() + "'").c_str());
}

long long LeaveFreeIn(const std::filesystem::path& folder, long long bytes) {
    const int filler = ::open((folder / "filler").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (filler < 0) return FreeIn(folder);
    // Claimed in ever smaller pieces, without writing them where the file system claims room
    // ahead: the last pieces fill what the larger ones left.
    const std::string zeros(1 << 20, '\0');
    // Zeros are written only where fallocate is not supported. A short write counts as refused:
    // size stays, and a smaller piece starts at the same offset.
    const auto claim = [&](off_t at, off_t piece) {
        if (::fallocate(filler, 0, at, piece) == 0) return true;
        return errno == EOPNOTSUPP && ::pwrite(filler, zeros.data(), static_cast<std::size_t>(piece), at) == piece;
    };
    off_t size = 0;
    // From 1 MiB by quarters down to 1 KiB. With 60 MiB claimed and 4 MiB to leave, the file is
    // then cut to 56 MiB.
    for (off_t piece = 1 << 20; piece >= 1024; piece /= 4) {
        while (claim(size, piece)) size += piece;
    }
    ::ftruncate(filler, size > bytes ? size - bytes : 0);
    ::syncfs(filler);  // a file system that copies on write counts freed blocks once they are written
    ::close(filler);
    return FreeIn(folder);
}

long long FreeIn(const std::filesystem::path& folder) {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) return -1;
    // f_bavail omits blocks reserved for root; 1000 blocks of 4096 bytes give 4096000.
    return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

}  // namespace sorvanta::testing
