/*
 * Simulates a spectrometer whose answers a test sets and whose reads it can hold back. The source
 * made by MakeSource keeps no state of its own: it logs most calls in the shared FakeDevice and
 * answers from its fields, with one mutex guarding the log and the changing state. One condition
 * variable serves both directions, telling the test that a read has begun and the reading thread
 * that it may go on. LiveNode builds on this to step a node's acquisition thread one spectrum at a
 * time.
 */
#include "FakeSpectrometerSource.h"

#include <chrono>
#include <utility>

namespace sorvanta::testing {

class FakeSpectrometerSource : public SpectrometerSource {
public:
    explicit FakeSpectrometerSource(std::shared_ptr<FakeDevice> device) : device(std::move(device)) {}
    // The shared pointer is released only after this body, so the device still exists for the last
    // entry.
    ~FakeSpectrometerSource() override { device->Note("~Source"); }

    int OpenAll() override {
        device->Note("OpenAll");
        return Read(device->spectrometersFound);
    }
    void CloseAll() override {
        device->Note("CloseAll");
        // Called without the mutex held, so the hook may use the device's locking methods, such as
        // Log.
        if (device->whileClosing) device->whileClosing();
    }
    void SetStrobeEnable(int lampOn) override { device->Note("SetStrobeEnable " + std::to_string(lampOn)); }
    int MaximumIntensity() override {
        device->Note("MaximumIntensity");
        return Read(device->maximumIntensity);
    }
    int MinimumIntegrationTime() override { return Read(device->minimumIntegrationTime); }
    int MaximumIntegrationTime() override { return Read(device->maximumIntegrationTime); }
    void SetIntegrationTime(int microseconds) override {
        device->Note("SetIntegrationTime " + std::to_string(microseconds));
        Write(device->integrationTime, microseconds);
    }
    void SetScansToAverage(int scans) override {
        device->Note("SetScansToAverage " + std::to_string(scans));
        Write(device->scansToAverage, scans);
    }
    void SetBoxcarWidth(int pixels) override {
        device->Note("SetBoxcarWidth " + std::to_string(pixels));
        Write(device->boxcarWidth, pixels);
    }

    std::vector<double> Spectrum() override {
        std::unique_lock<std::mutex> lock(device->mutex);
        // Written directly because Note would lock the mutex that this thread already holds.
        device->log.push_back("Spectrum");
        // Counted before the wait, so WaitForSpectrumCalls also sees a read that is still held at
        // the gate.
        const int read = ++device->spectrumCalls;
        device->changed.notify_all();
        // The wait releases the mutex, so the test can change the device meanwhile. With an
        // allowance of 1, the first gated read passes and lowers it to 0, and the next one waits.
        device->changed.wait(lock, [this] { return !device->gated || device->allowance > 0; });
        if (device->gated) {
            --device->allowance;
        }
        // Looked at only after the wait: what the test sets while a read is held applies to that
        // same read, which LiveNode::Push relies on.
        if (device->empty) {
            return {};
        }
        if (!device->values.empty()) {
            return device->values;
        }
        // With 8 pixels, the third read gives eight points of 3.0.
        return std::vector<double>(static_cast<std::size_t>(device->pixels), static_cast<double>(read));
    }
    bool SpectrumValid() override {
        device->Note("SpectrumValid");
        std::lock_guard<std::mutex> lock(device->mutex);
        return device->valid;
    }
    std::vector<double> Wavelengths() override {
        device->Note("Wavelengths");
        std::lock_guard<std::mutex> lock(device->mutex);
        // The axis gets as many points as a spectrum that is not set to be empty. By default point
        // 2 lies at 400.0 + 0.5 * 2 = 401.0.
        const std::size_t count = device->values.empty() ? static_cast<std::size_t>(device->pixels)
                                                         : device->values.size();
        std::vector<double> axis(count);
        for (std::size_t i = 0; i < count; ++i) {
            axis[i] = device->firstWavelength + device->wavelengthStep * static_cast<double>(i);
        }
        return axis;
    }
    std::string SerialNumber() override {
        device->Note("SerialNumber");
        std::lock_guard<std::mutex> lock(device->mutex);
        return device->serialNumber;
    }

    class Scope : public ThreadScope {
    public:
        explicit Scope(FakeDevice& device) : device(device) { device.Note("EnterThread"); }
        ~Scope() override { device.Note("LeaveThread"); }

    private:
        // A plain reference, which does not keep the device alive: the device has to outlive the
        // scope.
        FakeDevice& device;
    };
    std::unique_ptr<ThreadScope> EnterAcquisitionThread() override { return std::make_unique<Scope>(*device); }

private:
    // Takes a reference so that the field is read under the lock; an argument passed by value
    // would be copied before it. The caller must not hold the mutex.
    int Read(const int& field) {
        std::lock_guard<std::mutex> lock(device->mutex);
        return field;
    }
    void Write(int& field, int value) {
        std::lock_guard<std::mutex> lock(device->mutex);
        field = value;
    }

    std::shared_ptr<FakeDevice> device;
};

void FakeDevice::SetPixels(int count) {
    std::lock_guard<std::mutex> lock(mutex);
    pixels = count;
    // Given values would take precedence over the pixel count.
    values.clear();
}

void FakeDevice::SetValues(std::vector<double> given) {
    std::lock_guard<std::mutex> lock(mutex);
    values = std::move(given);
}

void FakeDevice::SetWavelengths(double first, double step) {
    std::lock_guard<std::mutex> lock(mutex);
    firstWavelength = first;
    wavelengthStep = step;
}

void FakeDevice::SetValid(bool isValid) {
    std::lock_guard<std::mutex> lock(mutex);
    valid = isValid;
}

void FakeDevice::SetEmpty(bool isEmpty) {
    std::lock_guard<std::mutex> lock(mutex);
    empty = isEmpty;
}

void FakeDevice::Gate() {
    std::lock_guard<std::mutex> lock(mutex);
    gated = true;
    // Drops permissions left from earlier, so the next read really waits.
    allowance = 0;
}

void FakeDevice::AllowReads(int reads) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        allowance += reads;
    }
    // Held reads and WaitForSpectrumCalls share this condition variable, so waking just one thread
    // could pick the wrong one.
    changed.notify_all();
}

void FakeDevice::Ungate() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        gated = false;
    }
    changed.notify_all();
}

bool FakeDevice::WaitForSpectrumCalls(int calls) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return spectrumCalls >= calls; });
}

int FakeDevice::SpectrumCalls() {
    std::lock_guard<std::mutex> lock(mutex);
    return spectrumCalls;
}

std::vector<std::string> FakeDevice::Log() {
    std::lock_guard<std::mutex> lock(mutex);
    return log;
}

std::vector<std::string> FakeDevice::SettingsLog() {
    std::vector<std::string> settings;
    // Log returns a copy, so moving entries out of it leaves the device's log intact.
    for (std::string& entry : Log()) {
        if (entry != "Spectrum" && entry != "SpectrumValid" && entry != "Wavelengths") {
            settings.push_back(std::move(entry));
        }
    }
    return settings;
}

int FakeDevice::LastIntegrationTime() {
    std::lock_guard<std::mutex> lock(mutex);
    return integrationTime;
}

int FakeDevice::LastScansToAverage() {
    std::lock_guard<std::mutex> lock(mutex);
    return scansToAverage;
}

int FakeDevice::LastBoxcarWidth() {
    std::lock_guard<std::mutex> lock(mutex);
    return boxcarWidth;
}

std::unique_ptr<SpectrometerSource> FakeDevice::MakeSource() {
    // Needs a device already owned by a shared_ptr; otherwise shared_from_this throws.
    return std::make_unique<FakeSpectrometerSource>(shared_from_this());
}

void FakeDevice::Note(std::string entry) {
    std::lock_guard<std::mutex> lock(mutex);
    log.push_back(std::move(entry));
}

LiveNode::LiveNode(std::vector<double> values, double firstNm, double stepNm)
    : node(device->MakeSource(), [](int) {}) {
    // Closed before the node opens, so that no read slips through before the axis and values are
    // set.
    device->Gate();
    device->SetWavelengths(firstNm, stepNm);
    device->SetValues(std::move(values));
    device->AllowReads(1);  // the open's own first read
    node.OpenSpectrometers();
    // Read 1 uses up the single permission; once read 2 has begun, the thread is held at the gate.
    waitingRead = 2;
    device->WaitForSpectrumCalls(waitingRead);
}

LiveNode::~LiveNode() {
    // Opened first, so that a read held at the gate can return while the node shuts down.
    device->Ungate();
    node.Shutdown();
}

void LiveNode::Push(std::vector<double> values) {
    // The held read picks these values up once it is let through: the first push is answered by
    // read 2, and read 3 then waits.
    device->SetValues(std::move(values));
    device->AllowReads(1);
    // The read has been stored once the thread asks for the next one.
    device->WaitForSpectrumCalls(++waitingRead);
}

}  // namespace sorvanta::testing
