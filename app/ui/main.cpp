// Sorvanta, the measurement application: a desktop program for live measurements on the first
// attached spectrometer.
//
// Needs JAVA_HOME (the Java runtime) and BVX_HOME (the folder of Kalvador.jar and Varq.jar).

#include <memory>

#include "ProgramMain.h"
#include "WrapperSpectrometerSource.h"

int main(int argc, char** argv) {
    return sorvanta::RunProgram(argc, argv, [] { return std::make_unique<sorvanta::WrapperSpectrometerSource>(); });
}
