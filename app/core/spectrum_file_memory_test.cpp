// The spectrum file reader and writer in a process whose address space is limited, as the test
// command limits it (ulimit -v 800000): a large file is read without holding its bytes or room for
// rows that it does not have, and memory that runs out is a status, never an exception.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FileIo.h"
#include "SpectrumFile.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

using testing::TestFolder;
using testing::Utf16Bytes;

constexpr rlim_t kTestLimitBytes = 800000ull * 1024;

std::string Header() {
    return Utf16Bytes("2024-05-17\t14:03:09\nSerial Number: QE65C0042\n=========================\nWavelength\tCounts\n");
}

// A file of 64 MiB, the largest that the reader once took whole: the header, then `row` as often
// as it fits.
std::filesystem::path WriteLargestFile(const TestFolder& folder, const std::string& row) {
    const std::string header = Header();
    const std::size_t rowCount = (kMaximumFileBytes - header.size()) / row.size();
    std::string block;
    for (std::size_t i = 0; i < 4096; ++i) {
        block += row;
    }
    const std::filesystem::path path = folder / "large.spec";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << header;
    for (std::size_t written = 0; written < rowCount; written += 4096) {
        out.write(block.data(), static_cast<std::streamsize>(std::min<std::size_t>(4096, rowCount - written) * row.size()));
    }
    return path;
}

rlimit AddressSpaceLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    return limit;
}

// The address space the process uses now.
rlim_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Narrows the address space to what the process uses now and `headroom` bytes more, for the life
// of the object; the limit before is put back after.
class NarrowedAddressSpace {
public:
    explicit NarrowedAddressSpace(rlim_t headroom) : before(AddressSpaceLimit()) {
        rlimit narrowed = before;
        narrowed.rlim_cur = AddressSpaceInUse() + headroom;
        applied = setrlimit(RLIMIT_AS, &narrowed) == 0;
    }
    ~NarrowedAddressSpace() { setrlimit(RLIMIT_AS, &before); }
    NarrowedAddressSpace(const NarrowedAddressSpace&) = delete;
    NarrowedAddressSpace& operator=(const NarrowedAddressSpace&) = delete;
    bool applied = false;

private:
    rlimit before;
};

class SpectrumFileMemory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_LE(AddressSpaceLimit().rlim_cur, kTestLimitBytes)
            << "run under the test command's limit: sh -c 'ulimit -v 800000; exec <this program>'";
    }
    TestFolder folder;
    std::vector<double> wavelengths;
    std::vector<double> values;
};

// 64 MiB of line feeds hold no row: nothing is held for them.
TEST_F(SpectrumFileMemory, AFileOfLineFeedsIsReadAsAnEmptySpectrum) {
    const std::filesystem::path path = WriteLargestFile(folder, "\n");
    FileStatus status = FileStatus::ReadFailed;
    EXPECT_NO_THROW(status = ReadSpectrumFile(path, wavelengths, values));
    EXPECT_EQ(status, FileStatus::Ok);
    EXPECT_TRUE(wavelengths.empty() && values.empty());
}

// 64 MiB of the shortest rows ("0\t0\n") need 256 MiB for their values, more than the narrowed
// address space leaves: the read fails with a status.
TEST_F(SpectrumFileMemory, MemoryThatRunsOutIsAFailedRead) {
    const std::filesystem::path path = WriteLargestFile(folder, "0\t0\n");
    NarrowedAddressSpace narrowed(128u << 20);
    ASSERT_TRUE(narrowed.applied);
    FileStatus status = FileStatus::Ok;
    EXPECT_NO_THROW(status = ReadSpectrumFile(path, wavelengths, values));
    EXPECT_EQ(status, FileStatus::ReadFailed);
    EXPECT_TRUE(wavelengths.empty() && values.empty());
}

// The rows of four million points need some 72 MiB, more than the narrowed address space leaves:
// the save fails with a status before it touches the file, which keeps its bytes, and leaves no
// other file beside it.
TEST_F(SpectrumFileMemory, MemoryThatRunsOutForTheBytesOfASaveLeavesTheFileAsItWas) {
    constexpr int kPoints = 4 << 20;
    const std::vector<double> x(kPoints, 500.25), y(kPoints, 1234.5);
    const std::string before = Header() + "  400.00\t    1.00\n";
    const std::filesystem::path path = folder.Write("kept.spec", before);
    NarrowedAddressSpace narrowed(32u << 20);
    ASSERT_TRUE(narrowed.applied);
    FileStatus status = FileStatus::Ok;
    EXPECT_NO_THROW(status = WriteSpectrumFile(path, u"header\n", x.data(), y.data(), kPoints, '\t'));
    EXPECT_EQ(status, FileStatus::OutOfMemory);
    EXPECT_EQ(folder.Read("kept.spec"), before);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"kept.spec"});
}

}  // namespace
}  // namespace sorvanta
