#include "InPlaceWrite.h"

#include <cerrno>

#include "FileIo.h"
#include "FileSystemCalls.h"
#include "ScratchFile.h"

namespace sorvanta::files {

namespace {

namespace fs = std::filesystem;

// Writes the bytes over the file's from its start, gives it their size and hands it to the disk.
FileStatus WriteOver(int fd, std::string_view bytes) {
    int error = WriteEvery(fd, bytes);
    if (error == 0 && !Resize(fd, static_cast<long long>(bytes.size()))) error = errno;
    if (error == 0 && !FlushToDisk(fd)) error = errno;
    return error == 0 ? FileStatus::Ok : FailureOf(error, FileStatus::WriteFailed);
}

// On a file system that writes a block where it stands, room for every block of the new content is
// claimed before a byte is written: for its growth and for the holes that it fills (a sparse file
// takes a new block for every hole written, as for growth). Where it cannot be claimed, nothing is
// written at all, so that the file is never left with new bytes over part of the old.
FileStatus WriteClaimingRoom(int fd, std::string_view bytes, long long oldSize) {
    const auto newSize = static_cast<long long>(bytes.size());
    if ((newSize > oldSize || kFilesHaveHoles) && !ReserveRoom(fd, newSize)) {
        const int error = errno;
        Resize(fd, oldSize);  // a claim that failed part-way may have grown the file
        return FailureOf(error, FileStatus::RoomNotClaimed);
    }
    return WriteOver(fd, bytes);
}

enum class Cloned { Whole, Refused, FailedPartWay };

// Makes the file `to`, of `oldSize` bytes, hold the `size` bytes of `from` by sharing their blocks,
// which takes no new room. Only the first step may be refused, and leaves the file as it was; the
// ones after it change the file's size and its last block.
Cloned CloneInto(int to, int from, long long size, long long oldSize) {
    const long long block = BlockSize(to);
    if (size >= oldSize || block <= 0 || size % block == 0) {
        if (!CloneRange(to, from, 0, 0, 0)) return Cloned::Refused;
        return size >= oldSize || Resize(to, size) ? Cloned::Whole : Cloned::FailedPartWay;
    }
    // The system clones no block that the new bytes fill in part into the middle of a longer file:
    // the whole blocks first, then the file is cut to them, and the part block goes at its end.
    // (A content shorter than a block has no first step that would show whether cloning works.)
    const long long wholeBlocks = size / block * block;
    if (wholeBlocks == 0 || !CloneRange(to, from, 0, wholeBlocks, 0)) return Cloned::Refused;
    if (!Resize(to, wholeBlocks) || !CloneRange(to, from, wholeBlocks, 0, wholeBlocks)) return Cloned::FailedPartWay;
    return Cloned::Whole;
}

// Room for the file system's own records of the blocks written, beyond their bytes.
long long WithMargin(long long size) {
    constexpr long long kLeastMargin = 1 << 20;
    return size + size / 8 + kLeastMargin;
}

// Every block written takes new room: the new bytes are written whole into a scratch file on the
// same disk first (a full disk stops that, with the file untouched), then cloned into the file.
// Where no scratch file can be made there (a folder that the user may not write) or the system
// refuses the clone, the free room is checked against them with a margin. A scratch file that could
// not be made for another reason (no descriptor left) fails the save, the file as it was.
FileStatus WriteCopiedOnWrite(int fd, const fs::path& target, std::string_view bytes, long long oldSize) {
    const auto newSize = static_cast<long long>(bytes.size());
    {
        ScratchFile scratch(target);
        if (!scratch.Created() && !FolderRefusesNewFiles(scratch.CreationError())) {
            return OpenFailure(scratch.CreationError());
        }
        if (scratch.Created()) {
            int error = scratch.Write(bytes);
            if (error == 0) error = scratch.HandToDisk();
            if (error != 0) return FailureOf(error, FileStatus::WriteFailed);
            switch (CloneInto(fd, scratch.get(), newSize, oldSize)) {
            case Cloned::Whole:
                return FlushToDisk(fd) ? FileStatus::Ok : FailureOf(errno, FileStatus::WriteFailed);
            case Cloned::FailedPartWay: return FailureOf(errno, FileStatus::WriteFailed);
            case Cloned::Refused: break;
            }
        }
    }
    const long long free = FreeRoom(fd);
    if (free >= 0 && free < WithMargin(newSize)) return FileStatus::DiskFull;
    return WriteOver(fd, bytes);
}

}  // namespace

FileStatus WriteInPlace(int fd, const fs::path& target, std::string_view bytes) {
    FileInfo info{};  // once locked: another program's save may have changed its size
    if (InfoOf(fd, info) != 0) return OpenFailure(errno);
    const auto oldSize = static_cast<long long>(info.st_size);
    if (CopiesOnWrite(fd)) return WriteCopiedOnWrite(fd, target, bytes, oldSize);
    return WriteClaimingRoom(fd, bytes, oldSize);
}

}  // namespace sorvanta::files
