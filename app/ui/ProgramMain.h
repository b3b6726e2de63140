#pragma once
// The program's main function over a spectrometer source: the real program takes the driver's,
// the window tests' program a test spectrometer.

#include <functional>
#include <memory>

#include "SpectrometerSource.h"

namespace sorvanta {

// Makes the application object and the language texts, then the spectrometer node over the
// source that `makeSource` makes, and runs the program; its exit status.
int RunProgram(int argc, char** argv, const std::function<std::unique_ptr<SpectrometerSource>()>& makeSource);

}  // namespace sorvanta
