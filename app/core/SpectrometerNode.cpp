#include "SpectrometerNode.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

namespace sorvanta {

namespace {

// The first read after an open runs at this integration time (microseconds), unless the node's
// own setting is this short already.
constexpr int kFirstReadIntegrationTime = 10000;
constexpr int kSkipFirstReadAtOrBelow = 100;

// Pacing of the acquisition thread, in milliseconds of integration time.
constexpr int kLongFirstSleepAbove = 250;  // once per node: sleep (ms - 250) before the first read
constexpr int kLongFirstSleepLead = 250;
constexpr int kSleepAfterReadAbove = 200;  // after each read: sleep (ms - 100)
constexpr int kSleepAfterReadLead = 100;

// A wait for the next spectrum allows three acquisitions and this much for the driver's own
// delays.
constexpr long long kWaitMarginMs = 1000;

}  // namespace

CSpectrometerNode::CSpectrometerNode(std::unique_ptr<SpectrometerSource> source, Sleeper sleeper)
    : source(std::move(source)), sleeper(std::move(sleeper)) {}

CSpectrometerNode::~CSpectrometerNode() { Shutdown(); }

int CSpectrometerNode::OpenSpectrometers() {
    if (opened) {
        return 1;
    }
    if (!source) {
        return 0;
    }
    // A thread of an earlier open may still be finishing its cycle: it ends before the devices
    // are opened again, so two threads never acquire at once.
    StopAcquisitionThread();
    opened = source->OpenAll() > 0 ? 1 : 0;
    if (!opened) {
        return 0;
    }
    {
        // A reopened device may be another one: its wavelength axis is read again.
        std::lock_guard<std::mutex> lock(spectrumMutex);
        wavelengthsDue = true;
    }
    source->SetStrobeEnable(1);
    maximumIntensity = source->MaximumIntensity();
    if (integrationTime > kSkipFirstReadAtOrBelow) {
        source->SetIntegrationTime(kFirstReadIntegrationTime);
        ReadSpectrum();
    }
    source->SetIntegrationTime(integrationTime);
    source->SetScansToAverage(scansToAverage);
    source->SetBoxcarWidth(boxcarWidth);
    StartAcquisitionThread();
    return opened;
}

const SpectrumRecord* CSpectrometerNode::ReadSpectrum() { return ReadAndStore() > 0 ? &latest : nullptr; }

int CSpectrometerNode::ReadAndStore() {
    if (!opened || !source) {
        return 0;
    }
    std::vector<double> spectrum = source->Spectrum();
    // An empty spectrum is a failed read, like an invalid one: the latest spectrum keeps its
    // last good points and the next open tries the devices again.
    if (!source->SpectrumValid() || spectrum.empty()) {
        opened = 0;
        return 0;
    }
    // The axis is asked of the driver only on the first read, after each open and whenever
    // the number of points changes, and outside the mutex: the user-interface thread never
    // waits for the driver.
    bool axisDue = false;
    {
        std::lock_guard<std::mutex> lock(spectrumMutex);
        axisDue = wavelengthsDue || latest.wavelengths.size() != spectrum.size();
    }
    std::vector<double> wavelengths;
    if (axisDue) {
        wavelengths = source->Wavelengths();
        wavelengths.resize(spectrum.size(), 0.0);
    }
    const int count = static_cast<int>(spectrum.size());
    {
        std::lock_guard<std::mutex> lock(spectrumMutex);
        pixelCount = count;
        if (axisDue) {
            latest.wavelengths.swap(wavelengths);
            wavelengthsDue = false;
        } else if (latest.wavelengths.size() != spectrum.size()) {
            // A read on another thread changed the number of points meanwhile: the axis keeps
            // count points and is asked for again at the next read.
            latest.wavelengths.assign(spectrum.size(), 0.0);
            wavelengthsDue = true;
        }
        latest.count = count;
        // The read's own buffer becomes the latest intensities; the one it replaces is
        // released after the mutex.
        latest.values.swap(spectrum);
    }
    SignalNextSpectrum();
    CallSpectrumCallbacks();
    return count;
}

int CSpectrometerNode::CopyLatestSpectrum(SpectrumRecord& destination) {
    std::lock_guard<std::mutex> lock(spectrumMutex);
    CopySpectrumRecord(destination, latest);
    return 1;
}

int CSpectrometerNode::WaitForNextSpectrum(double* buffer, int& count) {
    if (buffer == nullptr || count <= 0) {
        return 0;
    }
    return WaitForSpectrumAfter(StoredSpectra(), buffer, count, NextSpectrumTimeout());
}

std::chrono::milliseconds CSpectrometerNode::NextSpectrumTimeout() const {
    // Three acquisitions at the current settings, counted in milliseconds and in 64 bits.
    const long long acquisitionMs =
        static_cast<long long>(integrationTime / 1000) * std::max(1, static_cast<int>(scansToAverage));
    return std::chrono::milliseconds(3 * acquisitionMs + kWaitMarginMs);
}

std::uint64_t CSpectrometerNode::StoredSpectra() {
    std::lock_guard<std::mutex> lock(eventMutex);
    return generation;
}

int CSpectrometerNode::WaitForSpectrumAfter(std::uint64_t seen, double* buffer, int& count,
                                            std::chrono::milliseconds timeout) {
    if (buffer == nullptr || count <= 0) {
        return 0;
    }
    bool arrived = false;
    {
        std::unique_lock<std::mutex> lock(eventMutex);
        eventChanged.wait_for(lock, timeout, [&] { return generation > seen || eventClosed || !acquiring; });
        arrived = generation > seen;
    }
    if (!arrived) {
        count = 0;
        return 0;
    }
    std::lock_guard<std::mutex> lock(spectrumMutex);
    // Never more than the buffer holds: a shutdown may have released it since the signal.
    const int copied = std::min({count, latest.count, static_cast<int>(latest.values.size())});
    if (copied <= 0) {
        count = 0;
        return 0;
    }
    std::copy_n(latest.values.begin(), copied, buffer);
    count = copied;
    return 1;
}

void CSpectrometerNode::GetSerialNumberText(char* buffer) {
    if (buffer == nullptr || !opened || !source) {
        return;
    }
    const std::string serial = source->SerialNumber();
    const std::size_t length = std::min<std::size_t>(serial.size(), kSerialNumberTextSize - 1);
    std::memcpy(buffer, serial.data(), length);
    buffer[length] = '\0';
}

void CSpectrometerNode::RegisterSpectrumCallback(int (*function)(void* parameter), void* parameter) {
    std::lock_guard<std::mutex> lock(callbackMutex);
    callbacks.push_back({function, parameter});
}

void CSpectrometerNode::SetSettingsChangedNotifier(SettingsChangedNotifier notifier, void* parameter) {
    std::lock_guard<std::mutex> lock(callbackMutex);
    settingsNotifier = notifier;
    settingsNotifierParameter = parameter;
}

void CSpectrometerNode::NotifySettingsChanged() {
    SettingsChangedNotifier notifier = nullptr;
    void* parameter = nullptr;
    {
        std::lock_guard<std::mutex> lock(callbackMutex);
        // Only a value that changed makes the spectra before it old: the device is told the
        // node's value also when the node refused a new one.
        if (const std::uint64_t changes = settingsChanges; changes != settingsAnnounced) {
            settingsAnnounced = changes;
            spectraBeforeSettings = StoredSpectra() + 1;
        }
        notifier = settingsNotifier;
        parameter = settingsNotifierParameter;
    }
    if (notifier != nullptr) {
        notifier(parameter);
    }
}

void CSpectrometerNode::Shutdown() {
    StopAcquisitionThread();
    {
        std::lock_guard<std::mutex> lock(eventMutex);
        eventClosed = true;
    }
    eventChanged.notify_all();
    {
        // The count goes with the buffers: a copy made from now on holds no points, never a
        // count of points that are gone.
        std::lock_guard<std::mutex> lock(spectrumMutex);
        latest.values = {};
        latest.wavelengths = {};
        latest.count = 0;
    }
    if (source) {
        source->CloseAll();
    }
    {
        std::lock_guard<std::mutex> lock(callbackMutex);
        callbacks.clear();
    }
    {
        std::lock_guard<std::mutex> lock(spectrumMutex);
        FreeSpectrumRecord(latest);
    }
    source.reset();
    opened = 0;
}

void CSpectrometerNode::AcquisitionThreadProc() {
    const std::unique_ptr<SpectrometerSource::ThreadScope> scope = source->EnterAcquisitionThread();
    while (!StopRequested()) {
        // Read every cycle, so that a new setting paces the next cycle; a change from here on
        // ends this cycle's pauses, which the old value measured.
        const std::uint64_t settingsSeen = settingsChanges;
        const int ms = integrationTime / 1000;
        if (!firstLongSleepTaken && ms > kLongFirstSleepAbove) {
            Pause(ms - kLongFirstSleepLead, settingsSeen);
            firstLongSleepTaken = 1;
            if (StopRequested()) {
                break;
            }
        }
        if (ReadAndStore() < 1) {
            break;
        }
        if (ms > kSleepAfterReadAbove) {
            Pause(ms - kSleepAfterReadLead, settingsSeen);
        }
    }
    {
        std::lock_guard<std::mutex> lock(eventMutex);
        acquiring = false;
    }
    eventChanged.notify_all();
}

void CSpectrometerNode::StartAcquisitionThread() {
    stopFlag = 0;
    acquiring = true;
    try {
        thread = std::thread(&CSpectrometerNode::AcquisitionThreadProc, this);
    } catch (const std::system_error&) {
        stopFlag = 1;
        acquiring = false;
    }
}

void CSpectrometerNode::RequestStop() {
    {
        std::lock_guard<std::mutex> lock(pauseMutex);
        stopFlag = 1;
    }
    pauseEnds.notify_all();
}

void CSpectrometerNode::StopAcquisitionThread() {
    RequestStop();
    if (thread.joinable()) {
        thread.join();
    }
}

bool CSpectrometerNode::StopAcquisitionWithin(std::chrono::milliseconds patience) {
    RequestStop();
    {
        std::unique_lock<std::mutex> lock(eventMutex);
        if (!eventChanged.wait_for(lock, patience, [this] { return !acquiring; })) return false;
    }
    if (thread.joinable()) thread.join();
    return true;
}

void CSpectrometerNode::ChangeSetting(std::atomic<int>& setting, int value) {
    if (setting.exchange(value) == value) {
        return;  // the same value again: no change to wake for
    }
    {
        std::lock_guard<std::mutex> lock(pauseMutex);
        ++settingsChanges;
    }
    pauseEnds.notify_all();
}

void CSpectrometerNode::Pause(int milliseconds, std::uint64_t settingsSeen) {
    if (settingsChanges != settingsSeen) {
        return;  // changed during the read: the pause measured by the old value is not taken
    }
    if (sleeper) {
        sleeper(milliseconds);
        return;
    }
    std::unique_lock<std::mutex> lock(pauseMutex);
    pauseEnds.wait_for(lock, std::chrono::milliseconds(milliseconds),
                       [&] { return StopRequested() || settingsChanges != settingsSeen; });
}

void CSpectrometerNode::SignalNextSpectrum() {
    {
        std::lock_guard<std::mutex> lock(eventMutex);
        ++generation;
    }
    eventChanged.notify_all();
}

void CSpectrometerNode::CallSpectrumCallbacks() {
    std::vector<_new_spactral_callback> calls;
    {
        std::lock_guard<std::mutex> lock(callbackMutex);
        calls = callbacks;
    }
    for (const _new_spactral_callback& callback : calls) {
        if (callback.function != nullptr) {
            callback.function(callback.parameter);
        }
    }
}

}  // namespace sorvanta
