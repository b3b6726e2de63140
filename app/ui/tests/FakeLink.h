#pragma once
// A spectrometer link for tests: opened or not as told, a synthetic spectrum with one peak, and
// callbacks that tests fire from any thread.

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "SpectrometerLink.h"

namespace sorvanta::testing {

class FakeLink : public SpectrometerLink {
public:
    int OpenSpectrometers() override {
        ++openCalls;
        return available ? 1 : 0;
    }
    bool ReadSpectrum() override {
        Fire();
        return available;
    }
    void CopyLatestSpectrum(SpectrumRecord& destination) override {
        SpectrumRecord latest;
        latest.count = 200;
        for (int i = 0; i < latest.count; ++i) {
            latest.wavelengths.push_back(400 + i);
            latest.values.push_back(1000 + 30000 * std::exp(-std::pow((i - 100) / 10.0, 2)));
        }
        CopySpectrumRecord(destination, latest);
    }
    int MaximumIntensity() const override { return 65535; }
    void RegisterSpectrumCallback(std::function<void()> callback) override {
        std::lock_guard<std::mutex> lock(mutex);
        callbacks.push_back(std::move(callback));
    }
    void SetSettingsChangedNotifier(std::function<void()> n) override { notifier = std::move(n); }
    void Shutdown() override {}

    // Calls every callback, as the acquisition thread does after a spectrum.
    void Fire() {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& callback : callbacks) callback();
    }

    std::atomic<bool> available{true};
    std::atomic<int> openCalls{0};
    std::function<void()> notifier;

private:
    std::mutex mutex;
    std::vector<std::function<void()>> callbacks;
};

}  // namespace sorvanta::testing
