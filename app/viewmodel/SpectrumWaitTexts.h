#pragma once
// What a graph window says when a wait of its commands for a spectrum ends without them: why it
// ended, and what each command dropped with it did not do.

#include <string>

#include "SpectrumCommandQueue.h"

namespace sorvanta {

// Given up: "The wait ... was cancelled." Without a spectrum: how long the wait lasted, what one
// spectrum needs at `integrationMs` and `scansToAverage`, and that the spectrometer does not
// answer. Then a line for each command dropped ("The spectrum was not saved.", ...).
std::string SpectrumWaitEndedText(const DroppedCommands& dropped, int integrationMs, int scansToAverage);

}  // namespace sorvanta
