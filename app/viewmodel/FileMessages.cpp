/*
 * Builds the two-line messages for a spectrum file that could not be loaded or saved, from a fixed
 * first line and a reason chosen by status. Loading and saving share one table of reasons, and
 * saving replaces a single entry with wording of its own.
 */
#include "FileMessages.h"

#include <string>

#include "MessageTexts.h"
#include "SpectrumFile.h"

namespace sorvanta {

namespace {

// The reasons carry no full stop, since the callers add it.
std::string Reason(FileStatus status) {
    switch (status) {
    case FileStatus::TooLarge:
        return "the file is too large (at most " + std::to_string(kMaximumCurvePoints) + " points)";
    case FileStatus::NotRegular: return "not a regular file";
    case FileStatus::PermissionDenied: return "permission denied";
    case FileStatus::OpenFailed: return "the file could not be opened";
    case FileStatus::ReadFailed: return "the file could not be read";
    case FileStatus::Malformed: return "no spectrum file header";
    // These statuses take the wording of FileStatusText. They are listed instead of left to a
    // default, so a compiler that warns about unhandled enumerators can point at a status added
    // later.
    case FileStatus::WriteFailed:
    case FileStatus::DiskFull:
    case FileStatus::ReadOnly:
    case FileStatus::NameTooLong:
    case FileStatus::InUse:
    case FileStatus::RoomNotClaimed:
    case FileStatus::OutOfMemory:
    case FileStatus::FolderReadOnly:
    case FileStatus::DiskReadOnly:
    case FileStatus::DiskError:
    case FileStatus::NoAnswer:
    case FileStatus::TooManyFilesOpen:
    case FileStatus::Ok: break;
    }
    return FileStatusText(status);
}

}  // namespace

std::string SpectrumLoadFailedText(FileStatus status) {
    return std::string(kTextFileLoadFailed) + "\nReason: " + Reason(status) + ".";
}

std::string SpectrumSaveFailedText(FileStatus status) {
    // What a save could not open is, but for a rare fault, the new file that it makes (in a folder
    // that does not exist, say).
    const std::string reason = status == FileStatus::OpenFailed ? "the file could not be created" : Reason(status);
    return std::string(kTextFileSaveFailed) + "\nReason: " + reason + ".";
}

}  // namespace sorvanta
