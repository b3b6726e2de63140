// The file calls of Linux.

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileSystemCalls.h"

namespace sorvanta::files {

namespace {

// File systems known to write a changed block where it stands (the magic numbers of statfs; ext2,
// ext3 and ext4 share one). Every other one is taken to copy on write, as btrfs, bcachefs and ZFS do,
// and so are those stacked on another (overlay, FUSE), which may lie on one that does.
constexpr unsigned long kExfatMagic = 0x2011bab0;

bool OverwritesInPlace(int fd) {
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0) return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case kExfatMagic: return true;
    default: return false;
    }
}

// Whether a block of the file is shared with another file (a reflinked copy, a snapshot), as the
// file system maps its extents. A file system that maps none shares none.
bool HasSharedBlocks(int fd) {
    constexpr unsigned kExtentsAtOnce = 64;
    // The request and the extents that the system puts after it.
    alignas(fiemap) unsigned char request[sizeof(fiemap) + kExtentsAtOnce * sizeof(fiemap_extent)];
    auto* map = reinterpret_cast<fiemap*>(request);
    unsigned long long start = 0;
    for (;;) {
        *map = fiemap{};
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_extent_count = kExtentsAtOnce;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0) return false;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            if ((extent.fe_flags & FIEMAP_EXTENT_SHARED) != 0) return true;
            if ((extent.fe_flags & FIEMAP_EXTENT_LAST) != 0) return false;
        }
        const fiemap_extent& last = map->fm_extents[map->fm_mapped_extents - 1];
        start = last.fe_logical + last.fe_length;
    }
}

// Gives every block of the file's first `size` bytes room without changing a byte of it, where the
// file system claims no room ahead (ext2, exfat): the holes among its blocks, as the file system maps
// them, and its part beyond its end are written with zeros, which they read as already. (glibc's
// own fallback reads every block to write it back, which a file open for writing alone cannot.) A
// file system that maps no blocks here has no holes.
bool FillWithZeros(int fd, long long size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    const long long end = std::min<long long>(info.st_size, size);
    const std::string zeros(1 << 16, '\0');
    const auto fill = [&](long long from, long long to) {
        for (long long at = from; at < to;) {
            const auto piece = static_cast<std::size_t>(std::min<long long>(to - at, zeros.size()));
            const ssize_t written = ::pwrite(fd, zeros.data(), piece, static_cast<off_t>(at));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            at += written;
        }
        return true;
    };
    constexpr unsigned kExtentsAtOnce = 64;
    alignas(fiemap) unsigned char request[sizeof(fiemap) + kExtentsAtOnce * sizeof(fiemap_extent)];
    auto* map = reinterpret_cast<fiemap*>(request);
    long long filled = 0;  // every byte before it has a block
    bool mapped = true;
    while (mapped && filled < end) {
        *map = fiemap{};
        map->fm_start = static_cast<unsigned long long>(filled);
        map->fm_length = static_cast<unsigned long long>(end - filled);
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = kExtentsAtOnce;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0) {
            if (errno != EOPNOTSUPP && errno != ENOTTY) return false;
            mapped = false;  // no holes to fill
            break;
        }
        if (map->fm_mapped_extents == 0) break;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            const auto from = static_cast<long long>(extent.fe_logical);
            if (from > filled && !fill(filled, std::min(from, end))) return false;
            filled = std::max(filled, from + static_cast<long long>(extent.fe_length));
        }
        if ((map->fm_extents[map->fm_mapped_extents - 1].fe_flags & FIEMAP_EXTENT_LAST) != 0) break;
    }
    if (mapped && filled < end && !fill(filled, end)) return false;
    return size <= info.st_size || fill(info.st_size, size);
}

// Whether an unnamed file can be named: through its entry in /proc (linking by the descriptor
// itself takes a privilege that few users hold).
bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

}  // namespace

// Opened without blocking, so that a pipe without a writer cannot hang the open.
int OpenForReading(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int OpenToLook(const std::filesystem::path& path) { return ::open(path.c_str(), O_PATH | O_CLOEXEC); }
int OpenForWriting(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}
int CreateExclusive(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}
int CreateUnnamed(const std::filesystem::path& folder) {
    if (!CanNameUnnamedFiles()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}
bool NameUnnamed(int fd, const std::filesystem::path& path) {
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}
int InfoOf(int fd, FileInfo& info) { return ::fstat(fd, &info); }
bool IsRegular(const FileInfo& info) { return S_ISREG(info.st_mode); }
bool NamesSameFile(int fd, const std::filesystem::path& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}
long long ReadInto(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long long WriteFrom(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }
bool FlushToDisk(int fd) { return ::fsync(fd) == 0; }
bool CloseDescriptor(int fd) { return ::close(fd) == 0; }
bool Resize(int fd, long long size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }
bool ReserveRoom(int fd, long long size) {
    if (size <= 0) return true;  // (which the system refuses to claim)
    int result;
    do {
        result = ::fallocate(fd, 0, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    if (result == 0 || errno != EOPNOTSUPP) return result == 0;
    return FillWithZeros(fd, size);
}

// Both kinds, so that a program that takes either finds the file held: flock's and the record
// locks of fcntl and lockf do not see each other. An open-file-description lock meets both a
// classic record lock and another description's lock, also within this process.
Locking TryLock(int fd) {
    const auto taken = [](int result) {
        if (result == 0) return Locking::Held;
        const bool held = errno == EWOULDBLOCK || errno == EAGAIN || errno == EACCES;
        return held ? Locking::HeldByAnother : Locking::NotOffered;
    };
    Locking whole;
    do {
        whole = taken(::flock(fd, LOCK_EX | LOCK_NB));
    } while (whole == Locking::NotOffered && errno == EINTR);
    if (whole == Locking::HeldByAnother) return whole;
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;  // from the start to the end, however long the file grows
    Locking record;
    do {
        record = taken(::fcntl(fd, F_OFD_SETLK, &range));
    } while (record == Locking::NotOffered && errno == EINTR);
    if (record == Locking::HeldByAnother) {
        if (whole == Locking::Held) ::flock(fd, LOCK_UN);
        return record;
    }
    return whole == Locking::Held || record == Locking::Held ? Locking::Held : Locking::NotOffered;
}
void Unlock(int fd) {
    struct flock range {};
    range.l_type = F_UNLCK;
    range.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &range);
    ::flock(fd, LOCK_UN);
}

bool CopiesOnWrite(int fd) { return !OverwritesInPlace(fd) || HasSharedBlocks(fd); }
bool CloneRange(int to, int from, long long fromOffset, long long length, long long toOffset) {
    file_clone_range range{};
    range.src_fd = from;
    range.src_offset = static_cast<__u64>(fromOffset);
    range.src_length = static_cast<__u64>(length);
    range.dest_offset = static_cast<__u64>(toOffset);
    return ::ioctl(to, FICLONERANGE, &range) == 0;
}
long long BlockSize(int fd) {
    struct statfs system {};
    return ::fstatfs(fd, &system) == 0 ? static_cast<long long>(system.f_bsize) : 0;
}
long long FreeRoom(int fd) {
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0) return -1;
    const long long unit = system.f_frsize != 0 ? system.f_frsize : system.f_bsize;
    return static_cast<long long>(system.f_bavail) * unit;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());  // (where that fails, the next save removes it as a leftover)
        return true;
    }
    // (EEXIST too: the name is taken.)
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    const int claim = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0) return false;
    ::close(claim);
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
}

FolderOnDisk::FolderOnDisk(const std::filesystem::path& folder)
    : fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
FolderOnDisk::~FolderOnDisk() {
    if (fd >= 0) ::close(fd);
}
// A folder whose file system keeps no records on a disk has nothing to hand over (EINVAL).
bool FolderOnDisk::Flush(int fileInIt) const {
    if (fd < 0) return ::syncfs(fileInIt) == 0;
    return ::fsync(fd) == 0 || errno == EINVAL;
}

void RemoveFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }
bool NamesFolder(const std::filesystem::path&) { return false; }
bool HasReadOnlyAttribute(const std::filesystem::path&) { return false; }
std::size_t LongestName(const std::filesystem::path& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}
// (The system's limit on any path that a call is given, its closing zero included.)
std::size_t LongestPath(std::size_t) { return PATH_MAX - 1; }

}  // namespace sorvanta::files
