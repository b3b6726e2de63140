// Saving where the disk runs out part-way. The test command limits the size of every file that this
// process writes to 64 KiB (as a full disk would stop it), on Linux and under wine alike: a save
// beyond it must be reported and leave the file it was to replace as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FileIo.h"
#include "SpectrumFile.h"
#include "test_folder.h"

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

    EXPECT_EQ(Spectrum(4 * kFileSizeLimit).SaveAs(folder / "keep.spec"), FileStatus::WriteFailed);
    const std::string now = folder.Read("keep.spec");
    EXPECT_TRUE(now == old) << "keep.spec holds " << now.size() << " bytes, not its old " << old.size();
    EXPECT_EQ(folder.Names(), std::set<std::string>{"keep.spec"}) << "no part of the new file stays";
}

TEST(FullDisk, ASaveThatRunsOutOfRoomLeavesNoNewFile) {
    TestFolder folder;
    EXPECT_EQ(Spectrum(4 * kFileSizeLimit).SaveAs(folder / "new.spec"), FileStatus::WriteFailed);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(FullDisk, EveryWholeFileWriteKeepsTheOldBytesWhenItFails) {
    TestFolder folder;
    const std::string old = "old bytes";
    folder.Write("CurLan.cfg", old);  // the language choice, written the same way
    EXPECT_EQ(WriteFileBytes(folder / "CurLan.cfg", std::string(2 * kFileSizeLimit, 'x')), FileStatus::WriteFailed);
    EXPECT_EQ(folder.Read("CurLan.cfg").substr(0, 100), old);
    EXPECT_EQ(WriteFileBytes(folder / "CurLan.cfg", "new bytes"), FileStatus::Ok);
    EXPECT_EQ(folder.Read("CurLan.cfg"), "new bytes");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"CurLan.cfg"});
}

}  // namespace
}  // namespace sorvanta
