#pragma once
// What a file carries besides its bytes: a new file may take its place only once it carries all of
// it too, else the save would quietly drop what somebody gave the file (an ACL entry that keeps the
// group out, an extended attribute, a flag such as no-dump, Windows' access list and its hidden and
// system attributes).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FileSystemCalls.h"

namespace sorvanta::files {

struct FileTraits {
    // Linux: owner, group and permissions.
    FileInfo info{};
    // A file of more than one name (hard links) keeps them all only when it is written in place.
    unsigned long names = 1;
#ifdef _WIN32
    // Windows' file attributes (hidden, system, ...).
    unsigned long attributes = 0;
    // Who owns the file and who may do what with it (its owner and DACL), as a self-relative
    // security descriptor: a new file gets its folder's inherited access list, not the file's own
    // entries, nor its protection from inheritance.
    std::vector<unsigned char> security;
#else
    // Every extended attribute, by name in order: the ACL ("system.posix_acl_access"), the user's
    // own ("user.*") and the system's ("security.*", "trusted.*", as far as the user may read them).
    std::vector<std::pair<std::string, std::string>> extended;
    // The flags that its owner sets (chattr: no-dump, synchronous, no-atime, compressed, no
    // copy-on-write, ...), not those that the file system keeps for itself.
    int flags = 0;
#endif
};

// Reads the traits of the open file `fd`, named `path`, beyond its `info`, which the caller has
// read: false where some cannot be read, so that no new file could be given them, with the reason in
// errno (one that the user may not read, or one that the disk failed to tell).
bool ReadTraits(int fd, const std::filesystem::path& path, FileTraits& traits);

// Gives the new file `fd`, named `path` (if it has a name), once its bytes are written (writing
// clears the set-user-ID and set-group-ID bits and a capability), the traits of the file that it is
// to replace, and checks what the system made of them: true only where it carries them all (Linux:
// exactly, no ACL or flag inherited from its folder that the old file lacked either; Windows: the
// same owner and the same access entries in the same order, protected from the folder's entries
// where the old ones were).
bool GiveTraits(int fd, const std::filesystem::path& path, const FileTraits& traits);

// Gives the new file `fd`, made readable by its owner alone in `folder` and written, the access
// that a file made there for anybody to read and write has (Linux: the permissions that the user's
// umask leaves, or the folder's default ACL); true under Windows, where a new file has it already.
bool GiveNewFilesAccess(int fd, const std::filesystem::path& folder);

}  // namespace sorvanta::files
