// Saves in place onto nearly full disks of file systems mounted for the test, where overwriting a
// block takes new room: btrfs copies every block it writes, xfs a block that it shares with a
// reflinked copy. A save that finds no room for all of its bytes says so and leaves the file as it
// was; one that has the room writes all of them. So does a save beyond the user's quota. The images
// are larger than the full-disk test's file-size limit allows, so these cases run in a program of
// their own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "FileIo.h"
#include "loop_disk.h"
#include "refused_calls.h"
#include "test_folder.h"
#include "unprivileged_child.h"

namespace sorvanta {
namespace {

namespace fs = std::filesystem;
using testing::LoopDisk;
using testing::TestFolder;

constexpr long long kMiB = 1 << 20;
constexpr long long kNotFilled = -1;

// Where the first byte differs, for a failure that says whether the file was cut or mixed.
std::string Difference(const std::string& now, const std::string& wanted) {
    std::size_t at = 0;
    while (at < now.size() && at < wanted.size() && now[at] == wanted[at]) ++at;
    return "holds " + std::to_string(now.size()) + " bytes, not " + std::to_string(wanted.size()) +
           ", the first difference at " + std::to_string(at);
}

// Writes the file in pieces of 1 MiB from its end to its start, each on the disk before the next,
// with a piece of another file between them, so that the file system keeps them apart: a write
// over them then takes them one by one and goes as far as the room lasts, where one over a single
// piece can be refused whole (xfs).
void WriteInPieces(const fs::path& file, const std::string& bytes, const fs::path& between) {
    const int to = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int other = ::open(between.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    for (std::size_t end = bytes.size(); end > 0;) {
        const std::size_t start = end > kMiB ? end - kMiB : 0;
        const auto piece = static_cast<ssize_t>(end - start);
        ASSERT_EQ(::pwrite(to, bytes.data() + start, end - start, static_cast<off_t>(start)), piece);
        ASSERT_EQ(::fsync(to), 0);
        ASSERT_EQ(::write(other, bytes.data(), 4096), 4096);
        ASSERT_EQ(::fsync(other), 0);
        end = start;
    }
    ::close(to);
    ::close(other);
}

// Gives `copy` the blocks of `file` without copying them, as `cp --reflink` does.
bool Reflink(const fs::path& file, const fs::path& copy) {
    const int from = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const bool cloned = from >= 0 && to >= 0 && ::ioctl(to, FICLONE, from) == 0;
    if (from >= 0) ::close(from);
    if (to >= 0) ::close(to);
    return cloned;
}

TEST(FullDiskMounted, ASaveInPlaceWhereEveryBlockTakesNewRoomKeepsTheFileOrWritesItWhole) {
    const std::string btrfs = "mkfs.btrfs -q", xfs = "mkfs.xfs -q -m reflink=1";
    const struct {
        const char* what;
        const std::string& makeFileSystem;
        long long imageKiB;
        bool reflinked;       // the file shares its blocks with a copy
        bool folderTakesNew;  // else no scratch file can be made beside the file
        long long oldBytes, newBytes;
        long long leftFree;   // after the file is written; or not filled
        FileStatus expected;
    } cases[] = {
        {"btrfs with 2 MiB free", btrfs, 128 * 1024, false, true, 8 * kMiB, 8 * kMiB, 2 * kMiB, FileStatus::DiskFull},
        {"btrfs with 2 MiB free, in a folder that takes no new file", btrfs, 128 * 1024, false, false, 8 * kMiB,
         8 * kMiB, 2 * kMiB, FileStatus::DiskFull},
        {"btrfs with 1.5 MiB free, a shorter content that ends inside a block", btrfs, 128 * 1024, false, true,
         8 * kMiB, kMiB / 2 + 123, 3 * kMiB / 2, FileStatus::Ok},
        {"btrfs with room, in a folder that takes no new file", btrfs, 128 * 1024, false, false, 8 * kMiB,
         3 * kMiB + 5, kNotFilled, FileStatus::Ok},
        {"xfs, a reflinked file with 2 MiB free", xfs, 300 * 1024, true, true, 8 * kMiB, 8 * kMiB, 2 * kMiB,
         FileStatus::DiskFull},
        {"xfs, a reflinked file with room, a longer content", xfs, 300 * 1024, true, true, 8 * kMiB, 9 * kMiB + 7,
         kNotFilled, FileStatus::Ok},
    };
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    for (const auto& c : cases) {
        TestFolder folder;
        const LoopDisk disk(folder, "disk", c.makeFileSystem, c.imageKiB);
        if (!disk.Mounted()) {
            std::cout << "skipped, as this machine mounts no such image for the test (root, loop devices, "
                      << c.makeFileSystem << "): " << c.what << "\n";
            continue;
        }
        const fs::path inside = disk.path() / "data";
        const fs::path file = inside / "keep.spec";
        fs::create_directory(inside);
        const std::string old(static_cast<std::size_t>(c.oldBytes), 'o');
        const std::string saved(static_cast<std::size_t>(c.newBytes), 'n');
        WriteInPieces(file, old, disk.path() / "between");
        fs::create_hard_link(file, inside / "second.spec");  // so that it is written in place
        if (c.reflinked) {
            ASSERT_TRUE(Reflink(file, inside / "copy.spec")) << c.what;
        }
        for (const fs::path& name : {inside, file}) ASSERT_EQ(::chown(name.c_str(), user.uid, user.gid), 0) << c.what;
        ASSERT_EQ(::chmod(inside.c_str(), c.folderTakesNew ? 0755 : 0555), 0) << c.what;
        ::chmod(folder.path().c_str(), 0755);  // the child reaches the files through the test folder
        const std::set<std::string> names = folder.Names(inside);
        ::sync();
        if (c.leftFree != kNotFilled) {
            // Less than a save asks for where it checks the free room (the new bytes, an eighth more
            // and 1 MiB).
            const long long free = disk.LeaveFree(c.leftFree);
            ASSERT_LT(free, c.newBytes + c.newBytes / 8 + kMiB) << c.what << ": the disk was not filled";
        }

        const auto status = static_cast<FileStatus>(
            testing::RunUnprivileged([&] { return static_cast<int>(WriteFileBytes(file, saved)); }));
        ::chmod(inside.c_str(), 0755);
        EXPECT_EQ(status, c.expected) << c.what << ", " << disk.Free() << " bytes free after";
        const std::string& wanted = c.expected == FileStatus::Ok ? saved : old;
        const std::string now = folder.Read(file);
        EXPECT_TRUE(now == wanted) << c.what << ": keep.spec " << Difference(now, wanted);
        EXPECT_TRUE(folder.Read(inside / "second.spec") == wanted) << c.what << ": its second name";
        if (c.reflinked) {
            EXPECT_TRUE(folder.Read(inside / "copy.spec") == old) << c.what << ": the reflinked copy";
        }
        EXPECT_EQ(folder.Names(inside), names) << c.what;
    }
}

// The user's share of the disk runs out (a quota on xfs) while a save writes: on either path (a file
// of one name replaced by a new file, a file of two names written in place) the save says that the
// disk is full and leaves the file as it was; a content within the share is saved. Where the kernel
// offers no quotas, the share is the most that the child may write or claim at once.
TEST(FullDiskMounted, ASaveBeyondTheUsersQuotaKeepsTheFile) {
    constexpr long long kQuotaKiB = 512;
    const struct {
        const char* what;
        bool secondName;
        long long newBytes;
        FileStatus expected;
    } cases[] = {
        {"a file of one name, beyond the quota", false, 2 * kMiB, FileStatus::DiskFull},
        {"a file of two names, beyond the quota", true, 2 * kMiB, FileStatus::DiskFull},
        {"a file of one name, within the quota", false, 200 * 1024, FileStatus::Ok},
        {"a file of two names, within the quota", true, 200 * 1024, FileStatus::Ok},
    };
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    for (const auto& c : cases) {
        TestFolder folder;
        const LoopDisk disk(folder, "disk", "mkfs.xfs -q", 300 * 1024, "uquota");
        const std::string limit = "xfs_quota -x -c 'limit -u bhard=" + std::to_string(kQuotaKiB) + "k " +
                                  std::to_string(user.uid) + "' '" + disk.path().string() + "'";
        const bool quota = disk.Mounted() && user.uid != 0 && std::system(limit.c_str()) == 0;
        if (!quota) std::cout << "the kernel offers no quotas, so the user's share is emulated: " << c.what << "\n";
        const fs::path inside = (quota ? disk.path() : folder.path()) / "data";
        const fs::path file = inside / "keep.spec";
        fs::create_directory(inside);
        const std::string old(100 * 1024, 'o');
        const std::string saved(static_cast<std::size_t>(c.newBytes), 'n');
        folder.Write(file, old);
        if (c.secondName) fs::create_hard_link(file, inside / "second.spec");
        for (const fs::path& name : {inside, file}) ASSERT_EQ(::chown(name.c_str(), user.uid, user.gid), 0) << c.what;
        ::chmod(folder.path().c_str(), 0755);  // the child reaches the files through the test folder
        const std::set<std::string> names = folder.Names(inside);

        const auto status = static_cast<FileStatus>(testing::RunUnprivileged([&] {
            if (!quota && !testing::RefuseWritesBeyond(kQuotaKiB * 1024 - old.size(), EDQUOT)) return 254;
            return static_cast<int>(WriteFileBytes(file, saved));
        }));
        EXPECT_EQ(status, c.expected) << c.what;
        const std::string& wanted = c.expected == FileStatus::Ok ? saved : old;
        const std::string now = folder.Read(file);
        EXPECT_TRUE(now == wanted) << c.what << ": keep.spec " << Difference(now, wanted);
        if (c.secondName) {
            EXPECT_TRUE(folder.Read(inside / "second.spec") == wanted) << c.what << ": its second name";
        }
        EXPECT_EQ(folder.Names(inside), names) << c.what;
    }
}

}  // namespace
}  // namespace sorvanta
