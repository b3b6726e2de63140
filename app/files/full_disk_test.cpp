// Saving where the disk runs out part-way. The test command limits the size of every file that this
// process writes to 64 KiB (as a full disk would stop it), on Linux and under wine alike: a save
// beyond it must be reported as a full disk and leave the file it was to replace as it was. The
// test program starts as the program does: a write beyond the limit fails instead of ending it.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FileIo.h"
#include "SpectrumFile.h"
#include "test_folder.h"
#ifndef _WIN32
#include "loop_disk.h"
#include "refused_calls.h"
#include "unprivileged_child.h"
#endif

namespace sorvanta {
namespace {

using testing::TestFolder;

constexpr std::size_t kFileSizeLimit = 64 * 1024;  // as the test command sets it

class AsTheProgramStarts : public ::testing::Environment {
public:
    void SetUp() override { LetWritesBeyondTheFileSizeLimitFail(); }
};
::testing::Environment* const kStart = ::testing::AddGlobalTestEnvironment(new AsTheProgramStarts);

// A spectrum whose .spec file takes about `bytes` bytes.
struct Spectrum {
    explicit Spectrum(std::size_t bytes) {
        for (std::size_t i = 0; i < bytes / 18; ++i) {
            x.push_back(300.0 + 0.01 * static_cast<double>(i));
            y.push_back(1000.0 + static_cast<double>(i % 5000));
        }
    }
    FileStatus SaveAs(const std::filesystem::path& path) const {
        return WriteSpectrumFile(path, BuildSpectrumFileHeader("QE65C0042", "Wavelength\tCounts"), x.data(),
                                 y.data(), static_cast<int>(x.size()), '\t');
    }
    std::vector<double> x, y;
};

TEST(FullDisk, ASaveThatRunsOutOfRoomIsReportedAndKeepsTheFileItWasToReplace) {
    TestFolder folder;
    const Spectrum small(kFileSizeLimit / 8);
    ASSERT_EQ(small.SaveAs(folder / "keep.spec"), FileStatus::Ok) << "a save within the limit";
    const std::string old = folder.Read("keep.spec");
    ASSERT_FALSE(old.empty());

    EXPECT_EQ(Spectrum(4 * kFileSizeLimit).SaveAs(folder / "keep.spec"), FileStatus::DiskFull);
    const std::string now = folder.Read("keep.spec");
    EXPECT_TRUE(now == old) << "keep.spec holds " << now.size() << " bytes, not its old " << old.size();
    EXPECT_EQ(folder.Names(), std::set<std::string>{"keep.spec"}) << "no part of the new file stays";
}

TEST(FullDisk, ASaveThatRunsOutOfRoomLeavesNoNewFile) {
    TestFolder folder;
    EXPECT_EQ(Spectrum(4 * kFileSizeLimit).SaveAs(folder / "new.spec"), FileStatus::DiskFull);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(FullDisk, EveryWholeFileWriteKeepsTheOldBytesWhenItFails) {
    TestFolder folder;
    const std::string old = "old bytes";
    folder.Write("CurLan.cfg", old);  // the language choice, written the same way
    EXPECT_EQ(WriteFileBytes(folder / "CurLan.cfg", std::string(2 * kFileSizeLimit, 'x')), FileStatus::DiskFull);
    EXPECT_EQ(folder.Read("CurLan.cfg").substr(0, 100), old);
    EXPECT_EQ(WriteFileBytes(folder / "CurLan.cfg", "new bytes"), FileStatus::Ok);
    EXPECT_EQ(folder.Read("CurLan.cfg"), "new bytes");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"CurLan.cfg"});
}

#ifndef _WIN32
// In a folder where the user may make no new file, the file is written in place: room for the new
// bytes is claimed before the first of them is written, also where the file system claims no room
// ahead, by writing zeros where the file has no blocks yet, which needs no reading of the file (the
// user may not read it): either way the file is kept whole.
TEST(FullDisk, ASaveInPlaceThatFindsNoRoomKeepsTheFile) {
    const std::string old(kFileSizeLimit / 8, 'o');  // longer than a block of the disk
    const std::string longer(4 * kFileSizeLimit, 'n'), shorter(100, 's');
    const struct {
        const char* what;
        bool onExt2;          // else in the test folder
        bool refuseClaims;    // the file system claims no room ahead
        mode_t fileMode;
        const std::string& saved;
        FileStatus expected;
    } cases[] = {
        {"room claimed by the file system", false, false, 0644, longer, FileStatus::DiskFull},
        {"room claimed by the system, which reads the file", false, true, 0644, longer, FileStatus::DiskFull},
        {"a file that the user may not read", false, true, 0200, longer, FileStatus::DiskFull},
        {"a shorter content needs no room", false, true, 0200, shorter, FileStatus::Ok},
        {"a full ext2 disk", true, false, 0644, longer, FileStatus::DiskFull},
    };
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    for (const auto& c : cases) {
        TestFolder folder;
        // (an image within the file-size limit)
        std::optional<testing::LoopDisk> disk;
        if (c.onExt2 && !disk.emplace(folder, "ext2", "mkfs.ext2 -q -F -m 0 -b 1024 -N 16", 64).Mounted()) {
            std::cout << "skipped, as this machine mounts no ext2 image for the test: " << c.what << "\n";
            continue;
        }
        const std::filesystem::path root = disk ? disk->path() : folder.path();
        const std::filesystem::path file = root / "locked" / "keep.spec";
        std::filesystem::create_directory(root / "locked");
        folder.Write(file, old);
        if (disk) disk->LeaveFree(0);
        for (const auto& [name, mode] : {std::pair{root, mode_t{0755}}, {file, c.fileMode}, {file.parent_path(), 0555}}) {
            ASSERT_EQ(::chown(name.c_str(), user.uid, user.gid), 0) << c.what;
            ASSERT_EQ(::chmod(name.c_str(), mode), 0) << c.what;
        }
        ::chmod(folder.path().c_str(), 0755);  // the child reaches the files through the test folder

        const auto saved = static_cast<FileStatus>(testing::RunUnprivileged([&] {
            if (c.refuseClaims && !testing::RefuseRoomClaims()) return 254;
            return static_cast<int>(WriteFileBytes(file, c.saved));
        }));
        ::chmod(file.parent_path().c_str(), 0755);  // so that the test folder can be removed
        EXPECT_EQ(saved, c.expected) << c.what;
        const std::string now = folder.Read(file);
        const std::string& wanted = c.expected == FileStatus::Ok ? c.saved : old;
        EXPECT_TRUE(now == wanted) << c.what << ": keep.spec holds " << now.size() << " bytes beginning "
                                   << now.substr(0, 4) << ", not " << wanted.size() << " beginning " << wanted.substr(0, 4);
        EXPECT_EQ(folder.Names(file.parent_path()), std::set<std::string>{"keep.spec"}) << c.what;
    }
}
#endif

}  // namespace
}  // namespace sorvanta
