// The spectrometer node over the driver facade and the simulated spectrometers: the road of one
// spectrum into the node and out to the measurement modes, with a real lamp switched off for the
// dark and a sample of known transmission, and a shutdown that leaves nothing behind.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "BeerlawHandler.h"
#include "JavaInspector.h"
#include "ModeHandlers.h"
#include "RecordingGraph.h"
#include "SimulationControl.h"
#include "SpectrometerNode.h"
#include "WrapperSpectrometerSource.h"

namespace sorvanta {
namespace {

namespace sim = bvx::testing::simulation;

// Takes the next full spectrum: the first one to arrive may have begun before a change.
SpectrumRecord SettledSpectrum(CSpectrometerNode& node) {
    std::vector<double> buffer(static_cast<std::size_t>(node.PixelCount()));
    for (int wait = 0; wait < 2; ++wait) {
        int count = static_cast<int>(buffer.size());
        EXPECT_EQ(node.WaitForNextSpectrum(buffer.data(), count), 1);
    }
    SpectrumRecord latest;
    node.CopyLatestSpectrum(latest);
    return latest;
}

TEST(NodeOverTheFacade, AcquiresAndComputesTheModesOfTheSimulatedSpectrometer) {
    auto source = std::make_unique<WrapperSpectrometerSource>();
    WrapperSpectrometerSource* facade = source.get();
    CSpectrometerNode node(std::move(source));
    static std::atomic<int> spectra{0};
    node.RegisterSpectrumCallback([](void*) { return ++spectra, 0; }, nullptr);
    node.SetIntegrationTime(20000);

    ASSERT_EQ(node.OpenSpectrometers(), 1);
    EXPECT_EQ(node.MaximumIntensity(), 65535);
    EXPECT_EQ(node.PixelCount(), 2048);
    char serial[kSerialNumberTextSize] = {};
    node.GetSerialNumberText(serial);
    EXPECT_STREQ(serial, "SIM00001");

    // The lamp on and nothing in the light path: the reference.
    DarkReferenceStore store;
    SpectrumRecord reference = SettledSpectrum(node);
    ASSERT_EQ(reference.count, 2048);
    EXPECT_NEAR(reference.wavelengths.front(), 339.0, 1e-9);
    EXPECT_NEAR(reference.wavelengths.back(), 1050.0, 1.0);
    store.StoreDarkOrReference(kStoreReference, &reference);

    facade->SetStrobeEnable(0);
    SpectrumRecord dark = SettledSpectrum(node);
    store.StoreDarkOrReference(kStoreDark, &dark);

    facade->SetStrobeEnable(1);
    sim::setSampleTransmission(0.1);
    SettledSpectrum(node);
    CAbsorbHandler absorbance(&store.reference, &store.dark);
    CTransmissionHandler transmission(&store.reference, &store.dark);
    CBeerlawHandler concentration(&store.reference, &store.dark);
    for (CSpectrumHandler* handler : std::initializer_list<CSpectrumHandler*>{&absorbance, &transmission, &concentration}) {
        handler->SetNode(&node);
    }
    const SpectrumRecord* a = absorbance.ProcessSpectrum(0);
    const SpectrumRecord* t = transmission.ProcessSpectrum(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(t, nullptr);
    int lit = 0;
    for (int i = 0; i < 2048; ++i) {
        if (reference.values[i] - dark.values[i] > 200) {  // where the lamp gives light
            ++lit;
            ASSERT_NEAR(a->values[i], 1.0, 1e-3) << i;
            ASSERT_NEAR(t->values[i], 10.0, 1e-2) << i;
        }
    }
    EXPECT_GT(lit, 1000) << "pixels lit";

    // The law with an absorptivity and a path of 1: the concentration is the absorbance.
    testing::RecordingGraph graph(3);
    concentration.AttachGraph(&graph);
    concentration.SetConcentrationModel({1, 1.0, 1.0, {}});
    concentration.SetAnalysisWavelengths(550.0, 0.0);
    concentration.UpdateConcentration();
    EXPECT_EQ(graph.form.items[kConcentrationResultItem], "1.000");
    sim::setSampleTransmission(1.0);

    EXPECT_GT(spectra.load(), 5);
    node.Shutdown();
    EXPECT_EQ(node.Source(), nullptr);
}

// The control file through which a person or a UI test steers a running program's simulation:
// the lamp blocked for a dark, a sample of constant transmission, and back.
TEST(NodeOverTheFacade, TheSimulationControlFileBlocksTheLampAndSetsASample) {
    const char* control = std::getenv("BVX_SIM_CONTROL");
    ASSERT_NE(control, nullptr);
    auto write = [control](const char* text) { std::ofstream(control, std::ios::trunc) << text; };
    write("");
    CSpectrometerNode node(std::make_unique<WrapperSpectrometerSource>());
    node.SetIntegrationTime(20000);
    ASSERT_EQ(node.OpenSpectrometers(), 1);
    const SpectrumRecord reference = SettledSpectrum(node);
    write("lamp=off\n");
    const SpectrumRecord dark = SettledSpectrum(node);
    write("transmission=0.25\nlamp=on\n");
    const SpectrumRecord sample = SettledSpectrum(node);
    write("");
    const int peak = 1200;  // a pixel well lit by the lamp
    ASSERT_GT(reference.values[peak] - dark.values[peak], 1000.0);
    EXPECT_NEAR((sample.values[peak] - dark.values[peak]) / (reference.values[peak] - dark.values[peak]), 0.25, 1e-6);
    node.Shutdown();
}

TEST(NodeOverTheFacade, AShutdownReleasesEveryJavaReferenceOfTheAcquisition) {
    auto cycle = [] {
        CSpectrometerNode node(std::make_unique<WrapperSpectrometerSource>());
        ASSERT_EQ(node.OpenSpectrometers(), 1);
        SettledSpectrum(node);
        node.Shutdown();
    };
    cycle();  // the classes that every facade shares are in use from now on
    const int baseline = bvx::testing::liveReferences();
    cycle();
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

}  // namespace
}  // namespace sorvanta
