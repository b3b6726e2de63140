/*
 * Implements the spectrometer source by forwarding to the wrapper. Opening and closing act on all
 * spectrometers, while settings and readings address the one at index 0. Arrays and texts are
 * copied into standard containers before they are returned, so callers don't handle the wrapper's
 * own types.
 */
#include "WrapperSpectrometerSource.h"

#include "ThreadAttachment.h"
#include "WrapperExtensions.h"

namespace sorvanta {

namespace {

constexpr int kSpectrometer = 0;

std::vector<double> Values(const DoubleArray& array) { return {array.begin(), array.end()}; }

// Has no code of its own: `attached` is constructed and destroyed together with the scope object,
// which ties its effect to that lifetime.
class AttachedThread : public SpectrometerSource::ThreadScope {
    bvx::KeepAttached attached;
};

}  // namespace

int WrapperSpectrometerSource::OpenAll() { return wrapper.openAllSpectrometers(); }

void WrapperSpectrometerSource::CloseAll() { wrapper.closeAllSpectrometers(); }

void WrapperSpectrometerSource::SetStrobeEnable(int lampOn) { wrapper.setStrobeEnable(kSpectrometer, lampOn); }

int WrapperSpectrometerSource::MaximumIntensity() { return wrapper.getMaximumIntensity(kSpectrometer); }

int WrapperSpectrometerSource::MinimumIntegrationTime() { return wrapper.getMinimumIntegrationTime(kSpectrometer); }

int WrapperSpectrometerSource::MaximumIntegrationTime() { return wrapper.getMaximumIntegrationTime(kSpectrometer); }

void WrapperSpectrometerSource::SetIntegrationTime(int microseconds) {
    wrapper.setIntegrationTime(kSpectrometer, microseconds);
}

void WrapperSpectrometerSource::SetScansToAverage(int scans) { wrapper.setScansToAverage(kSpectrometer, scans); }

void WrapperSpectrometerSource::SetBoxcarWidth(int pixels) { wrapper.setBoxcarWidth(kSpectrometer, pixels); }

std::vector<double> WrapperSpectrometerSource::Spectrum() { return Values(wrapper.getSpectrum(kSpectrometer)); }

bool WrapperSpectrometerSource::SpectrumValid() {
    return wrapper.getWrapperExtensions().isSpectrumValid(kSpectrometer) != 0;
}

std::vector<double> WrapperSpectrometerSource::Wavelengths() { return Values(wrapper.getWavelengths(kSpectrometer)); }

std::string WrapperSpectrometerSource::SerialNumber() {
    // The local keeps the text alive while its characters are copied. A null pointer becomes an
    // empty string, because std::string must not be built from null.
    const JString serial = wrapper.getSerialNumber(kSpectrometer);
    return serial.getASCII() != nullptr ? serial.getASCII() : "";
}

// The caller has to keep the returned pointer for as long as the thread works with the source;
// dropping it ends the scope at once.
std::unique_ptr<SpectrometerSource::ThreadScope> WrapperSpectrometerSource::EnterAcquisitionThread() {
    return std::make_unique<AttachedThread>();
}

}  // namespace sorvanta
