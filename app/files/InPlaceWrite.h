#pragma once
// A save that writes the file where it stands: for a file that no new file may take the place of.

#include <filesystem>
#include <string_view>

namespace sorvanta {
enum class FileStatus;
}

namespace sorvanta::files {

// Gives the file `fd`, open for writing and locked, named `target`, exactly `bytes`, over its old
// ones. Room for them is secured before the first of them is written, so that a full disk leaves
// the file as it was: on a file system known to write a block where it stands, room for the whole
// new length, holes included, is claimed; on any other, or where blocks are shared, the bytes are
// written whole into a scratch file beside it first and then cloned into it, which takes no new
// room, else the free room is checked against all of them with a margin.
FileStatus WriteInPlace(int fd, const std::filesystem::path& target, std::string_view bytes);

}  // namespace sorvanta::files
