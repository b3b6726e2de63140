#pragma once
// The application's one connection to the spectrometer: it opens the attached spectrometers,
// configures the first one, runs the one acquisition thread and keeps the latest spectrum, which
// every other part of the program copies under the node's spectrum mutex.
//
// Two threads use a node: the user-interface thread (open, copies, waits, scan settings,
// shutdown) and the acquisition thread (reads). The callbacks run on the acquisition thread and
// must not wait for the user interface; they must not shut the node down either.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "SpectrometerSource.h"
#include "SpectrumRecord.h"

namespace sorvanta {

// Size of the buffer that `GetSerialNumberText` fills, with its terminating NUL.
constexpr int kSerialNumberTextSize = 64;

// Settings of a node as made.
constexpr int kDefaultIntegrationTime = 100000;  // microseconds
constexpr int kDefaultScansToAverage = 1;
constexpr int kDefaultBoxcarWidth = 0;

// A new-spectrum callback: called on the acquisition thread after each stored spectrum, with
// its parameter, without the spectrum mutex.
struct _new_spactral_callback {
    int (*function)(void* parameter) = nullptr;
    void* parameter = nullptr;
};

// Called by whoever changed a scan setting, with its parameter.
using SettingsChangedNotifier = void (*)(void* parameter);

class CSpectrometerNode {
public:
    // How the acquisition thread pauses between reads, in milliseconds. Without one the thread
    // sleeps, and a shutdown or a changed scan setting wakes it at once.
    using Sleeper = std::function<void(int milliseconds)>;

    explicit CSpectrometerNode(std::unique_ptr<SpectrometerSource> source, Sleeper sleeper = {});
    virtual ~CSpectrometerNode();
    CSpectrometerNode(const CSpectrometerNode&) = delete;
    CSpectrometerNode& operator=(const CSpectrometerNode&) = delete;

    // 1 when the spectrometers are open (now or from before), 0 when none could be opened. A
    // successful open configures spectrometer 0 with the node's scan settings and starts the
    // acquisition thread.
    int OpenSpectrometers();

    // One acquisition into the latest spectrum, then the next-spectrum signal and the callbacks.
    // Null when the node is not open or the driver gave an invalid or empty spectrum (the node
    // is then no longer open, and the next `OpenSpectrometers` opens the devices again). The
    // record it points to is shared: read it only through `CopyLatestSpectrum`.
    const SpectrumRecord* ReadSpectrum();

    // Deep copy of the latest spectrum into `destination`, under the spectrum mutex; always 1.
    int CopyLatestSpectrum(SpectrumRecord& destination);

    // Waits for the next stored spectrum and copies at most `count` of its values into `buffer`;
    // `count` becomes the number copied. 1 when a spectrum arrived; 0 (with `count` 0) after the
    // time-out (`NextSpectrumTimeout`), at once when no acquisition thread runs, or when a
    // shutdown released the spectrum before it could be copied. 0 without waiting for a null
    // buffer or a count of 0 or less.
    int WaitForNextSpectrum(double* buffer, int& count);
    // The same for a spectrum stored after the first `seen` ones, waiting at most `timeout`: a
    // caller that must not block for long waits in short slices without missing a spectrum
    // that arrives between them.
    int WaitForSpectrumAfter(std::uint64_t seen, double* buffer, int& count, std::chrono::milliseconds timeout);
    // How many spectra the node has stored since it was made.
    std::uint64_t StoredSpectra();
    // How long `WaitForNextSpectrum` waits at the current settings: three acquisitions and a
    // margin for the driver's own delays.
    std::chrono::milliseconds NextSpectrumTimeout() const;

    // Spectrometer 0's serial number into a buffer of `kSerialNumberTextSize` bytes, cut to 63
    // characters. Nothing for a null buffer or while the node is not open.
    void GetSerialNumberText(char* buffer);

    // Appends a new-spectrum callback at the tail of the list.
    void RegisterSpectrumCallback(int (*function)(void* parameter), void* parameter);
    void SetSettingsChangedNotifier(SettingsChangedNotifier notifier, void* parameter);
    // Calls the settings-changed notifier with its parameter, when one is set. The scan settings
    // that changed since the last call are then on the device (callers pass them on first).
    void NotifySettingsChanged();
    // A spectrum stored after this many was taken wholly with the current scan settings: the count
    // of spectra stored when a change of them was last announced (`NotifySettingsChanged`), and
    // the one then in flight, which the device may have begun with the settings before. 0 while
    // no change was announced.
    std::uint64_t SpectraBeforeCurrentSettings() const { return spectraBeforeSettings; }

    // Asks the acquisition thread to stop and waits at most `patience` for its cycle to end: true
    // once no thread runs (`Shutdown` then waits for none), false while the thread is still in a
    // read that the device has not returned from. A program that ends then need not wait for a
    // device that does not answer.
    bool StopAcquisitionWithin(std::chrono::milliseconds patience);

    // Ends acquisition and releases everything, in this order: stop the thread and wait for its
    // cycle to end, close the next-spectrum signal (waiters return 0), release the latest
    // spectrum's buffers, close the spectrometers, empty the callback list, release the record,
    // destroy the source. Later calls do nothing; the destructor calls it.
    void Shutdown();

    // The driver behind the node (spectrometer 0), for callers that pass scan settings to the
    // device themselves; null after `Shutdown`.
    SpectrometerSource* Source() { return source.get(); }

    // The scan settings. Setting one changes only the node's value, which the acquisition thread
    // uses from its next cycle; callers pass it to the device through `Source()` and then call
    // `NotifySettingsChanged`. A new value also ends the thread's pause, which was measured by
    // the old one: a long integration time corrected to a short one takes effect at once.
    int IntegrationTime() const { return integrationTime; }  // microseconds
    void SetIntegrationTime(int microseconds) { ChangeSetting(integrationTime, microseconds); }
    int ScansToAverage() const { return scansToAverage; }
    void SetScansToAverage(int scans) { ChangeSetting(scansToAverage, scans); }
    int BoxcarWidth() const { return boxcarWidth; }
    void SetBoxcarWidth(int pixels) { ChangeSetting(boxcarWidth, pixels); }

    // The saturation level read at the last open.
    int MaximumIntensity() const { return maximumIntensity; }
    // The number of points of the last spectrum read.
    int PixelCount() const { return pixelCount; }
    // 1 after a successful open, 0 before and once a read found no valid spectrum.
    int IsOpened() const { return opened; }
    // Whether the acquisition thread is running.
    bool AcquisitionRunning() const { return acquiring; }

private:
    int ReadAndStore();
    void AcquisitionThreadProc();
    void StartAcquisitionThread();
    void StopAcquisitionThread();
    // Sets the stop flag and wakes a pausing thread.
    void RequestStop();
    // Pauses the acquisition thread until the time has passed, a stop is requested or a setting
    // changed after the `settingsSeen`-th change.
    void Pause(int milliseconds, std::uint64_t settingsSeen);
    void ChangeSetting(std::atomic<int>& setting, int value);
    bool StopRequested() const { return stopFlag != 0; }
    void SignalNextSpectrum();
    void CallSpectrumCallbacks();

    std::atomic<int> stopFlag{1};
    std::unique_ptr<SpectrometerSource> source;
    SpectrumRecord latest;
    std::atomic<int> pixelCount{0};
    std::atomic<int> maximumIntensity{0};
    std::atomic<int> integrationTime{kDefaultIntegrationTime};
    std::atomic<int> scansToAverage{kDefaultScansToAverage};
    std::atomic<int> boxcarWidth{kDefaultBoxcarWidth};
    std::atomic<int> opened{0};
    std::atomic<int> firstLongSleepTaken{0};
    std::atomic<bool> acquiring{false};
    bool wavelengthsDue = true;  // the next read stores a new wavelength axis; guarded by spectrumMutex

    // Guards `latest` and `wavelengthsDue`.
    std::mutex spectrumMutex;

    // The next-spectrum signal: each stored spectrum advances the generation.
    std::mutex eventMutex;
    std::condition_variable eventChanged;
    std::uint64_t generation = 0;
    bool eventClosed = false;

    std::mutex callbackMutex;
    std::vector<_new_spactral_callback> callbacks;
    SettingsChangedNotifier settingsNotifier = nullptr;
    void* settingsNotifierParameter = nullptr;
    std::uint64_t settingsAnnounced = 0;  // the setting changes that NotifySettingsChanged has seen
    std::atomic<std::uint64_t> spectraBeforeSettings{0};

    // Wakes a pausing acquisition thread when the stop flag is set or a setting changes.
    std::mutex pauseMutex;
    std::condition_variable pauseEnds;
    std::atomic<std::uint64_t> settingsChanges{0};
    Sleeper sleeper;

    std::thread thread;
};

}  // namespace sorvanta
