// A graph window's commands after a change of the scan settings: those that use the spectrum wait
// for one taken wholly with the new settings, the others wait their turn behind them, and the wait
// can be given up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Commands.h"
#include "FakeSpectrometerSource.h"
#include "SpectrometerNode.h"
#include "SpectrumCommandQueue.h"

namespace sorvanta {
namespace {

using testing::FakeDevice;

class SpectrumCommandQueueTest : public ::testing::Test {
protected:
    // The node counts no spectra (it is not open): a change announced now makes the first spectrum
    // the one in flight, and the second the first taken with the change.
    void ChangeSettings() {
        node.SetIntegrationTime(node.IntegrationTime() + 1000);
        node.NotifySettingsChanged();
    }
    std::function<void()> Command(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }

    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    CSpectrometerNode node{device->MakeSource(), [](int) {}};
    std::vector<std::string> ran;
    std::vector<bool> shown;  // what the window was told about waiting
    SpectrumCommandQueue queue{&node, [this](bool waiting) { shown.push_back(waiting); }};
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
    queue.Run(Command("save"), true);
    EXPECT_EQ(ran, (std::vector<std::string>{"save"})) << "a spectrum with the settings is drawn: at once";
    EXPECT_TRUE(shown.empty());

    ChangeSettings();
    queue.Run(Command("dark"), true);
    queue.Run(Command("fit"), false);
    queue.Run(Command("reference"), true);
    EXPECT_EQ(ran.size(), 1u) << "the fit waits its turn behind the dark";
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    EXPECT_TRUE(queue.Waiting());
    queue.SpectrumDrawn(1);
    EXPECT_EQ(ran.size(), 1u) << "the spectrum in flight at the change";
    queue.SpectrumDrawn(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"save", "dark", "fit", "reference"}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(queue.Waiting());
}

TEST_F(SpectrumCommandQueueTest, AChangeMadeByACommandMakesTheNextWaitAgain) {
    queue.SpectrumDrawn(1);
    queue.Run(Command("fit"), false);
    queue.Run([this] { ChangeSettings(); }, false);
    queue.Run(Command("copy"), true);
    EXPECT_EQ(ran, (std::vector<std::string>{"fit"}));
    EXPECT_TRUE(queue.Waiting());
    queue.SpectrumDrawn(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"fit", "copy"}));
}

TEST_F(SpectrumCommandQueueTest, AWaitGivenUpDropsItsCommands) {
    ChangeSettings();
    queue.Run(Command("save"), true);
    queue.Run(Command("fit"), false);
    queue.Cancel();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    queue.SpectrumDrawn(5);
    EXPECT_TRUE(ran.empty());
    queue.Run(Command("copy"), true);
    EXPECT_EQ(ran, (std::vector<std::string>{"copy"}));
}

// A command's dialog lets spectra in while it is open; the command after it runs once it ended.
TEST_F(SpectrumCommandQueueTest, TheNextCommandWaitsForTheDialogOfTheOneBefore) {
    ChangeSettings();
    queue.Run([this] {
        ran.push_back("save opens its dialog");
        queue.SpectrumDrawn(3);
        ran.push_back("save closes its dialog");
    }, true);
    queue.Run(Command("copy"), true);
    queue.SpectrumDrawn(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"save opens its dialog", "save closes its dialog", "copy"}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "no busy cursor over the dialog";
}

TEST(SpectrumCommandQueueWithoutNode, NothingWaits) {
    int runs = 0;
    SpectrumCommandQueue queue(nullptr, {});
    queue.Run([&runs] { ++runs; }, true);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace sorvanta
