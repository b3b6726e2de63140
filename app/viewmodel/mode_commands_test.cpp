// The mode commands: the handlers they make and the wizards they run first.

#include <gtest/gtest.h>

#include <deque>

#include "FakeSpectrometerSource.h"
#include "ModeCommands.h"

namespace sorvanta {
namespace {

using testing::FakeDevice;

// Plays the graph window for the mode commands, so that they can be tested without a user
// interface. Replacing a handler, running a wizard, refusing and opening each append a word to
// log, so one string comparison checks both which steps ran and their order. Wizard answers and
// window counts are plain fields that a test sets before it runs a command.
class FakeHost : public ModeCommandHost {
public:
    // The mode is read from the installed handler and not kept apart, so it cannot disagree with
    // it; -1 means no handler is installed.
    int CurrentMode() const override { return handler ? handler->ModeType() : -1; }
    void ReplaceHandler(std::unique_ptr<CSpectrumHandler> next, double presetYTo) override {
        handler = std::move(next);
        preset = presetYTo;
        log += "replace ";
    }
    int RunMeasurementWizard(bool presetSmoothing) override {
        log += presetSmoothing ? "wizard(5,5) " : "wizard ";
        // A wizard that was not cancelled leaves a reference behind. Only the flag is set, without
        // values, which is enough for the next command to skip the wizard. store must be set by
        // then.
        if (measurementCode != kWizardCancel) {
            store->referencePresent = 1;
        }
        return measurementCode;
    }
    // The answers are filled in even when the code returned is a cancel, so a command that ignored
    // the cancel would open a window and be noticed.
    int RunConcentrationWizard(CConcentWizard& wizard) override {
        log += "concentration ";
        wizard.method = 0;
        wizard.beerWavelength = 510.0;
        wizard.concentrationUnits = "mol/l";
        wizard.result.useBeerLambert = 1;
        return concentrationCode;
    }
    int GraphWindowCount() const override { return windows; }
    bool AnyAbsorbanceWindow() const override { return CurrentMode() == kAbsorbanceMode || otherAbsorbance; }
    void RefuseThirdWindow() override { log += "refused "; }
    void OpenWindowWith(std::unique_ptr<CSpectrumHandler> h) override {
        opened = std::move(h);
        log += "open ";
    }

    std::unique_ptr<CSpectrumHandler> handler;
    std::unique_ptr<CSpectrumHandler> opened;
    DarkReferenceStore* store = nullptr;
    double preset = -1;
    int measurementCode = kWizardFinish;
    int concentrationCode = kWizardFinish;
    int windows = 1;
    bool otherAbsorbance = false;
    std::string log;
};

class ModeCommandsTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration: device before node, which takes its
    // source from it, and node and store before factory, which keeps their addresses. Reordering
    // the declarations would break this.
    ModeCommandsTest() : node(device->MakeSource()), factory(&node, &store, nullptr, nullptr) {
        host.store = &store;
        host.handler = factory.MakeIntensity();
        SpectrumRecord spectrum;
        spectrum.count = 2;
        spectrum.values = {1, 2};
        spectrum.wavelengths = {400, 401};
        // Only a dark is stored, so every test begins without a reference.
        store.StoreDarkOrReference(kStoreDark, &spectrum);
    }
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    CSpectrometerNode node;
    DarkReferenceStore store;
    HandlerFactory factory;
    FakeHost host;
};

TEST_F(ModeCommandsTest, HandlersCarryTheNodeAndTheStoredSpectra) {
    EXPECT_EQ(host.handler->Node(), &node);
    EXPECT_EQ(host.handler->ModeType(), kIntensityMode);
    const auto absorbance = factory.MakeAbsorbance();
    EXPECT_EQ(absorbance->ModeType(), kAbsorbanceMode);
    ASSERT_NE(absorbance->Dark(), nullptr);
    EXPECT_EQ(absorbance->Reference(), nullptr) << "no reference was stored";
    EXPECT_EQ(factory.MakeTransmission()->ModeType(), kTransmissionMode);
    const auto viewer = factory.MakeFileViewer();
    // The viewer gets no node although the factory holds one.
    EXPECT_EQ(viewer->Node(), nullptr);
    EXPECT_EQ(viewer->ModeType(), kIntensityMode);
}

TEST_F(ModeCommandsTest, AbsorbanceWithoutAReferenceRunsThePresetWizardFirst) {
    host.measurementCode = kWizardCancel;
    RunAbsorbanceCommand(host, factory);
    EXPECT_EQ(host.log, "wizard(5,5) ");
    EXPECT_EQ(host.CurrentMode(), kIntensityMode) << "a cancelled wizard keeps the mode";

    host.measurementCode = kWizardFinish;
    RunAbsorbanceCommand(host, factory);
    EXPECT_EQ(host.CurrentMode(), kAbsorbanceMode);
    // The preset is the upper end of the Y axis that goes with the mode: 3.0 for absorbance, 110.0
    // for transmission below.
    EXPECT_EQ(host.preset, 3.0);
    host.log.clear();
    RunTransmissionCommand(host, factory);
    EXPECT_EQ(host.log, "replace ") << "with a reference stored no wizard runs";
    EXPECT_EQ(host.CurrentMode(), kTransmissionMode);
    EXPECT_EQ(host.preset, 110.0);
    RunIntensityCommand(host, factory);
    EXPECT_EQ(host.CurrentMode(), kIntensityMode);
}

TEST_F(ModeCommandsTest, ConcentrationIsRefusedWithTwoWindows) {
    host.windows = 2;
    RunConcentrationCommand(host, factory);
    EXPECT_EQ(host.log, "refused ");
    EXPECT_EQ(host.opened, nullptr);
}

TEST_F(ModeCommandsTest, ConcentrationMakesThisWindowAbsorbanceAndOpensAConcentrationWindow) {
    RunConcentrationCommand(host, factory);
    // The first wizard runs without the smoothing preset, and this window turns to absorbance
    // before the concentration wizard starts.
    EXPECT_EQ(host.log, "wizard replace concentration open ");
    EXPECT_EQ(host.CurrentMode(), kAbsorbanceMode);
    ASSERT_NE(host.opened, nullptr);
    auto* concentration = dynamic_cast<CBeerlawHandler*>(host.opened.get());
    ASSERT_NE(concentration, nullptr);
    EXPECT_EQ(concentration->ModeType(), kConcentrationMode);
    EXPECT_EQ(concentration->FirstWavelength(), 510.0);
    // The fake wizard sets one wavelength only; the second stays 0.0.
    EXPECT_EQ(concentration->SecondWavelength(), 0.0);
    EXPECT_EQ(concentration->ConcentrationUnits(), "mol/l");
    EXPECT_EQ(concentration->Model().useBeerLambert, 1);
    EXPECT_EQ(concentration->Node(), &node);
}

TEST_F(ModeCommandsTest, ConcentrationStopsAtACancelledWizardAndSkipsItWithAnAbsorbanceWindow) {
    host.measurementCode = kWizardCancel;
    RunConcentrationCommand(host, factory);
    EXPECT_EQ(host.log, "wizard ");
    EXPECT_EQ(host.CurrentMode(), kIntensityMode);

    host.log.clear();
    // This window still measures intensity, so only the other window can make the command skip the
    // measurement wizard, whose code is still a cancel.
    host.otherAbsorbance = true;
    host.concentrationCode = kWizardCancel;
    RunConcentrationCommand(host, factory);
    EXPECT_EQ(host.log, "concentration ") << "another window measures absorbance already";
    EXPECT_EQ(host.CurrentMode(), kIntensityMode);
    EXPECT_EQ(host.opened, nullptr);
}

}  // namespace
}  // namespace sorvanta
