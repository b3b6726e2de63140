// Whole files are read and written byte for byte, whatever bytes they hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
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

TEST(FileIo, AWriteReplacesTheFileAndLeavesNothingElse) {
    testing::TestFolder folder;
    folder.Write("old.spec", "the old bytes, longer than the new ones");
    ASSERT_EQ(WriteFileBytes(folder / "old.spec", "new"), FileStatus::Ok);
    EXPECT_EQ(folder.Read("old.spec"), "new");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"old.spec"});
}

TEST(FileIo, WhatCannotTakeANewFileIsRefused) {
    testing::TestFolder folder;
    std::filesystem::create_directory(folder / "a folder");
    EXPECT_EQ(WriteFileBytes(folder / "a folder", "bytes"), FileStatus::NotRegular);
    EXPECT_EQ(WriteFileBytes(folder / "no such folder" / "file.spec", "bytes"), FileStatus::OpenFailed);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"a folder"});
}

#ifndef _WIN32
TEST(FileIo, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    namespace fs = std::filesystem;
    testing::TestFolder folder;
    folder.Write("data.spec", "old");
    fs::permissions(folder / "data.spec", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("data.spec", folder / "link.spec");

    ASSERT_EQ(WriteFileBytes(folder / "link.spec", "new"), FileStatus::Ok);
    EXPECT_TRUE(fs::is_symlink(folder / "link.spec"));
    EXPECT_EQ(folder.Read("data.spec"), "new");
    EXPECT_EQ(fs::status(folder / "data.spec").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

}  // namespace
}  // namespace sorvanta
