#pragma once
// What the frames need from the spectrometer node: opening the devices, one acquisition, a copy
// of the latest spectrum, the new-spectrum callback and the settings-changed notifier. The node
// calls the new-spectrum callbacks on its acquisition thread; everything else is called on the
// user-interface thread.

#include <functional>

#include "SpectrumRecord.h"

namespace sorvanta {

class SpectrometerLink {
public:
    virtual ~SpectrometerLink() = default;

    // 1 when the spectrometers are open (now or from before), 0 when none could be opened; while
    // none is open, every call tries again.
    virtual int OpenSpectrometers() = 0;
    // One acquisition into the latest spectrum; false when none was read.
    virtual bool ReadSpectrum() = 0;
    // A deep copy of the latest spectrum (count, values, wavelengths); empty before the first.
    virtual void CopyLatestSpectrum(SpectrumRecord& destination) = 0;
    // The device's saturation level in counts, read when it was opened.
    virtual int MaximumIntensity() const = 0;

    // Appends a callback that the node calls, on its acquisition thread, after every stored spectrum.
    virtual void RegisterSpectrumCallback(std::function<void()> callback) = 0;
    // Installs what whoever changes a scan setting calls afterwards (on the user-interface thread).
    virtual void SetSettingsChangedNotifier(std::function<void()> notifier) = 0;
    // Stops acquiring, waits for the acquisition thread and closes the spectrometers.
    virtual void Shutdown() = 0;
};

}  // namespace sorvanta
