// Whole files are read and written byte for byte, whatever bytes they hold.

#include <gtest/gtest.h>

#include <string>

#include "FileIo.h"
#include "test_folder.h"

namespace sorvanta {
namespace {

TEST(FileIo, BytesComeBackAsTheyWereWritten) {
    testing::TestFolder folder;
    // CR LF (a reader in text mode would make it LF), Ctrl-Z (where such a reader stops), NUL and
    // the bytes above 127: "Ě" in UTF-16 is 1A 01, and U+0A0D is 0D 0A.
    const char raw[] = "a\r\nb\rc\nd\x1A" "e\0f\xFF\xFE\x1A\x01\x0D\x0A";
    const std::string bytes(raw, sizeof raw - 1);
    ASSERT_EQ(WriteFileBytes(folder / "bytes", bytes), FileStatus::Ok);
    EXPECT_EQ(folder.Read("bytes"), bytes);
    std::string read;
    ASSERT_EQ(ReadFileBytes(folder / "bytes", read), FileStatus::Ok);
    EXPECT_EQ(read, bytes);
}

}  // namespace
}  // namespace sorvanta
