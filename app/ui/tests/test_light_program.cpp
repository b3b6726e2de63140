// The program over the window tests' spectrometer instead of the driver: where no Java runtime
// exists (the Windows program under wine), the real-input test works the program's windows over
// it.

#include <memory>

#include "ProgramMain.h"
#include "TestLight.h"

int main(int argc, char** argv) {
    return sorvanta::RunProgram(argc, argv, [] { return std::make_unique<sorvanta::testing::TestLight>(); });
}
