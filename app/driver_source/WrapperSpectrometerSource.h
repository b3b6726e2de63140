#pragma once
// The program's spectrometer source: the driver facade `Wrapper`, spectrometer index 0. Making
// one makes the facade, which starts the JVM (or joins the one running) when it is the first
// wrapper of the process.

#include <memory>
#include <string>
#include <vector>

#include "SpectrometerSource.h"
#include "Wrapper.h"

namespace sorvanta {

class WrapperSpectrometerSource : public SpectrometerSource {
public:
    WrapperSpectrometerSource() = default;

    // The facade itself, for what the source does not offer.
    Wrapper& Facade() { return wrapper; }

    int OpenAll() override;
    void CloseAll() override;
    void SetStrobeEnable(int lampOn) override;
    int MaximumIntensity() override;
    int MinimumIntegrationTime() override;
    int MaximumIntegrationTime() override;
    void SetIntegrationTime(int microseconds) override;
    void SetScansToAverage(int scans) override;
    void SetBoxcarWidth(int pixels) override;
    std::vector<double> Spectrum() override;
    bool SpectrumValid() override;
    std::vector<double> Wavelengths() override;
    std::string SerialNumber() override;
    // Keeps the acquisition thread attached to the JVM for its whole life, instead of attaching
    // and detaching it around every driver call.
    std::unique_ptr<ThreadScope> EnterAcquisitionThread() override;

private:
    Wrapper wrapper;
};

}  // namespace sorvanta
