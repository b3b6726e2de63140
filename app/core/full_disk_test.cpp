// Saving where the disk runs out part-way. The test command limits the size of every file that this
// process writes to 64 KiB (as a full disk would stop it), on Linux and under wine alike: a save
// beyond it must be reported as a full disk and leave the file it was to replace as it was.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FileIo.h"
#include "SpectrumFile.h"
#include "test_folder.h"
#ifndef _WIN32
#include "unprivileged_child.h"
#endif

namespace sorvanta {
namespace {

using testing::TestFolder;

constexpr std::size_t kFileSizeLimit = 64 * 1024;  // as the test command sets it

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
// In a folder where the user may make no new file, the file is written in place; room for the new
// bytes is claimed before the first of them is written, so the file is still kept whole.
TEST(FullDisk, ASaveInPlaceThatRunsOutOfRoomKeepsTheFile) {
    TestFolder folder;
    const std::filesystem::path file = folder.Write("locked/keep.spec", "old bytes");
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    for (const auto& [name, mode] : {std::pair{folder.path(), 0755}, {file, 0644}, {file.parent_path(), 0555}}) {
        ASSERT_EQ(::chown(name.c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod(name.c_str(), mode), 0);
    }
    const Spectrum large(4 * kFileSizeLimit);

    const auto saved =
        static_cast<FileStatus>(testing::RunUnprivileged([&] { return static_cast<int>(large.SaveAs(file)); }));
    ::chmod(file.parent_path().c_str(), 0755);  // so that the test folder can be removed
    EXPECT_EQ(saved, FileStatus::DiskFull);
    const std::string now = folder.Read("locked/keep.spec");
    EXPECT_TRUE(now == "old bytes") << "keep.spec holds " << now.size() << " bytes, not its old 9";
    EXPECT_EQ(folder.Names("locked"), std::set<std::string>{"keep.spec"});
}
#endif

}  // namespace
}  // namespace sorvanta
