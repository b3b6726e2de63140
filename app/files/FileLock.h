#pragma once
// A file opened for a save and locked against other programs while the save writes it or moves a
// new file over it, so that a program that takes the lock too never writes into a file that is
// being written or replaced.

#include <chrono>
#include <filesystem>

#include "FileSystemCalls.h"

namespace sorvanta {
enum class FileStatus;
}

namespace sorvanta::files {

// Another program's save holds its lock for as long as it writes a file: seconds at most, even for
// the largest file on a slow disk. A program that holds it longer keeps the file to itself, and the
// person is told that it is in use.
constexpr std::chrono::milliseconds kLongestWaitForAnotherProgram{5000};

class LockedFile {
public:
    LockedFile() = default;
    ~LockedFile() { Release(); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Opens the file that `path` names for writing and takes its lock, waiting for another program
    // that holds it, or keeps the file open to itself (Windows), or holds a lease on it (Linux), which
    // the system asks it to give up, `longestWait` at most (InUse after it). Where the name leads to
    // another file once the lock is taken (another program's save moved a new one onto it), that file
    // is taken. Where the open failed (OpenFailed), errno says why: ENOENT where the name has no file
    // (any more).
    FileStatus Open(const std::filesystem::path& path, std::chrono::milliseconds longestWait);

    int get() const { return file.get(); }
    // Whether the file system offered the lock (a file system without locks is written without).
    bool Locked() const { return locked; }
    // Gives the lock up and closes the file (true where there was nothing to close): under Windows
    // the system frees the lock of a closed file only some time later, in which a save that follows
    // would find the file in use.
    bool Release();

private:
    Descriptor file{-1};
    bool locked = false;
};

}  // namespace sorvanta::files
