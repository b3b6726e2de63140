/*
 * Opens the spectrometers and keeps the newest spectrum of the first one for other threads to
 * copy. OpenSpectrometers starts a thread that repeats ReadSpectrum until Shutdown sets `stop` or
 * a read fails; a failed read clears `opened`, after which OpenSpectrometers can start afresh.
 * Callbacks run on the thread that did the read, with neither mutex held, so they may call
 * CopyLatestSpectrum.
 */
#include "DriverLink.h"

#include <chrono>

#include "ThreadAttachment.h"
#include "WrapperExtensions.h"

namespace sorvanta {

namespace {
// Pause between two reads, so the loop does not outpace the simulated devices.
constexpr auto kReadPause = std::chrono::milliseconds(100);
}

DriverLink::DriverLink() = default;

DriverLink::~DriverLink() { Shutdown(); }

int DriverLink::OpenSpectrometers() {
    if (opened) {
        return 1;
    }
    // A thread whose loop has returned is still joinable, and assigning a new std::thread over a
    // joinable one terminates the program.
    if (thread.joinable()) {
        stop = true;
        thread.join();  // a thread that ended on an invalid spectrum
    }
    if (facade.openAllSpectrometers() <= 0) {
        return 0;
    }
    opened = 1;
    facade.setStrobeEnable(0, 1);
    maximumIntensity = facade.getMaximumIntensity(0);
    // Cleared before the thread starts, or the loop would end at its first test.
    stop = false;
    thread = std::thread(&DriverLink::AcquisitionLoop, this);
    return 1;
}

bool DriverLink::ReadSpectrum() {
    if (!opened) {
        return false;
    }
    DoubleArray spectrum = facade.getSpectrum(0);
    if (!facade.getWrapperExtensions().isSpectrumValid(0) || spectrum.getLength() < 1) {
        opened = 0;
        return false;
    }
    DoubleArray wavelengths = facade.getWavelengths(0);
    {
        std::lock_guard<std::mutex> lock(spectrumMutex);
        const int n = spectrum.getLength();
        latest.count = n;
        latest.values.assign(spectrum.getDoubleValues(), spectrum.getDoubleValues() + n);
        if (wavelengths.getLength() == n) {
            latest.wavelengths.assign(wavelengths.getDoubleValues(), wavelengths.getDoubleValues() + n);
        }
    }
    std::vector<std::function<void()>> toCall;
    {
        std::lock_guard<std::mutex> lock(callbackMutex);
        // Calling from a copy lets a callback register another without deadlock; the new one is
        // first called after the next read.
        toCall = callbacks;
    }
    for (const auto& callback : toCall) callback();
    return true;
}

void DriverLink::CopyLatestSpectrum(SpectrumRecord& destination) {
    std::lock_guard<std::mutex> lock(spectrumMutex);
    CopySpectrumRecord(destination, latest);
}

void DriverLink::RegisterSpectrumCallback(std::function<void()> callback) {
    std::lock_guard<std::mutex> lock(callbackMutex);
    callbacks.push_back(std::move(callback));
}

void DriverLink::SetSettingsChangedNotifier(std::function<void()> notifier) { settingsChanged = std::move(notifier); }

void DriverLink::AcquisitionLoop() {
    bvx::KeepAttached attached;
    while (!stop) {
        if (!ReadSpectrum()) {
            return;
        }
        std::this_thread::sleep_for(kReadPause);
    }
}

void DriverLink::Shutdown() {
    // The thread uses the facade, so it is joined before the devices are closed. The exchange
    // keeps a second call, such as the destructor's, from closing them again.
    stop = true;
    if (thread.joinable()) {
        thread.join();
    }
    if (opened.exchange(0)) {
        facade.closeAllSpectrometers();
    }
    std::lock_guard<std::mutex> lock(callbackMutex);
    callbacks.clear();
}

}  // namespace sorvanta
