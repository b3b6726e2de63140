#pragma once
// What the application needs of the spectrometer driver, always for the first attached
// spectrometer (index 0). The program's source sits on the driver facade; tests use a fake, so
// the node and its acquisition thread run without a JVM.
//
// The acquisition thread and the user-interface thread call a source at the same time (the
// thread reads spectra while the user changes scan settings), so an implementation must allow
// that.

#include <memory>
#include <string>
#include <vector>

namespace sorvanta {

class SpectrometerSource {
public:
    // Held by the acquisition thread for its whole life; a source whose calls cost a per-call
    // set-up (a JVM attachment) keeps it made in here instead.
    class ThreadScope {
    public:
        virtual ~ThreadScope() = default;
    };

    virtual ~SpectrometerSource() = default;

    // Opens every attached spectrometer; the number opened (0 or less: none).
    virtual int OpenAll() = 0;
    virtual void CloseAll() = 0;

    virtual void SetStrobeEnable(int lampOn) = 0;
    // The saturation level in counts.
    virtual int MaximumIntensity() = 0;
    // Integration-time limits of the device, in microseconds.
    virtual int MinimumIntegrationTime() = 0;
    virtual int MaximumIntegrationTime() = 0;
    virtual void SetIntegrationTime(int microseconds) = 0;
    virtual void SetScansToAverage(int scans) = 0;
    virtual void SetBoxcarWidth(int pixels) = 0;

    // One acquisition; empty when the driver failed.
    virtual std::vector<double> Spectrum() = 0;
    // Whether the spectrum just read is valid; false also when the driver cannot tell.
    virtual bool SpectrumValid() = 0;
    virtual std::vector<double> Wavelengths() = 0;
    // The serial number as 8-bit text; empty when the driver has none.
    virtual std::string SerialNumber() = 0;

    // Made on the acquisition thread when it starts and destroyed there when it ends.
    virtual std::unique_ptr<ThreadScope> EnterAcquisitionThread() { return nullptr; }
};

}  // namespace sorvanta
