#pragma once
// A spectrometer for the window tests: 200 pixels from 400 nm, a lamp whose light passes a sample
// of chosen transmission, counts that grow with the integration time, a constant dark level, and
// a spectrum every few milliseconds. It can be unplugged (its spectra then turn invalid and it
// opens no more) and held (its reads then wait until it is released, or let through one by one).

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "SpectrometerSource.h"

namespace sorvanta::testing {

class TestLight : public SpectrometerSource {
public:
    static constexpr int kPixels = 200;
    static constexpr double kFirstWavelength = 400.0;
    static constexpr double kDarkLevel = 500.0;
    static constexpr int kMaximum = 65535;

    // The lamp's counts at 100 ms for pixel p: a broad band and a line at 500 nm.
    static double Lamp(int p) {
        return 2000.0 + 20000.0 * std::exp(-std::pow((p - 100) / 40.0, 2)) + 8000.0 * std::exp(-std::pow((p - 100) / 2.0, 2));
    }

    int OpenAll() override {
        ++openCalls;
        return available ? 1 : 0;
    }
    void CloseAll() override {}
    void SetStrobeEnable(int) override {}
    int MaximumIntensity() override { return kMaximum; }
    int MinimumIntegrationTime() override { return 3000; }
    int MaximumIntegrationTime() override { return 10000000; }
    void SetIntegrationTime(int us) override { integrationUs = us; }
    void SetScansToAverage(int n) override { scans = n; }
    void SetBoxcarWidth(int w) override { boxcar = w; }
    std::vector<double> Spectrum() override {
        const int timeAtStart = integrationUs;
        {
            std::unique_lock<std::mutex> lock(holdMutex);
            ++readsHeld;
            holdChanged.wait(lock, [this] { return !held || passes > 0; });
            if (held) --passes;
            --readsHeld;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<double> counts(kPixels);
        const double scale = (timeTakenAtStart ? timeAtStart : integrationUs.load()) / 100000.0;
        for (int p = 0; p < kPixels; ++p) {
            const double light = lamp ? Lamp(p) * scale * Transmission(kFirstWavelength + p) : 0.0;
            counts[p] = std::min(kDarkLevel + light, static_cast<double>(kMaximum));
        }
        return counts;
    }
    bool SpectrumValid() override { return available; }
    std::vector<double> Wavelengths() override {
        std::vector<double> axis(kPixels);
        for (int p = 0; p < kPixels; ++p) axis[p] = kFirstWavelength + p;
        return axis;
    }
    std::string SerialNumber() override { return "TEST0001"; }

    // The sample's transmission at a wavelength: the constant `transmission` unless a function is set.
    double Transmission(double nm) {
        std::lock_guard<std::mutex> lock(mutex);
        return sample ? sample(nm) : transmission.load();
    }
    void SetSample(std::function<double(double)> t) {
        std::lock_guard<std::mutex> lock(mutex);
        sample = std::move(t);
    }
    // While held, the spectrometer delivers nothing: a read waits until it is released.
    void Hold() {
        std::lock_guard<std::mutex> lock(holdMutex);
        held = true;
        passes = 0;
    }
    // Whether a read waits at the hold: from now on no spectrum arrives until the release.
    bool Holding() {
        std::lock_guard<std::mutex> lock(holdMutex);
        return readsHeld > 0;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(holdMutex);
            held = false;
            passes = 0;
        }
        holdChanged.notify_all();
    }
    // Lets one read through the hold: the one that waits there, or else the next.
    void ReleaseOne() {
        {
            std::lock_guard<std::mutex> lock(holdMutex);
            ++passes;
        }
        holdChanged.notify_all();
    }

    std::atomic<bool> available{true};
    std::atomic<bool> lamp{true};
    std::atomic<double> transmission{1.0};
    std::atomic<int> openCalls{0};
    std::atomic<int> integrationUs{100000};
    std::atomic<int> scans{1};
    std::atomic<int> boxcar{0};
    // Whether a read takes the integration time as it is when the read begins, as a device does;
    // otherwise as it is when the read ends (after a hold).
    std::atomic<bool> timeTakenAtStart{false};

private:
    std::mutex mutex;
    std::function<double(double)> sample;
    std::mutex holdMutex;
    std::condition_variable holdChanged;
    bool held = false;
    int passes = 0;
    int readsHeld = 0;
};

}  // namespace sorvanta::testing
