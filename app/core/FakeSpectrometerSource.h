#pragma once
// A spectrometer for tests of the node and the mode handlers, without a driver or a JVM.
//
// The device state lives in a `FakeDevice` that the test keeps, so it can be steered and read
// while a node owns the source and after the node destroyed it. Every call is written to the
// device's log. Spectra can be let through one by one: while reads are gated, each read waits
// until the test allows it, so a test knows exactly where the acquisition thread is.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SpectrometerNode.h"
#include "SpectrometerSource.h"

namespace sorvanta::testing {

// Waits up to 10 s for a condition that another thread makes true; whether it became true.
template <class Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Made with std::make_shared; the sources it makes share it.
class FakeDevice : public std::enable_shared_from_this<FakeDevice> {
public:
    // What the device answers; set them on the thread that opens the node.
    int spectrometersFound = 1;
    int maximumIntensity = 65535;
    int minimumIntegrationTime = 1000;
    int maximumIntegrationTime = 65000000;
    std::string serialNumber = "FAKE0001";

    // The next spectra: `pixels` points; by default read number k (from 1) gives every point the
    // value k, so a torn copy shows. `values`, when not empty, is given instead.
    void SetPixels(int pixels);
    void SetValues(std::vector<double> values);
    // The wavelength axis: first + step * i.
    void SetWavelengths(double first, double step);
    // The validity that the next reads report, and reads that come back empty.
    void SetValid(bool valid);
    void SetEmpty(bool empty);

    // From now on each read waits for `AllowReads`; `Ungate` lets every read through.
    void Gate();
    void AllowReads(int reads);
    void Ungate();
    // Waits (up to 10 s) until `calls` reads have begun; false on time-out.
    bool WaitForSpectrumCalls(int calls);

    int SpectrumCalls();
    std::vector<std::string> Log();
    // The log entries that are not spectrum reads ("Spectrum", "SpectrumValid", "Wavelengths").
    std::vector<std::string> SettingsLog();
    int LastIntegrationTime();
    int LastScansToAverage();
    int LastBoxcarWidth();

    std::unique_ptr<SpectrometerSource> MakeSource();

    // Called by `CloseAll` on the thread that closes the device (a shutdown: after the latest
    // spectrum's buffers are released, before the record is), so a test can look in between.
    std::function<void()> whileClosing;

private:
    friend class FakeSpectrometerSource;
    void Note(std::string entry);

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> log;
    int pixels = 8;
    std::vector<double> values;
    double firstWavelength = 400.0;
    double wavelengthStep = 0.5;
    bool valid = true;
    bool empty = false;
    bool gated = false;
    int allowance = 0;
    int spectrumCalls = 0;
    int integrationTime = 0;
    int scansToAverage = 0;
    int boxcarWidth = 0;
};

// An open node over a fake device whose latest spectrum is the one the test chose; its
// acquisition thread waits at the gate between the spectra that the test pushes.
class LiveNode {
public:
    // The first spectrum, on the axis firstNm + stepNm * i.
    explicit LiveNode(std::vector<double> values, double firstNm = 400.0, double stepNm = 1.0);
    ~LiveNode();
    // Makes `values` the latest spectrum.
    void Push(std::vector<double> values);

    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    CSpectrometerNode node;

private:
    int waitingRead = 0;  // the read at which the acquisition thread waits
};

}  // namespace sorvanta::testing
