// Whole files are read and written byte for byte, whatever bytes they hold. A write keeps what
// protects the file that it replaces, as writing the file in place would.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "FileIo.h"
#include "test_folder.h"
#ifndef _WIN32
#include "unprivileged_child.h"
#endif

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

// The new file beside the target must fit wherever the target's name fits: a name of 250 bytes
// was refused because the new file's name was 18 bytes longer. One beyond the system's limit is
// refused as too long, and leaves nothing behind.
TEST(FileIo, ANameAsLongAsTheSystemTakesIsWrittenAndReplaced) {
    testing::TestFolder folder;
    for (const std::size_t length : {1, 2, 250, 255}) {
        const std::string name(length, 'n');
        EXPECT_EQ(WriteFileBytes(folder / name, "first"), FileStatus::Ok) << length << " bytes";
        EXPECT_EQ(WriteFileBytes(folder / name, "second"), FileStatus::Ok) << length << " bytes";
        EXPECT_EQ(folder.Read(name), "second") << length << " bytes";
        EXPECT_EQ(folder.Names(), std::set<std::string>{name}) << length << " bytes";
        std::filesystem::remove(folder / name);
    }
    EXPECT_EQ(WriteFileBytes(folder / std::string(256, 'n'), "bytes"), FileStatus::NameTooLong);
    EXPECT_TRUE(folder.Names().empty());
}

#ifdef _WIN32
// A move over a read-only file replaces it under wine, and clears its attribute: the save refuses
// the file itself, as an in-place write is refused, and changes nothing.
TEST(FileIo, AReadOnlyFileIsRefusedAndKept) {
    testing::TestFolder folder;
    const std::filesystem::path file = folder.Write("data.spec", "old");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(WriteFileBytes(file, "new"), FileStatus::ReadOnly);
    EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "still read-only";
    EXPECT_EQ(folder.Read("data.spec"), "old");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.spec"});
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can be removed
}
#else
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

// A link to a file that does not exist yet makes that file, wherever the link's text leads, and
// stays a link; a link that leads to itself makes nothing.
TEST(FileIo, ALinkToAFileThatDoesNotExistYetMakesThatFile) {
    namespace fs = std::filesystem;
    const struct {
        const char* link;
        const char* leadsTo;  // a path relative to the link's folder, or "/" for the absolute path
        const char* made;
    } cases[] = {
        {"link.spec", "data.spec", "data.spec"},
        {"sub/link.spec", "../data.spec", "data.spec"},
        {"link.spec", "sub/data.spec", "sub/data.spec"},
        {"link.spec", "/", "data.spec"},
    };
    for (const auto& c : cases) {
        testing::TestFolder folder;
        fs::create_directory(folder / "sub");
        const fs::path leadsTo = c.leadsTo == std::string("/") ? folder / c.made : fs::path(c.leadsTo);
        fs::create_symlink(leadsTo, folder / c.link);

        EXPECT_EQ(WriteFileBytes(folder / c.link, "new"), FileStatus::Ok) << c.link << " -> " << c.leadsTo;
        EXPECT_TRUE(fs::is_symlink(folder / c.link)) << c.link << " -> " << c.leadsTo;
        EXPECT_EQ(folder.Read(c.made), "new") << c.link << " -> " << c.leadsTo;
    }

    testing::TestFolder folder;
    fs::create_symlink("second.spec", folder / "first.spec");
    fs::create_symlink("first.spec", folder / "second.spec");
    EXPECT_EQ(WriteFileBytes(folder / "first.spec", "new"), FileStatus::OpenFailed);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"first.spec", "second.spec"}));
    EXPECT_TRUE(fs::is_symlink(folder / "first.spec"));
}

// Saves by a user who may not do everything (root, who runs the tests in CI, may): a file that the
// user may not write is refused as an in-place write is, and left as it was; a file that the user
// may write is saved where no new file can take its place, in place, and keeps its owner and its
// permissions. The folder holds the same names after each.
class UnprivilegedSave : public ::testing::Test {
protected:
    enum Owner { TheUser, AnotherUser };

    // The child reaches the files through the test folder.
    void SetUp() override { ::chmod(folder.path().c_str(), 0755); }
    // Folders that the user may not write are opened again, so that the test folder can be removed.
    void TearDown() override {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            ::chmod(entry.path().c_str(), 0755);
        }
    }

    void Give(const std::filesystem::path& name, Owner owner, mode_t mode) const {
        const testing::UnprivilegedUser user =
            owner == TheUser ? testing::UnprivilegedIds() : testing::UnprivilegedUser{0, 0};
        ASSERT_EQ(::chown((folder / name).c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod((folder / name).c_str(), mode), 0);
    }

    struct stat StatOf(const std::filesystem::path& name) const {
        struct stat info {};
        ::stat((folder / name).c_str(), &info);
        return info;
    }

    testing::TestFolder folder;
};

TEST_F(UnprivilegedSave, AFileKeepsItsProtections) {
    const std::string old = "the old bytes, longer than the new ones";
    constexpr mode_t kTakesNewFiles = 0755, kTakesNoNewFile = 0555;
    const struct {
        const char* what;
        mode_t folderMode;
        bool exists;
        Owner fileOwner;
        mode_t fileMode;
        FileStatus expected;
    } cases[] = {
        {"the user's file without write permission", kTakesNewFiles, true, TheUser, 0444, FileStatus::PermissionDenied},
        {"another user's file", kTakesNewFiles, true, AnotherUser, 0644, FileStatus::PermissionDenied},
        {"a new file in a folder that takes none", kTakesNoNewFile, false, TheUser, 0, FileStatus::PermissionDenied},
        {"the user's file in a folder that takes no new file", kTakesNoNewFile, true, TheUser, 0640, FileStatus::Ok},
        {"another user's file that the user may write", kTakesNewFiles, true, AnotherUser, 0666, FileStatus::Ok},
    };
    int folderNumber = 0;
    for (const auto& c : cases) {
        if (c.fileOwner == AnotherUser && !testing::CanMakeAnotherUsersFiles()) {
            std::cout << "skipped, as only root can make another user's files: " << c.what << "\n";
            continue;
        }
        const std::filesystem::path inside = "folder" + std::to_string(++folderNumber);
        const std::filesystem::path name = inside / "data.spec";
        std::filesystem::create_directory(folder / inside);
        if (c.exists) {
            folder.Write(name, old);
            Give(name, c.fileOwner, c.fileMode);
        }
        Give(inside, TheUser, c.folderMode);
        const std::set<std::string> names = folder.Names(inside);
        const struct stat before = StatOf(name);

        const auto saved = static_cast<FileStatus>(
            testing::RunUnprivileged([&] { return static_cast<int>(WriteFileBytes(folder / name, "new")); }));
        EXPECT_EQ(saved, c.expected) << c.what;
        EXPECT_EQ(folder.Names(inside), names) << c.what;
        if (!c.exists) continue;
        EXPECT_EQ(folder.Read(name), c.expected == FileStatus::Ok ? "new" : old) << c.what;
        const struct stat after = StatOf(name);
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    }
}
#endif

}  // namespace
}  // namespace sorvanta
