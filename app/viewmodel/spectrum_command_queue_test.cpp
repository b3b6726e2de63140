// A graph window's commands after a change of the scan settings: those that take the spectrum of
// a running device wait for one taken wholly with the new settings, the others wait their turn
// behind them; a file's curve, a window without a device and a device that stopped are used at
// once; and a wait ends when it is given up or outlasts what its spectrum needs.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Commands.h"
#include "FakeSpectrometerSource.h"
#include "SpectrometerNode.h"
#include "SpectrumCommandQueue.h"

namespace sorvanta {
namespace {

using std::chrono::milliseconds;
using testing::Eventually;
using testing::LiveNode;
using Why = DroppedCommands::Why;

class SpectrumCommandQueueTest : public ::testing::Test {
protected:
    // The node has stored one spectrum (its open's); a change announced now makes the second the
    // one in flight, and the third the first taken with the change.
    void SetMilliseconds(int ms) {
        node.SetIntegrationTime(ms * 1000);
        node.NotifySettingsChanged();
    }
    void ChangeSettings() { SetMilliseconds(node.IntegrationTime() / 1000 + 1); }
    std::function<void()> Command(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }
    // The device's reads fail from the next on: the node closes and its acquisition ends.
    void StopTheDevice() {
        live.device->SetValid(false);
        live.device->AllowReads(1);
        ASSERT_TRUE(Eventually([this] { return !node.AcquisitionRunning(); }));
    }

    LiveNode live{{1.0, 2.0, 3.0}};
    CSpectrometerNode& node = live.node;
    SpectrumCommandQueue::Clock::time_point clock{};
    std::vector<std::string> ran;
    std::vector<bool> shown;  // what the window was told about waiting
    SpectrumCommandQueue queue{&node, [this](bool waiting) { shown.push_back(waiting); }, [this] { return clock; }};
};

TEST(CommandUsesSpectrumTest, TheCommandsThatTakeTheWindowsSpectrum) {
    for (int command : {kCmdSaveSpectrum, kCmdCopyData, kCmdStoreDark, kCmdStoreReference, kCmdAddOverlay, kCmdPrint,
                        kCmdPrintDirect, kCmdPrintButton, kCmdPrintPreview}) {
        EXPECT_TRUE(CommandUsesSpectrum(command)) << command;
    }
    for (int command : {kCmdIntensityMode, kCmdAbsorbanceMode, kCmdFitToData, kCmdDisplayRange, kCmdVisibleBand,
                        kCmdIntegrationTimeDialog}) {
        EXPECT_FALSE(CommandUsesSpectrum(command)) << command;
    }
}

TEST_F(SpectrumCommandQueueTest, AfterAChangeTheCommandsWaitInOrderForASpectrumTakenWithIt) {
    queue.SpectrumDrawn(1);
    queue.Run(kCmdSaveSpectrum, Command("save"), true);
    EXPECT_EQ(ran, (std::vector<std::string>{"save"})) << "a spectrum with the settings is drawn: at once";
    EXPECT_TRUE(shown.empty());

    ChangeSettings();
    queue.Run(kCmdStoreDark, Command("dark"), true);
    queue.Run(kCmdFitToData, Command("fit"), false);
    queue.Run(kCmdStoreReference, Command("reference"), true);
    EXPECT_EQ(ran.size(), 1u) << "the fit waits its turn behind the dark";
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    EXPECT_TRUE(queue.Waiting());
    queue.SpectrumDrawn(2);
    EXPECT_EQ(ran.size(), 1u) << "the spectrum in flight at the change";
    queue.SpectrumDrawn(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"save", "dark", "fit", "reference"}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(queue.Waiting());
}

TEST_F(SpectrumCommandQueueTest, AChangeMadeByACommandMakesTheNextWaitAgain) {
    queue.SpectrumDrawn(1);
    queue.Run(kCmdFitToData, Command("fit"), false);
    queue.Run(kCmdIntegrationTimeDialog, [this] { ChangeSettings(); }, false);
    queue.Run(kCmdCopyData, Command("copy"), true);
    EXPECT_EQ(ran, (std::vector<std::string>{"fit"}));
    EXPECT_TRUE(queue.Waiting());
    queue.SpectrumDrawn(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"fit", "copy"}));
}

TEST_F(SpectrumCommandQueueTest, AWaitGivenUpDropsItsCommandsAndSaysWhich) {
    ChangeSettings();
    queue.Run(kCmdSaveSpectrum, Command("save"), true);
    queue.Run(kCmdFitToData, Command("fit"), false);
    clock += milliseconds(700);
    const DroppedCommands dropped = queue.Cancel();
    EXPECT_EQ(dropped.why, Why::GivenUp);
    EXPECT_EQ(dropped.commands, (std::vector<int>{kCmdSaveSpectrum, kCmdFitToData}));
    EXPECT_EQ(dropped.waited, milliseconds(700));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    queue.SpectrumDrawn(5);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(queue.Cancel().Empty()) << "nothing waits: nothing to say";
    queue.Run(kCmdCopyData, Command("copy"), true);
    EXPECT_EQ(ran, (std::vector<std::string>{"copy"}));
}

// A command's dialog lets spectra in while it is open; the command after it runs once it ended.
TEST_F(SpectrumCommandQueueTest, TheNextCommandWaitsForTheDialogOfTheOneBefore) {
    ChangeSettings();
    queue.Run(kCmdSaveSpectrum, [this] {
        ran.push_back("save opens its dialog");
        queue.SpectrumDrawn(4);
        clock += std::chrono::hours(1);
        EXPECT_TRUE(queue.Check().Empty()) << "no wait runs out behind a dialog";
        ran.push_back("save closes its dialog");
    }, true);
    queue.Run(kCmdCopyData, Command("copy"), true);
    queue.SpectrumDrawn(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"save opens its dialog", "save closes its dialog", "copy"}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "no busy cursor over the dialog";
}

// Nothing newer can come for these: the command uses what the window shows at once, however the
// settings changed.
TEST(SpectrumCommandQueueAtOnce, WhatNoRunningDeviceFeedsIsUsedAtOnce) {
    const struct {
        const char* what;
        bool takesDeviceSpectrum;
        std::function<void(LiveNode&)> device;
    } cases[] = {
        {"a file's curve beside a running device", false, [](LiveNode&) {}},
        {"a device that stopped",
         true,
         [](LiveNode& live) {
             live.device->SetValid(false);
             live.device->AllowReads(1);
             ASSERT_TRUE(Eventually([&] { return !live.node.AcquisitionRunning(); }));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LiveNode live({1.0});
        c.device(live);
        live.node.SetIntegrationTime(live.node.IntegrationTime() + 1000);
        live.node.NotifySettingsChanged();
        int runs = 0;
        SpectrumCommandQueue queue(&live.node, {});
        queue.Run(kCmdCopyData, [&runs] { ++runs; }, c.takesDeviceSpectrum);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(queue.Waiting());
    }
}

TEST(SpectrumCommandQueueAtOnce, AWindowWithoutADeviceWaitsForNothing) {
    auto device = std::make_shared<testing::FakeDevice>();
    device->spectrometersFound = 0;
    CSpectrometerNode node(device->MakeSource(), [](int) {});
    ASSERT_EQ(node.OpenSpectrometers(), 0) << "nothing attached";
    node.SetIntegrationTime(150000);
    node.NotifySettingsChanged();
    int runs = 0;
    SpectrumCommandQueue queue(&node, {});
    queue.Run(kCmdCopyData, [&runs] { ++runs; }, true);
    EXPECT_EQ(runs, 1);

    SpectrumCommandQueue withoutNode(nullptr, {});
    withoutNode.Run(kCmdSaveSpectrum, [&runs] { ++runs; }, true);
    EXPECT_EQ(runs, 2);
}

TEST_F(SpectrumCommandQueueTest, ADeviceThatStopsDuringTheWaitLetsItsCommandsRun) {
    queue.SpectrumDrawn(1);
    ChangeSettings();
    queue.Run(kCmdStoreDark, Command("dark"), true);
    ASSERT_TRUE(queue.Waiting());
    EXPECT_TRUE(queue.Check().Empty());
    EXPECT_TRUE(ran.empty()) << "the device runs: the wait goes on";
    StopTheDevice();
    EXPECT_TRUE(queue.Check().Empty());
    EXPECT_EQ(ran, (std::vector<std::string>{"dark"}));
    EXPECT_FALSE(queue.Waiting());
}

// A device that does not answer: the wait lasts as long as the spectrum in flight at the change
// (begun with the settings before it) and two with the new settings can take (the first begun after
// the change counts as in flight, and the device pauses after a read), and a margin; then it ends
// and says which commands it drops. A spectrum that arrives meanwhile gives the next ones their
// time again.
TEST_F(SpectrumCommandQueueTest, AWaitLongerThanItsSpectrumNeedsEnds) {
    const struct {
        int fromMs, toMs;
        milliseconds needed;  // the spectrum in flight and two with the new settings
    } changes[] = {
        {100, 150, milliseconds(150 + 2 * 150)},
        {10000, 100, milliseconds(10000 + 2 * 100)},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(std::to_string(change.fromMs) + " ms to " + std::to_string(change.toMs) + " ms");
        SetMilliseconds(change.fromMs);
        live.Push({4.0, 5.0, 6.0});  // in flight at the change
        live.Push({4.0, 5.0, 6.0});
        queue.SpectrumDrawn(node.StoredSpectra());  // taken wholly with the time before
        SetMilliseconds(change.toMs);
        node.SetScansToAverage(1);
        const auto began = clock;
        queue.Run(kCmdSaveSpectrum, Command("save"), true);
        queue.Run(kCmdFitToData, Command("fit"), false);
        ASSERT_TRUE(queue.Waiting());
        clock = began + change.needed + SpectrumCommandQueue::kMargin - milliseconds(1);
        EXPECT_TRUE(queue.Check().Empty());
        EXPECT_TRUE(queue.Waiting());
        clock = began + change.needed + SpectrumCommandQueue::kMargin;
        const DroppedCommands dropped = queue.Check();
        EXPECT_EQ(dropped.why, Why::NoSpectrum);
        EXPECT_EQ(dropped.commands, (std::vector<int>{kCmdSaveSpectrum, kCmdFitToData}));
        EXPECT_EQ(dropped.waited, change.needed + SpectrumCommandQueue::kMargin);
        EXPECT_FALSE(queue.Waiting());
        EXPECT_TRUE(ran.empty());
    }

    // The spectrum in flight arrives late, just before the wait would end: those with the new
    // settings get their own time after it.
    SetMilliseconds(4000);
    const auto began = clock;
    queue.Run(kCmdCopyData, Command("copy"), true);
    clock = began + milliseconds(10000 + 2 * 4000) + SpectrumCommandQueue::kMargin - milliseconds(1000);
    EXPECT_TRUE(queue.Check().Empty());
    live.Push({7.0, 8.0, 9.0});
    queue.SpectrumDrawn(node.StoredSpectra());
    const auto arrived = clock;
    clock = arrived + milliseconds(2 * 4000) + SpectrumCommandQueue::kMargin - milliseconds(1);
    EXPECT_TRUE(queue.Check().Empty());
    clock += milliseconds(1);
    EXPECT_EQ(queue.Check().commands, (std::vector<int>{kCmdCopyData}));
}

}  // namespace
}  // namespace sorvanta
