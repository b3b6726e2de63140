#pragma once
// What the user reads when a spectrum file cannot be opened: the fixed message and, on a line of
// its own, the reason that the reader found.

#include <string>

#include "FileStatus.h"

namespace sorvanta {

// "Error: Failed to load the spectrum file. The file might be corrupted." and "Reason: ..." with
// the reason of `status` ("the file is too large (at most 16777216 points)", "not a regular
// file", "permission denied", ...).
std::string SpectrumLoadFailedText(FileStatus status);

}  // namespace sorvanta
