#pragma once
// Steers the simulated spectrometers behind the driver facade's stand-in from tests, through
// raw JNI that leaves the calling thread as it found it.

#include <jni.h>

#include <string>
#include <vector>

namespace bvx::testing::simulation {

// Spectrometers opened from now on add seeded noise (or none).
void setNoise(bool on, long long seed);
// The next call of the facade method throws through to the caller, or returns null.
void failNext(const char* method);
void nullNext(const char* method);
// The next call of the facade method meets a Java Error (a lack of memory) inside the device.
void errorNext(const char* method);
// Whether the simulation reads a switch's text (an environment variable's value) as on.
bool switchIsOn(const char* text);
// Whether acquisitions take the time that they would take on a device.
bool pacesLikeADevice();
// The sample's transmission, the same at every wavelength.
void setSampleTransmission(double transmission);
// How many acquisitions the simulated channels are taking at this moment.
int acquisitionsUnderWay();
// How many Java facades this VM has made.
int facadesMade();
// The arguments that the facade's static main last received.
std::vector<std::string> lastMainArguments();

// The Java facade's own answer to getSpectrum(index), called directly.
std::vector<double> javaSpectrum(jobject facade, int spectrometerIndex);

}  // namespace bvx::testing::simulation
