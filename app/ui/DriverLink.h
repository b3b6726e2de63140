#pragma once
// The frames' connection to the first spectrometer until the spectrometer node takes its place:
// the driver facade opens every spectrometer and an acquisition thread reads spectrum 0 again and
// again, stores it with its wavelengths under a mutex and calls the new-spectrum callbacks.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "SpectrometerLink.h"
#include "Wrapper.h"

namespace sorvanta {

class DriverLink : public SpectrometerLink {
public:
    DriverLink();
    ~DriverLink() override;

    int OpenSpectrometers() override;
    bool ReadSpectrum() override;
    void CopyLatestSpectrum(SpectrumRecord& destination) override;
    int MaximumIntensity() const override { return maximumIntensity; }
    void RegisterSpectrumCallback(std::function<void()> callback) override;
    void SetSettingsChangedNotifier(std::function<void()> notifier) override;
    void Shutdown() override;

private:
    void AcquisitionLoop();

    Wrapper facade;
    std::atomic<int> opened{0};
    std::atomic<bool> stop{true};
    int maximumIntensity = 0;
    std::mutex spectrumMutex;
    SpectrumRecord latest;
    std::mutex callbackMutex;
    std::vector<std::function<void()>> callbacks;
    std::function<void()> settingsChanged;
    std::thread thread;
};

}  // namespace sorvanta
