#pragma once
// What the user reads when a spectrum file cannot be opened or saved: the fixed message and, on a
// line of its own, the reason that the reader or the writer found.

#include <string>

#include "FileIo.h"

namespace sorvanta {

// "Error: Failed to load the spectrum file. The file might be corrupted." and "Reason: ..." with
// the reason of `status` ("the file is too large (at most 16777216 points)", "not a regular
// file", "permission denied", ...).
std::string SpectrumLoadFailedText(FileStatus status);

// "Error: Failed to save the spectrum file." and "Reason: ..." with the reason of `status` ("the
// disk is full", "permission denied", "the file is read-only", "the folder is read-only", "the
// disk is read-only", "the name is too long", ...).
std::string SpectrumSaveFailedText(FileStatus status);

}  // namespace sorvanta
