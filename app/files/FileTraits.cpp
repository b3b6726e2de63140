#include "FileTraits.h"

#ifdef _WIN32
#include <windows.h>
// (after windows.h, which it needs)
#include <aclapi.h>
#else
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace sorvanta::files {

#ifdef _WIN32

namespace {

// The system sets the archive attribute on every file written, so that a backup takes it: a saved
// file is one. Read-only files are never replaced.
constexpr DWORD kNotCarried = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_READONLY;
// What SetFileAttributesW sets; the others (compressed, encrypted, sparse, ...) a new file has only
// where its folder gives them.
constexpr DWORD kSettable = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY |
                            FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The owner and the DACL: who may do what with the file. (The primary group grants nothing under
// Windows, and the audit list takes a privilege to read.)
constexpr SECURITY_INFORMATION kCarriedSecurity = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// Asked by name: a descriptor opened for writing alone may not read them.
bool ReadSecurity(const std::filesystem::path& path, std::vector<unsigned char>& security) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD result = ::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, kCarriedSecurity, nullptr, nullptr,
                                                 nullptr, nullptr, &descriptor);
    if (result != ERROR_SUCCESS) {
        ::SetLastError(result);
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(descriptor);
    security.assign(bytes, bytes + ::GetSecurityDescriptorLength(descriptor));
    ::LocalFree(descriptor);
    return true;
}

// The parts of a security descriptor that ReadSecurity read.
struct Security {
    PSID owner = nullptr;
    PACL dacl = nullptr;  // none: everybody may do everything
    bool isProtected = false;  // from the entries that its folder passes on to it
};

Security PartsOf(const std::vector<unsigned char>& security) {
    Security parts;
    // (the calls only read it, though they take it as changeable)
    const PSECURITY_DESCRIPTOR descriptor = const_cast<unsigned char*>(security.data());
    BOOL defaulted = FALSE;
    BOOL present = FALSE;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorOwner(descriptor, &parts.owner, &defaulted);
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &parts.dacl, &defaulted) || !present) parts.dacl = nullptr;
    if (::GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        parts.isProtected = (control & SE_DACL_PROTECTED) != 0;
    }
    return parts;
}

bool SameOwner(PSID one, PSID other) {
    return one == nullptr || other == nullptr ? one == other : ::EqualSid(one, other) != 0;
}

// The same entries in the same order (their order decides which one answers first).
bool SameEntries(PACL one, PACL other) {
    if (one == nullptr || other == nullptr) return one == other;
    if (one->AceCount != other->AceCount) return false;
    for (DWORD index = 0; index < one->AceCount; ++index) {
        void* oneEntry = nullptr;
        void* otherEntry = nullptr;
        if (!::GetAce(one, index, &oneEntry) || !::GetAce(other, index, &otherEntry)) return false;
        const WORD size = static_cast<const ACE_HEADER*>(oneEntry)->AceSize;
        if (size != static_cast<const ACE_HEADER*>(otherEntry)->AceSize) return false;
        if (std::memcmp(oneEntry, otherEntry, size) != 0) return false;
    }
    return true;
}

bool SameSecurity(const Security& one, const Security& other) {
    return SameOwner(one.owner, other.owner) && one.isProtected == other.isProtected &&
           SameEntries(one.dacl, other.dacl);
}

// Gives the new file the owner and the DACL of the old one where they differ, and checks what the
// system made of them. A DACL that is not protected takes its inherited entries from the folder
// again, which are the old file's own where it lies in the same folder. Another owner than the user
// takes a privilege that few users hold: such a file is written in place.
bool GiveSecurity(const std::filesystem::path& path, const std::vector<unsigned char>& wanted) {
    std::vector<unsigned char> own;
    if (!ReadSecurity(path, own)) return false;
    const Security wantedParts = PartsOf(wanted);
    const Security ownParts = PartsOf(own);
    if (SameSecurity(ownParts, wantedParts)) return true;
    SECURITY_INFORMATION set = DACL_SECURITY_INFORMATION | (wantedParts.isProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                                    : UNPROTECTED_DACL_SECURITY_INFORMATION);
    if (!SameOwner(ownParts.owner, wantedParts.owner)) set |= OWNER_SECURITY_INFORMATION;
    std::wstring name = path.native();  // which the call takes as changeable
    if (::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, set, wantedParts.owner, nullptr, wantedParts.dacl,
                                nullptr) != ERROR_SUCCESS) {
        return false;
    }
    return ReadSecurity(path, own) && SameSecurity(PartsOf(own), wantedParts);
}

}  // namespace

// Asked by name: a descriptor opened for writing alone may not read the attributes. The reason of a
// read that failed is left in errno.
bool ReadTraits(int, const std::filesystem::path& path, FileTraits& traits) {
    const auto failed = [] {
        errno = ErrnoOfLastError();
        return false;
    };
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failed();
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed();
    BY_HANDLE_FILE_INFORMATION information{};
    const bool read = ::GetFileInformationByHandle(file, &information) != 0;
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!read) {
        ::SetLastError(error);
        return failed();
    }
    traits.attributes = attributes;
    traits.names = information.nNumberOfLinks;
    return ReadSecurity(path, traits.security) || failed();
}

bool GiveNewFilesAccess(int, const std::filesystem::path&) { return true; }

bool GiveTraits(int, const std::filesystem::path& path, const FileTraits& traits) {
    if (!GiveSecurity(path, traits.security)) return false;
    const DWORD wanted = traits.attributes & ~kNotCarried;
    const DWORD set = wanted & kSettable;
    if (set != 0 && !::SetFileAttributesW(path.c_str(), set)) return false;
    const DWORD now = ::GetFileAttributesW(path.c_str());
    return now != INVALID_FILE_ATTRIBUTES && (now & wanted) == wanted;
}

#else

namespace {

using ExtendedAttributes = std::vector<std::pair<std::string, std::string>>;

// Fills `bytes` by `read`, which answers as the list and get calls of extended attributes do: the
// size needed for an empty buffer, ERANGE where the buffer is too small (it grew meanwhile).
template <typename Read>
bool ReadGrowing(std::string& bytes, const Read& read) {
    for (;;) {
        const ssize_t needed = read(nullptr, 0);
        if (needed < 0) return false;
        bytes.resize(static_cast<std::size_t>(needed));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

bool ReadExtendedAttributes(int fd, ExtendedAttributes& attributes) {
    attributes.clear();
    std::string names;
    if (!ReadGrowing(names, [fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); })) {
        return errno == ENOTSUP;  // a file system without them
    }
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        std::string name = names.substr(start, end - start);
        start = end == std::string::npos ? names.size() : end + 1;
        std::string value;
        if (!ReadGrowing(value, [&](char* buffer, std::size_t size) {
                return ::fgetxattr(fd, name.c_str(), buffer, size);
            })) {
            return false;
        }
        attributes.emplace_back(std::move(name), std::move(value));
    }
    std::sort(attributes.begin(), attributes.end());
    return true;
}

// Makes the new file's extended attributes those of the old: the ones that it got from its folder
// alone (an ACL from the folder's default ACL) go, the old one's are set.
bool GiveExtendedAttributes(int fd, const ExtendedAttributes& wanted) {
    ExtendedAttributes own;
    if (!ReadExtendedAttributes(fd, own)) return false;
    for (const auto& [name, value] : own) {
        const bool kept = std::any_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == name; });
        if (!kept && ::fremovexattr(fd, name.c_str()) != 0) return false;
    }
    for (const auto& attribute : wanted) {
        if (std::find(own.begin(), own.end(), attribute) != own.end()) continue;
        const auto& [name, value] = attribute;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// The flags that chattr sets and that describe the file's bytes. Not those that the file system
// sets itself (extents, inline data, encryption, ...), nor immutable and append-only, which no save
// writes, nor those of folders alone.
constexpr int kCarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                              FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL | FS_DAX_FL |
                              FS_PROJINHERIT_FL;

// The file's carried flags, 0 on a file system that keeps none.
bool ReadFlags(int fd, int& flags) {
    int all = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &all) != 0) {
        flags = 0;
        return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
    }
    flags = all & kCarriedFlags;
    return true;
}

// Gives the new file exactly the carried flags of the old, and checks that they took: a file system
// may take a flag quietly without setting it (btrfs sets no copy-on-write only on an empty file).
bool GiveFlags(int fd, int wanted) {
    int all = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &all) != 0) return wanted == 0;
    if ((all & kCarriedFlags) == wanted) return true;
    all = (all & ~kCarriedFlags) | wanted;
    int carried = 0;
    return ::ioctl(fd, FS_IOC_SETFLAGS, &all) == 0 && ReadFlags(fd, carried) && carried == wanted;
}

// The process's umask as the system tells it, without setting it (which would race with other
// threads' new files): 022 where it does not tell it.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;
}

// What a file made with `mode` in a folder of the default ACL `acl` gets as its ACL: the entries of
// its owner, of its group class (the mask, or the group where there is none) and of the others keep
// the permissions of `mode` alone. (An ACL: a version of 4 bytes, then entries of a tag and
// permissions of 2 bytes each and an id of 4.)
std::string CreatedAcl(std::string acl, mode_t mode) {
    constexpr std::size_t kHeader = 4, kEntry = 8;
    constexpr unsigned kOwner = 0x01, kGroup = 0x04, kMask = 0x10, kOthers = 0x20;
    bool hasMask = false;
    for (std::size_t at = kHeader; at + kEntry <= acl.size(); at += kEntry) {
        hasMask = hasMask || static_cast<unsigned char>(acl[at]) == kMask;
    }
    for (std::size_t at = kHeader; at + kEntry <= acl.size(); at += kEntry) {
        const unsigned tag = static_cast<unsigned char>(acl[at]) | static_cast<unsigned char>(acl[at + 1]) << 8;
        int shift = -1;
        if (tag == kOwner) shift = 6;
        if (tag == (hasMask ? kMask : kGroup)) shift = 3;
        if (tag == kOthers) shift = 0;
        if (shift >= 0) acl[at + 2] = static_cast<char>(acl[at + 2] & ((mode >> shift) & 07));
    }
    return acl;
}

}  // namespace

bool GiveNewFilesAccess(int fd, const std::filesystem::path& folder) {
    constexpr mode_t kCreated = 0666;
    std::string defaults;
    const std::string where = folder.empty() ? "." : folder.string();
    if (!ReadGrowing(defaults, [&](char* buffer, std::size_t size) {
            return ::getxattr(where.c_str(), "system.posix_acl_default", buffer, size);
        })) {
        return ::fchmod(fd, kCreated & ~CurrentUmask()) == 0;
    }
    const std::string acl = CreatedAcl(defaults, kCreated);
    return ::fsetxattr(fd, "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

bool ReadTraits(int fd, const std::filesystem::path&, FileTraits& traits) {
    traits.names = traits.info.st_nlink;
    return ReadExtendedAttributes(fd, traits.extended) && ReadFlags(fd, traits.flags);
}

// Given once the bytes are written, which clear the set-user-ID and set-group-ID bits and a
// capability. The owner first: a change of owner clears them too, and only the owner may set an
// ACL or flags. The permissions last, which the system may change quietly (it drops the
// set-group-ID bit of a user outside the group): the check sees it.
bool GiveTraits(int fd, const std::filesystem::path&, const FileTraits& traits) {
    const FileInfo& original = traits.info;
    FileInfo own{};
    if (::fstat(fd, &own) != 0) return false;
    if ((own.st_uid != original.st_uid || own.st_gid != original.st_gid) &&
        ::fchown(fd, original.st_uid, original.st_gid) != 0) {
        return false;
    }
    if (!GiveExtendedAttributes(fd, traits.extended) || !GiveFlags(fd, traits.flags)) return false;
    if (::fchmod(fd, original.st_mode & 07777) != 0) return false;
    ExtendedAttributes carried;
    return ::fstat(fd, &own) == 0 && own.st_uid == original.st_uid && own.st_gid == original.st_gid &&
           own.st_mode == original.st_mode && ReadExtendedAttributes(fd, carried) && carried == traits.extended;
}

#endif

}  // namespace sorvanta::files
