// Whole files are read and written byte for byte, whatever bytes they hold. A write keeps what
// protects the file that it replaces, as writing the file in place would.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// (after windows.h, which they need)
#include <aclapi.h>
#include <sddl.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FileIo.h"
#include "test_folder.h"
#ifndef _WIN32
#include "loop_disk.h"
#include "refused_calls.h"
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
// refused as too long, and leaves nothing behind. Under Linux also where the file system makes no
// file without a name, so that the new file has one while it is written; and there with a path as
// long as the system takes, whose new file's name is cut shorter.
TEST(FileIo, ANameAsLongAsTheSystemTakesIsWrittenAndReplaced) {
    namespace fs = std::filesystem;
    testing::TestFolder folder;
    // The number of the first name or path that failed, 0 where none did.
    const auto saveEach = [&]() {
        int number = 0;
        for (const std::size_t length : {1, 2, 250, 255}) {
            ++number;
            const std::string name(length, 'n');
            if (WriteFileBytes(folder / name, "first") != FileStatus::Ok ||
                WriteFileBytes(folder / name, "second") != FileStatus::Ok || folder.Read(name) != "second" ||
                folder.Names() != std::set<std::string>{name}) {
                return number;
            }
            fs::remove(folder / name);
        }
        ++number;
        const std::string overlong(256, 'n');
        if (WriteFileBytes(folder / overlong, "bytes") != FileStatus::NameTooLong || !folder.Names().empty()) {
            return number;
        }
#ifndef _WIN32
        // Folders down to where a name of 200 to 255 bytes ends the longest path (4095 bytes).
        constexpr std::size_t kLongestPath = 4095;
        fs::path deep = folder.path(), top;
        for (std::size_t left; (left = kLongestPath - deep.native().size() - 1) > 255;) {
            deep /= std::string(std::min<std::size_t>(250, left - 1 - 200), 'd');
            if (top.empty()) top = deep;
        }
        fs::create_directories(deep);
        const fs::path longest = deep / std::string(kLongestPath - deep.native().size() - 1, 'n');
        ++number;
        const std::set<std::string> names = {longest.filename().string()};
        if (WriteFileBytes(longest, "first") != FileStatus::Ok || WriteFileBytes(longest, "second") != FileStatus::Ok ||
            folder.Read(longest) != "second" || folder.Names(deep) != names) {
            return number;
        }
        fs::remove_all(top);
#endif
        return 0;
    };
    EXPECT_EQ(saveEach(), 0) << "the name or path that failed, counted from 1";
#ifndef _WIN32
    const testing::UnprivilegedUser user = testing::UnprivilegedIds();
    ASSERT_EQ(::chown(folder.path().c_str(), user.uid, user.gid), 0);
    EXPECT_EQ(testing::RunUnprivileged([&] { return testing::RefuseUnnamedFiles() ? saveEach() : 254; }), 0)
        << "where the file system makes no file without a name: the name or path that failed, counted from 1";
#endif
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

// The file's owner and DACL in the system's text form, or why they could not be read.
std::wstring SecurityOf(const std::filesystem::path& file) {
    constexpr SECURITY_INFORMATION kRead = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (const DWORD error = ::GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, kRead, nullptr, nullptr, nullptr,
                                                    nullptr, &descriptor)) {
        return L"not read: " + std::to_wstring(error);
    }
    LPWSTR text = nullptr;
    ::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, kRead, &text, nullptr);
    std::wstring security = text != nullptr ? text : L"not converted";
    ::LocalFree(text);
    ::LocalFree(descriptor);
    return security;
}

// Gives the file the DACL `access` in the system's text form ("D:P(...)" a protected one, which
// takes nothing from its folder), in which OWNER stands for the file's owner.
bool GiveAccess(const std::filesystem::path& file, std::wstring access) {
    const std::wstring security = SecurityOf(file);  // "O:owner" "D:..."
    const std::wstring owner = security.substr(2, security.find(L"D:") - 2);
    for (std::size_t at; (at = access.find(L"OWNER")) != std::wstring::npos;) access.replace(at, 5, owner);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(access.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        return false;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                                                       ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    std::wstring name = file.native();
    const DWORD error = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
    return error == ERROR_SUCCESS;
}

// A new file takes the place of the old one only where it carries the old one's attributes and
// access list (a new file gets its folder's); a file of two names is written in place, so that both
// keep naming it.
TEST(FileIo, AFileKeepsItsAttributesItsAccessAndItsNames) {
    const struct {
        const char* what;
        DWORD attributes;
        const wchar_t* access;  // a DACL of its own, if any
        bool secondName;
    } cases[] = {
        {"hidden", FILE_ATTRIBUTE_HIDDEN, nullptr, false},
        {"system", FILE_ATTRIBUTE_SYSTEM, nullptr, false},
        {"hidden and system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, nullptr, false},
        {"an access entry of its own that lets everybody change it", 0, L"D:(A;;FA;;;WD)", false},
        {"an access list that takes no entries from its folder", 0, L"D:P(A;;FA;;;OWNER)(A;;FA;;;WD)", false},
        {"a second name", 0, nullptr, true},
    };
    for (const auto& c : cases) {
        testing::TestFolder folder;
        const std::filesystem::path file = folder.Write("data.spec", "old");
        if (c.secondName) {
            ASSERT_TRUE(::CreateHardLinkW((folder / "second.spec").c_str(), file.c_str(), nullptr));
        }
        ASSERT_TRUE(c.attributes == 0 || ::SetFileAttributesW(file.c_str(), c.attributes)) << c.what;
        if ((::GetFileAttributesW(file.c_str()) & c.attributes) != c.attributes) {
            // wine keeps them in an extended attribute, which some file systems do not take
            std::cout << "skipped, as this file system keeps no " << c.what << " attribute\n";
            continue;
        }
        const std::wstring newFileSecurity = SecurityOf(file);
        ASSERT_TRUE(c.access == nullptr || GiveAccess(file, c.access)) << c.what;
        const std::wstring security = SecurityOf(file);
        // wine keeps no access list: it maps one onto the file's permissions (here: everybody may
        // write it) and makes one from them, without a protection from the folder's entries
        ASSERT_TRUE(c.access == nullptr || security != newFileSecurity) << c.what << ": no other than a new file's";
        const std::set<std::string> names = folder.Names();

        EXPECT_EQ(WriteFileBytes(file, "new"), FileStatus::Ok) << c.what;
        EXPECT_EQ(folder.Read("data.spec"), "new") << c.what;
        EXPECT_EQ(::GetFileAttributesW(file.c_str()) & c.attributes, c.attributes) << c.what;
        EXPECT_EQ(SecurityOf(file), security) << c.what;
        if (c.secondName) {
            EXPECT_EQ(folder.Read("second.spec"), "new") << c.what;
        }
        EXPECT_EQ(folder.Names(), names) << c.what;
    }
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
// permissions; a new file that its folder or its disk refuses is reported as refused by them, not
// by a file that does not exist, and a folder that the user may not search refuses its files. The
// folder holds the same names after each.
class UnprivilegedSave : public ::testing::Test {
protected:
    enum Owner { TheUser, AnotherUser };

    // The child reaches the files through the test folder.
    void SetUp() override { ::chmod(folder.path().c_str(), 0755); }
    // Folders that the user may not write are opened again, so that the test folder can be removed.
    void TearDown() override {
        for (const std::filesystem::path& mounted : mounts) ::umount2(mounted.c_str(), MNT_DETACH);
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
    std::vector<std::filesystem::path> mounts;  // undone at the end
};

TEST_F(UnprivilegedSave, AFileKeepsItsProtections) {
    const std::string old = "the old bytes, longer than the new ones";
    constexpr mode_t kTakesNewFiles = 0755, kTakesNoNewFile = 0555, kNotSearched = 0666, kNotRead = 0333;
    const struct {
        const char* what;
        mode_t folderMode;
        bool exists;
        Owner fileOwner;
        mode_t fileMode;
        FileStatus expected;
        bool readOnlyDisk = false;  // the folder mounted read-only
    } cases[] = {
        {"the user's file without write permission", kTakesNewFiles, true, TheUser, 0444, FileStatus::PermissionDenied},
        {"another user's file", kTakesNewFiles, true, AnotherUser, 0644, FileStatus::PermissionDenied},
        {"a new file in a folder that takes none", kTakesNoNewFile, false, TheUser, 0, FileStatus::FolderReadOnly},
        {"the user's file in a folder that takes no new file", kTakesNoNewFile, true, TheUser, 0640, FileStatus::Ok},
        {"another user's file that the user may write", kTakesNewFiles, true, AnotherUser, 0666, FileStatus::Ok},
        {"a new file on a disk that takes no writes", kTakesNewFiles, false, TheUser, 0, FileStatus::DiskReadOnly, true},
        {"the user's file in a folder that the user may not search", kNotSearched, true, TheUser, 0644,
         FileStatus::PermissionDenied},
        {"a new file in a folder that the user may not search", kNotSearched, false, TheUser, 0,
         FileStatus::PermissionDenied},
        // (whose changes of names reach the disk with the whole file system's: the folder cannot be opened)
        {"the user's file in a folder that the user may write but not read", kNotRead, true, TheUser, 0640,
         FileStatus::Ok},
        {"a new file in a folder that the user may write but not read", kNotRead, false, TheUser, 0, FileStatus::Ok},
        {"the user's file on a disk that takes no writes", kTakesNewFiles, true, TheUser, 0644,
         FileStatus::DiskReadOnly, true},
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
        if (c.readOnlyDisk) {
            const std::string mounted = (folder / inside).string();
            if (::mount(mounted.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                std::cout << "skipped, as this machine mounts no folder for the test: " << c.what << "\n";
                continue;
            }
            mounts.push_back(mounted);
            ASSERT_EQ(::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0) << c.what;
        }
        std::set<std::string> names = folder.Names(inside);
        if (!c.exists && c.expected == FileStatus::Ok) names.insert("data.spec");
        const struct stat before = StatOf(name);

        const auto saved = static_cast<FileStatus>(
            testing::RunUnprivileged([&] { return static_cast<int>(WriteFileBytes(folder / name, "new")); }));
        EXPECT_EQ(saved, c.expected) << c.what;
        EXPECT_EQ(folder.Names(inside), names) << c.what;
        if (!c.exists) {
            if (c.expected == FileStatus::Ok) {
                EXPECT_EQ(folder.Read(name), "new") << c.what;
            }
            continue;
        }
        EXPECT_EQ(folder.Read(name), c.expected == FileStatus::Ok ? "new" : old) << c.what;
        const struct stat after = StatOf(name);
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    }
}

// The extended attributes of a file, by name, as the system lists them.
std::map<std::string, std::string> ExtendedAttributesOf(const std::filesystem::path& file) {
    std::map<std::string, std::string> attributes;
    char names[4096];
    const ssize_t size = ::listxattr(file.c_str(), names, sizeof names);
    for (ssize_t start = 0; start < size;) {
        const std::string name(names + start);
        char value[4096];
        const ssize_t length = ::getxattr(file.c_str(), name.c_str(), value, sizeof value);
        attributes[name] = std::string(value, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        start += static_cast<ssize_t>(name.size()) + 1;
    }
    return attributes;
}

// A POSIX ACL as the system keeps it in the extended attribute "system.posix_acl_access" (and
// "system.posix_acl_default" of a folder): a version, then (tag, permissions, id) entries in order.
struct AclEntry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
};
constexpr std::uint16_t kOwner = 0x01, kNamedUser = 0x02, kOwningGroup = 0x04, kMask = 0x10, kOthers = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
std::string AclBytes(std::initializer_list<AclEntry> entries) {
    std::string bytes;
    const auto put = [&](auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(std::uint32_t{2});
    for (const AclEntry& entry : entries) {
        put(entry.tag);
        put(entry.permissions);
        put(entry.id);
    }
    return bytes;
}

bool SetAttribute(const std::filesystem::path& file, const char* name, const std::string& value) {
    return ::setxattr(file.c_str(), name, value.data(), value.size(), 0) == 0;
}

uid_t DaemonUid() {
    const passwd* daemon = ::getpwnam("daemon");
    return daemon != nullptr ? daemon->pw_uid : 1;
}

// The file's flags that chattr sets (FS_IOC_GETFLAGS), -1 where they cannot be read.
int FlagsOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
    if (fd >= 0) ::close(fd);
    return flags;
}

// Gives the file the flag, as chattr does: false where its file system takes no such flag.
bool SetFlag(const std::filesystem::path& file, int flag) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= flag, true) &&
                     ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return set && (FlagsOf(file) & flag) == flag;
}

// What a file carries besides its bytes stays with it: a new file takes its place only where it
// carries it all, else the file is written in place. The user's own file in a folder that the user
// may write, saved by the user.
TEST_F(UnprivilegedSave, AFileKeepsWhatItCarries) {
    namespace fs = std::filesystem;
    const auto flag = [](int flag) {
        return [flag](const fs::path&, const fs::path& file, fs::path&) { return SetFlag(file, flag); };
    };
    const struct {
        const char* what;
        // Gives the file in the folder `inside` what it carries, as root, and names another name of
        // its bytes where it has one: false where this machine cannot.
        std::function<bool(const fs::path& inside, const fs::path& file, fs::path& otherName)> give;
        bool replaced;  // by a new file that carries it all; else written in place
        bool isFlag = false;  // which an ext4 image takes where the test folder's file system does not
    } cases[] = {
        {"an ACL entry of a named user, which keeps the group out",
         [](const fs::path&, const fs::path& file, fs::path&) {
             return SetAttribute(file, "system.posix_acl_access",
                                 AclBytes({{kOwner, 6, kNoId}, {kNamedUser, 6, DaemonUid()}, {kOwningGroup, 0, kNoId},
                                           {kMask, 6, kNoId}, {kOthers, 0, kNoId}}));
         },
         true},
        {"an extended attribute of the user",
         [](const fs::path&, const fs::path& file, fs::path&) {
             return SetAttribute(file, "user.sample", "lab 3, bench 2");
         },
         true},
        {"no ACL in a folder whose default ACL gives new files one",
         [](const fs::path& inside, const fs::path&, fs::path&) {
             return SetAttribute(inside, "system.posix_acl_default",
                                 AclBytes({{kOwner, 7, kNoId}, {kNamedUser, 7, DaemonUid()}, {kOwningGroup, 5, kNoId},
                                           {kMask, 7, kNoId}, {kOthers, 5, kNoId}}));
         },
         true},
        {"a second name",
         [](const fs::path& inside, const fs::path& file, fs::path& otherName) {
             otherName = inside / "second.spec";
             fs::create_hard_link(file, otherName);
             return true;
         },
         false},
        {"a file mounted onto its name from elsewhere",
         [this](const fs::path& inside, const fs::path& file, fs::path& otherName) {
             otherName = folder.Write(inside.filename().string() + ".source", "old");
             Give(otherName.filename(), TheUser, 0644);
             if (::mount(otherName.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
             mounts.push_back(file);
             return true;
         },
         false},
        {"the no-dump flag (chattr +d)", flag(FS_NODUMP_FL), true, true},
        {"the secure-deletion flag (chattr +s)", flag(FS_SECRM_FL), true, true},
        {"the no-atime flag (chattr +A)", flag(FS_NOATIME_FL), true, true},
        {"the synchronous-writes flag (chattr +S)", flag(FS_SYNC_FL), true, true},
    };
    std::vector<std::unique_ptr<testing::LoopDisk>> disks;  // unmounted as the test ends
    int folderNumber = 0;
    for (const auto& c : cases) {
        const fs::path inside = "folder" + std::to_string(++folderNumber);
        const fs::path name = inside / "data.spec";
        fs::create_directory(folder / inside);
        folder.Write(name, "old");
        Give(name, TheUser, 0600);
        Give(inside, TheUser, 0755);
        fs::path otherName;
        bool given = c.give(folder / inside, folder / name, otherName);
        if (!given && c.isFlag) {
            std::cout << "the test folder's file system takes no such flag, so on an ext4 image: " << c.what << "\n";
            fs::remove_all(folder / inside);
            disks.push_back(std::make_unique<testing::LoopDisk>(folder, inside.string(), "mkfs.ext4 -q", 4096));
            folder.Write(name, "old");
            Give(name, TheUser, 0600);
            Give(inside, TheUser, 0755);
            given = disks.back()->Mounted() && c.give(folder / inside, folder / name, otherName);
        }
        if (!given) {
            std::cout << "skipped, as this machine cannot give a file " << c.what << "\n";
            continue;
        }
        const std::set<std::string> names = folder.Names(inside);
        const struct stat before = StatOf(name);
        const auto attributes = ExtendedAttributesOf(folder / name);
        const int flags = FlagsOf(folder / name);

        const auto saved = static_cast<FileStatus>(
            testing::RunUnprivileged([&] { return static_cast<int>(WriteFileBytes(folder / name, "new")); }));
        EXPECT_EQ(saved, FileStatus::Ok) << c.what;
        EXPECT_EQ(folder.Read(name), "new") << c.what;
        if (!otherName.empty()) {
            EXPECT_EQ(folder.Read(otherName), "new") << c.what;
        }
        EXPECT_EQ(folder.Names(inside), names) << c.what;
        const struct stat after = StatOf(name);
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(ExtendedAttributesOf(folder / name), attributes) << c.what;
        EXPECT_EQ(FlagsOf(folder / name), flags) << c.what;
        // Written in place, every check above holds too: the file's own number tells the two apart.
        EXPECT_EQ(after.st_ino != before.st_ino, c.replaced) << c.what;
    }
}
#endif

}  // namespace
}  // namespace sorvanta
