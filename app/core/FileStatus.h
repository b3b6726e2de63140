#pragma once
// The outcome of every file operation of the core. File errors travel as a status to the caller,
// which decides what the user sees; nothing is thrown through it.

namespace sorvanta {

enum class FileStatus {
    Ok,
    OpenFailed,        // the file could not be opened or created
    PermissionDenied,  // the file's permissions do not let it be opened for reading
    ReadFailed,        // reading failed part-way, or memory for the bytes ran out
    WriteFailed,       // writing or closing failed
    Malformed,         // the bytes are not a file of the expected kind
    NotRegular,        // the name is no regular file (a device, a pipe, a folder), so it is not read
    TooLarge,          // the file is larger than any file of the application can be
    DiskFull,          // the disk (or the user's share of it) has no room for the bytes
    ReadOnly,          // the file is marked read-only, or lies on a disk that takes no writes
    NameTooLong,       // the system takes no name, or no path, that long
    InUse,             // another program holds the file's lock for longer than a save waits
    RoomNotClaimed,    // no room could be claimed for a longer content written in place: not written
    OutOfMemory,       // the process could not get the memory for the bytes to write: not written
};

// A short English description for logs and tests.
const char* FileStatusText(FileStatus status);

}  // namespace sorvanta
