// The spectrometer node over a fake spectrometer: opening, the acquisition thread's pacing and
// ending, the latest spectrum and its copies, waiting for spectra, callbacks, settings changed
// from another thread, and the shutdown order.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "FakeSpectrometerSource.h"
#include "SpectrometerNode.h"

namespace sorvanta {
namespace {

using testing::Eventually;
using testing::FakeDevice;
using Strings = std::vector<std::string>;

// Records the pauses of the acquisition thread instead of sleeping.
struct RecordedPauses {
    std::mutex mutex;
    std::vector<int> pauses;
    CSpectrometerNode::Sleeper Sleeper() {
        return [this](int ms) {
            std::lock_guard<std::mutex> lock(mutex);
            pauses.push_back(ms);
        };
    }
    std::vector<int> Taken() {
        std::lock_guard<std::mutex> lock(mutex);
        return pauses;
    }
};

struct NodeTest : ::testing::Test {
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    RecordedPauses pauses;
    std::unique_ptr<CSpectrometerNode> node;

    NodeTest() {
        device->Gate();
        node = std::make_unique<CSpectrometerNode>(device->MakeSource(), pauses.Sleeper());
    }
    ~NodeTest() override {
        device->Ungate();
        node.reset();
    }
    // Opens with `reads` spectra let through (the open's own first read counts) and waits until
    // the thread has asked for the next one.
    void OpenAndRead(int reads) {
        device->AllowReads(reads);
        ASSERT_EQ(node->OpenSpectrometers(), 1);
        ASSERT_TRUE(device->WaitForSpectrumCalls(reads + 1));
    }
    SpectrumRecord Latest() {
        SpectrumRecord copy;
        node->CopyLatestSpectrum(copy);
        return copy;
    }
};

TEST_F(NodeTest, AsMadeItIsClosedWithTheDefaultSettings) {
    EXPECT_EQ(node->IsOpened(), 0);
    EXPECT_FALSE(node->AcquisitionRunning());
    EXPECT_EQ(node->IntegrationTime(), 100000);
    EXPECT_EQ(node->ScansToAverage(), 1);
    EXPECT_EQ(node->BoxcarWidth(), 0);
    EXPECT_EQ(node->MaximumIntensity(), 0);
    EXPECT_EQ(node->PixelCount(), 0);
    EXPECT_EQ(node->ReadSpectrum(), nullptr);  // not open: no read at all
    EXPECT_EQ(device->SpectrumCalls(), 0);
    EXPECT_EQ(Latest().count, 0);
}

TEST_F(NodeTest, OpenConfiguresSpectrometerZeroInOrderAndStartsTheThread) {
    node->SetScansToAverage(3);
    node->SetBoxcarWidth(2);
    OpenAndRead(1);
    EXPECT_EQ(device->Log(), (Strings{"OpenAll", "SetStrobeEnable 1", "MaximumIntensity", "SetIntegrationTime 10000",
                                      "Spectrum", "SpectrumValid", "Wavelengths", "SetIntegrationTime 100000",
                                      "SetScansToAverage 3", "SetBoxcarWidth 2", "EnterThread", "Spectrum"}));
    EXPECT_EQ(node->IsOpened(), 1);
    EXPECT_TRUE(node->AcquisitionRunning());
    EXPECT_EQ(node->MaximumIntensity(), 65535);
    EXPECT_EQ(node->PixelCount(), 8);
    // Open again: nothing more happens.
    EXPECT_EQ(node->OpenSpectrometers(), 1);
    EXPECT_EQ(device->SettingsLog().size(), 8u);
}

TEST_F(NodeTest, TheFirstShortReadIsSkippedOnlyAtOrBelowOneHundredMicroseconds) {
    for (const auto& [integration, firstRead] : {std::pair{100, false}, std::pair{101, true}}) {
        auto fresh = std::make_shared<FakeDevice>();
        CSpectrometerNode other(fresh->MakeSource(), pauses.Sleeper());
        fresh->Gate();
        fresh->AllowReads(firstRead ? 1 : 0);
        other.SetIntegrationTime(integration);
        ASSERT_EQ(other.OpenSpectrometers(), 1);
        ASSERT_TRUE(fresh->WaitForSpectrumCalls(firstRead ? 2 : 1));
        const Strings log = fresh->SettingsLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "SetIntegrationTime 10000"), firstRead ? 1 : 0) << integration;
        EXPECT_EQ(log.back(), "EnterThread");
        fresh->Ungate();
    }
}

TEST_F(NodeTest, NoSpectrometerMeansNothingConfiguredAndTheNextOpenTriesAgain) {
    device->spectrometersFound = 0;
    EXPECT_EQ(node->OpenSpectrometers(), 0);
    EXPECT_EQ(node->OpenSpectrometers(), 0);
    EXPECT_EQ(device->Log(), (Strings{"OpenAll", "OpenAll"}));
    EXPECT_FALSE(node->AcquisitionRunning());
    device->spectrometersFound = 2;
    device->AllowReads(1);
    EXPECT_EQ(node->OpenSpectrometers(), 1);
}

TEST_F(NodeTest, PacingFollowsTheIntegrationTime) {
    struct Case {
        int integrationTime;
        std::vector<int> pauses;  // after two reads of the thread, while the third waits
    };
    for (const Case& c : {Case{100000, {}}, Case{250000, {150, 150}}, Case{1000000, {750, 900, 900}},
                          Case{201000, {101, 101}}, Case{200999, {}}}) {
        auto fresh = std::make_shared<FakeDevice>();
        RecordedPauses recorded;
        CSpectrometerNode other(fresh->MakeSource(), recorded.Sleeper());
        fresh->Gate();
        fresh->AllowReads(3);
        other.SetIntegrationTime(c.integrationTime);
        ASSERT_EQ(other.OpenSpectrometers(), 1);
        ASSERT_TRUE(fresh->WaitForSpectrumCalls(4));
        EXPECT_EQ(recorded.Taken(), c.pauses) << c.integrationTime;
        fresh->Ungate();
    }
}

TEST_F(NodeTest, TheLongFirstSleepIsTakenOnceAlsoAcrossAReopen) {
    node->SetIntegrationTime(1000000);
    OpenAndRead(2);
    EXPECT_EQ(pauses.Taken(), (std::vector<int>{750, 900}));
    device->SetValid(false);
    device->AllowReads(1);
    ASSERT_TRUE(Eventually([&] { return !node->AcquisitionRunning(); }));
    EXPECT_EQ(node->IsOpened(), 0);

    device->SetValid(true);
    device->AllowReads(2);  // the open's first read and one of the new thread
    ASSERT_EQ(node->OpenSpectrometers(), 1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(6));
    EXPECT_EQ(pauses.Taken(), (std::vector<int>{750, 900, 900}));
}

TEST_F(NodeTest, AnInvalidSpectrumClosesTheNodeAndEndsTheThreadAndTheNextOpenReopens) {
    OpenAndRead(2);
    const SpectrumRecord before = Latest();
    device->SetValid(false);
    device->AllowReads(1);
    ASSERT_TRUE(Eventually([&] { return !node->AcquisitionRunning(); }));
    EXPECT_EQ(node->IsOpened(), 0);
    EXPECT_EQ(Latest().values, before.values);  // the invalid spectrum is not stored
    EXPECT_EQ(device->Log().back(), "LeaveThread");

    device->SetValid(true);
    device->AllowReads(2);
    ASSERT_EQ(node->OpenSpectrometers(), 1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(6));
    const Strings log = device->SettingsLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenAll"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "EnterThread"), 2);
    EXPECT_TRUE(node->AcquisitionRunning());
}

TEST_F(NodeTest, AnEmptySpectrumIsAFailedReadThatTheNextOpenRecoversFrom) {
    OpenAndRead(2);
    device->SetEmpty(true);
    device->AllowReads(1);
    ASSERT_TRUE(Eventually([&] { return !node->AcquisitionRunning(); }));
    EXPECT_EQ(node->IsOpened(), 0);
    EXPECT_EQ(Latest().count, 8);
    EXPECT_EQ(Latest().values, std::vector<double>(8, 2.0));

    device->SetEmpty(false);
    device->AllowReads(2);
    EXPECT_EQ(node->OpenSpectrometers(), 1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(6));
    EXPECT_TRUE(node->AcquisitionRunning());
}

TEST_F(NodeTest, TheLatestSpectrumHoldsTheLastReadAndItsWavelengths) {
    OpenAndRead(3);
    const SpectrumRecord latest = Latest();
    EXPECT_EQ(latest.count, 8);
    EXPECT_EQ(latest.values, std::vector<double>(8, 3.0));
    ASSERT_EQ(latest.wavelengths.size(), 8u);
    EXPECT_DOUBLE_EQ(latest.wavelengths[0], 400.0);
    EXPECT_DOUBLE_EQ(latest.wavelengths[7], 403.5);
    EXPECT_EQ(latest.kind, kIntensityKind);
    // Three reads, one axis: the driver is asked for it only when it is due.
    const Strings log = device->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wavelengths"), 1);
}

TEST_F(NodeTest, ANewPointCountOrAReopenBringsANewWavelengthAxis) {
    OpenAndRead(2);
    device->SetWavelengths(500.0, 1.0);  // the same count: the stored axis stays
    device->AllowReads(1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(4));
    EXPECT_DOUBLE_EQ(Latest().wavelengths[0], 400.0);

    device->SetPixels(16);
    device->AllowReads(1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(5));
    SpectrumRecord latest = Latest();
    EXPECT_EQ(latest.count, 16);
    EXPECT_EQ(node->PixelCount(), 16);
    ASSERT_EQ(latest.values.size(), 16u);
    ASSERT_EQ(latest.wavelengths.size(), 16u);
    EXPECT_DOUBLE_EQ(latest.wavelengths[15], 515.0);

    device->SetValid(false);
    device->AllowReads(1);
    ASSERT_TRUE(Eventually([&] { return !node->AcquisitionRunning(); }));
    device->SetValid(true);
    device->SetWavelengths(600.0, 1.0);
    device->AllowReads(1);
    ASSERT_EQ(node->OpenSpectrometers(), 1);  // the same count, but another open
    ASSERT_TRUE(device->WaitForSpectrumCalls(7));
    EXPECT_DOUBLE_EQ(Latest().wavelengths[0], 600.0);
    // Asked for at the first read, at the new count and after the reopen only.
    const Strings log = device->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Wavelengths"), 3);
}

TEST_F(NodeTest, CallbacksRunInOrderOnTheAcquisitionThreadForEverySpectrum) {
    struct Recorder {
        std::mutex mutex;
        std::vector<std::pair<int, std::thread::id>> calls;
    } recorder;
    static Recorder* active;
    active = &recorder;
    static int tags[2] = {1, 2};
    auto record = [](void* parameter) {
        std::lock_guard<std::mutex> lock(active->mutex);
        active->calls.emplace_back(*static_cast<int*>(parameter), std::this_thread::get_id());
        return 0;
    };
    node->RegisterSpectrumCallback(record, &tags[0]);
    node->RegisterSpectrumCallback(record, &tags[1]);
    OpenAndRead(3);  // the open's read on this thread, two on the acquisition thread
    {
        std::lock_guard<std::mutex> lock(recorder.mutex);
        ASSERT_EQ(recorder.calls.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(recorder.calls[i].first, tags[i % 2]);
        }
        EXPECT_EQ(recorder.calls[0].second, std::this_thread::get_id());
        EXPECT_NE(recorder.calls[2].second, std::this_thread::get_id());
    }
    device->Ungate();
    node->Shutdown();  // while the recorder lives
}

TEST_F(NodeTest, TheSettingsNotifierIsCalledOnlyOnceSet) {
    node->NotifySettingsChanged();  // none yet: nothing happens
    static int calls;
    calls = 0;
    int parameter = 7;
    node->SetSettingsChangedNotifier([](void* p) { calls += *static_cast<int*>(p); }, &parameter);
    node->NotifySettingsChanged();
    node->NotifySettingsChanged();
    EXPECT_EQ(calls, 14);
}

// The spectra taken wholly with the scan settings are those stored after the one in flight when a
// change of them was announced; a value stored again, or a notice without a change, moves nothing.
TEST_F(NodeTest, SpectraTakenWithTheSettingsFollowTheOneInFlightWhenAChangeWasAnnounced) {
    OpenAndRead(2);
    EXPECT_EQ(node->SpectraBeforeCurrentSettings(), 0u) << "the settings of the open";
    const std::uint64_t stored = node->StoredSpectra();
    node->SetIntegrationTime(200000);
    EXPECT_EQ(node->SpectraBeforeCurrentSettings(), 0u) << "not on the device before it is announced";
    node->NotifySettingsChanged();
    EXPECT_EQ(node->SpectraBeforeCurrentSettings(), stored + 1);

    device->AllowReads(2);
    ASSERT_TRUE(Eventually([&] { return node->StoredSpectra() == stored + 2; }));
    node->SetIntegrationTime(200000);
    node->SetScansToAverage(node->ScansToAverage());
    node->NotifySettingsChanged();
    EXPECT_EQ(node->SpectraBeforeCurrentSettings(), stored + 1) << "the same values again";
    node->SetBoxcarWidth(3);
    node->NotifySettingsChanged();
    EXPECT_EQ(node->SpectraBeforeCurrentSettings(), stored + 3);
}

TEST_F(NodeTest, WaitForNextSpectrumCopiesAtMostTheCountAsked) {
    OpenAndRead(1);
    double buffer[16] = {};
    int count = 0;
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 0);  // returns at once
    count = 4;
    EXPECT_EQ(node->WaitForNextSpectrum(nullptr, count), 0);
    EXPECT_EQ(count, 4);

    device->Ungate();
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 1);
    EXPECT_EQ(count, 4);
    EXPECT_GE(buffer[0], 2.0);  // a spectrum that the thread read
    EXPECT_EQ(buffer[3], buffer[0]);
    EXPECT_EQ(buffer[4], 0.0);
    count = 16;
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 1);
    EXPECT_EQ(count, 8);  // cut to the spectrum
    EXPECT_EQ(buffer[7], buffer[0]);
}

TEST_F(NodeTest, WaitForNextSpectrumTimesOutAndDoesNotWaitForAThreadThatEnded) {
    node->SetIntegrationTime(100);  // a time-out of the margin alone
    OpenAndRead(0);
    double buffer[8];
    int count = 8;
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 0);  // the thread waits at the gate
    EXPECT_EQ(count, 0);

    device->SetValid(false);
    device->AllowReads(1);
    ASSERT_TRUE(Eventually([&] { return !node->AcquisitionRunning(); }));
    count = 8;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(count, 0);
}

TEST_F(NodeTest, SerialNumberTextIsCutToSixtyThreeCharacters) {
    char buffer[kSerialNumberTextSize];
    std::memset(buffer, 'x', sizeof buffer);
    node->GetSerialNumberText(buffer);  // not open: untouched
    EXPECT_EQ(buffer[0], 'x');
    node->GetSerialNumberText(nullptr);
    OpenAndRead(1);
    for (const std::size_t length : {0u, 63u, 64u, 100u}) {
        device->serialNumber = std::string(length, 'S');
        std::memset(buffer, 'x', sizeof buffer);
        node->GetSerialNumberText(buffer);
        EXPECT_EQ(std::string(buffer), std::string(std::min<std::size_t>(length, 63), 'S')) << length;
    }
}

TEST_F(NodeTest, SettingsChangedFromAnotherThreadPaceTheNextCycle) {
    device->Ungate();
    std::atomic<bool> done{false};
    std::thread settings([&] {
        for (int i = 0; !done; ++i) {
            node->SetIntegrationTime(i % 2 ? 300000 : 100000);
            node->SetScansToAverage(1 + i % 3);
            node->SetBoxcarWidth(i % 4);
        }
    });
    ASSERT_EQ(node->OpenSpectrometers(), 1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(500));
    done = true;
    settings.join();
    // Whichever value the racing thread left last, the cycles after a settled 300 ms pace.
    node->SetIntegrationTime(300000);
    ASSERT_TRUE(device->WaitForSpectrumCalls(device->SpectrumCalls() + 3));
    for (int pause : pauses.Taken()) {
        ASSERT_TRUE(pause == 200 || pause == 50) << pause;  // 300 ms: first 50, then 200 after reads
    }
    EXPECT_FALSE(pauses.Taken().empty());
}

TEST_F(NodeTest, CopiesWhileTheThreadStoresAreNeverTorn) {
    device->SetPixels(2048);
    device->Ungate();
    ASSERT_EQ(node->OpenSpectrometers(), 1);
    SpectrumRecord copy;
    for (int i = 0; i < 2000; ++i) {
        node->CopyLatestSpectrum(copy);
        ASSERT_EQ(copy.count, 2048);
        ASSERT_EQ(copy.values.size(), 2048u);
        ASSERT_TRUE(std::all_of(copy.values.begin(), copy.values.end(), [&](double v) { return v == copy.values[0]; }));
    }
    double buffer[2048];
    int count = 2048;
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 1);
    EXPECT_EQ(count, 2048);
}

TEST_F(NodeTest, ShutdownWaitsForTheReadingCycleThenReleasesInOrder) {
    int calls = 0;
    node->RegisterSpectrumCallback([](void* p) { return ++*static_cast<int*>(p); }, &calls);
    OpenAndRead(1);  // the thread now waits inside its read
    std::future<void> shutdown = std::async(std::launch::async, [&] { node->Shutdown(); });
    EXPECT_EQ(shutdown.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    Strings log = device->SettingsLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "CloseAll"), 0);  // nothing released yet

    // The shutdown asks the thread to stop once its own thread runs, which on a busy machine may
    // be after the read under way has returned: every read is let through from here on.
    device->Ungate();
    shutdown.get();
    log = device->SettingsLog();
    const Strings tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (Strings{"LeaveThread", "CloseAll", "~Source"}));
    // Every read, the one that the shutdown waited for too, was stored and called back.
    EXPECT_GE(calls, 2);
    EXPECT_EQ(calls, device->SpectrumCalls());
    EXPECT_EQ(node->Source(), nullptr);
    EXPECT_EQ(node->IsOpened(), 0);
    EXPECT_EQ(Latest().count, 0);

    // After the shutdown: nothing reaches a device, waits end at once, a second shutdown is a no-op.
    EXPECT_EQ(node->OpenSpectrometers(), 0);
    EXPECT_EQ(node->ReadSpectrum(), nullptr);
    double buffer[8];
    int count = 8;
    EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 0);
    node->Shutdown();
    EXPECT_EQ(device->SettingsLog().size(), log.size());
}

// At the program's end a device that does not return from its read is waited for only a moment:
// the stop says that the thread is still in its read and releases nothing; once the read returns,
// the thread ends without another read and the shutdown waits for nothing.
TEST_F(NodeTest, AStopWithinATimeDoesNotWaitForAReadThatDoesNotReturn) {
    EXPECT_TRUE(node->StopAcquisitionWithin(std::chrono::milliseconds(0))) << "no thread runs before the open";
    OpenAndRead(1);  // the thread now waits inside its read
    EXPECT_FALSE(node->StopAcquisitionWithin(std::chrono::milliseconds(50)));
    EXPECT_TRUE(node->AcquisitionRunning());
    const Strings log = device->SettingsLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "CloseAll"), 0);

    device->AllowReads(1);
    EXPECT_TRUE(node->StopAcquisitionWithin(std::chrono::seconds(30)));
    EXPECT_FALSE(node->AcquisitionRunning());
    EXPECT_EQ(device->SpectrumCalls(), 2) << "the open's read and the one that returned late";
    EXPECT_EQ(node->IsOpened(), 1) << "the devices stay open until the shutdown";
}

TEST_F(NodeTest, CopiesAndWaitsDuringTheShutdownNeverSeeACountWithoutItsPoints) {
    OpenAndRead(2);
    ASSERT_EQ(Latest().count, 8);
    bool looked = false;
    device->whileClosing = [&] {
        // The buffers are gone: a copy holds no points and says so, a wait copies nothing.
        const SpectrumRecord copy = Latest();
        EXPECT_EQ(copy.count, 0);
        EXPECT_EQ(copy.values.size(), 0u);
        EXPECT_EQ(copy.wavelengths.size(), 0u);
        double buffer[8];
        int count = 8;
        EXPECT_EQ(node->WaitForNextSpectrum(buffer, count), 0);
        EXPECT_EQ(count, 0);
        looked = true;
    };
    device->Ungate();
    node->Shutdown();
    EXPECT_TRUE(looked);
}

TEST(SpectrometerNodeShutdown, WakesAThreadThatSleepsBeforeItsFirstRead) {
    auto device = std::make_shared<FakeDevice>();
    CSpectrometerNode node(device->MakeSource());  // the node's own sleeper
    node.SetIntegrationTime(100000000);  // 100 s: a first sleep of 99.75 s
    node.SetScansToAverage(1);
    ASSERT_EQ(node.OpenSpectrometers(), 1);
    ASSERT_TRUE(Eventually([&] {
        const auto log = device->Log();
        return std::find(log.begin(), log.end(), "EnterThread") != log.end();
    }));
    const auto start = std::chrono::steady_clock::now();
    node.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(device->SpectrumCalls(), 1);  // the open's read only
}

// A long integration time corrected while the thread pauses: the pause ends at the change and the
// next read follows at once, in the long pause before the first read and in the pause after a
// read; a change made during a read skips the pause that the read's old value would have taken.
TEST(SpectrometerNodePacing, ASettingChangedDuringAPauseEndsIt) {
    auto device = std::make_shared<FakeDevice>();
    CSpectrometerNode node(device->MakeSource());  // the node's own pauses
    std::atomic<int> stored{0};
    node.RegisterSpectrumCallback([](void* count) { return ++*static_cast<std::atomic<int>*>(count); }, &stored);
    node.SetIntegrationTime(65000000);  // 65 s: a pause of 64.75 s before the first read
    device->Gate();
    device->AllowReads(1);  // the open's own read
    ASSERT_EQ(node.OpenSpectrometers(), 1);
    ASSERT_TRUE(Eventually([&] {
        const auto log = device->Log();
        return std::find(log.begin(), log.end(), "EnterThread") != log.end();
    }));
    device->AllowReads(1);
    node.SetIntegrationTime(100000);
    ASSERT_TRUE(device->WaitForSpectrumCalls(3)) << "the pause before the first read went on";

    // The thread waits in its third read (100 ms: no pause after it); the next cycle reads at 65 s.
    node.SetIntegrationTime(65000000);
    device->AllowReads(1);
    ASSERT_TRUE(device->WaitForSpectrumCalls(4));
    device->AllowReads(1);  // this read is followed by a pause of 64.9 s
    ASSERT_TRUE(Eventually([&] { return stored == 4; }));
    node.SetScansToAverage(3);
    EXPECT_TRUE(device->WaitForSpectrumCalls(5)) << "the pause after the read went on";
    device->Ungate();
    node.Shutdown();
}

TEST(SpectrometerNodeShutdown, ANodeThatNeverOpenedStillClosesAndReleasesItsSource) {
    auto device = std::make_shared<FakeDevice>();
    {
        CSpectrometerNode node(device->MakeSource());
    }
    EXPECT_EQ(device->Log(), (Strings{"CloseAll", "~Source"}));
}

}  // namespace
}  // namespace sorvanta
