// The switches that programs which run against the simulated spectrometers set from outside Java:
// the environment (BVX_SIM_REALTIME, BVX_SIM_NOISE) and the control file that BVX_SIM_CONTROL names.
// This program runs with BVX_SIM_REALTIME=0 and BVX_SIM_NOISE=5.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SimulationControl.h"
#include "ValuesForTests.h"
#include "Wrapper.h"

namespace {

namespace sim = bvx::testing::simulation;
using bvx::testing::values;

struct SimulationSwitches : ::testing::Test {
    Wrapper wrapper;
    std::string control = std::getenv("BVX_SIM_CONTROL");

    void SetUp() override {
        std::remove(control.c_str());
        ASSERT_EQ(wrapper.openAllSpectrometers(), 2);
    }
    void TearDown() override { std::remove(control.c_str()); }

    void writeControl(const std::string& lines) {
        std::ofstream(control) << lines;
    }
    std::vector<double> spectrum() { return values(wrapper.getSpectrum(0)); }
};

TEST(SimulationSwitchTexts, OnAndOffAreReadFromTheValue) {
    struct Case {
        const char* text;
        bool on;
    };
    const Case cases[] = {{"1", true}, {"true", true}, {"YES", true}, {" on ", true}, {"0", false}, {"false", false},
                          {"no", false}, {"off", false}, {"", false}, {nullptr, false}, {"2x", false}};
    for (const Case& c : cases) EXPECT_EQ(sim::switchIsOn(c.text), c.on) << (c.text ? c.text : "(unset)");
    EXPECT_FALSE(sim::pacesLikeADevice());  // BVX_SIM_REALTIME=0
}

TEST_F(SimulationSwitches, TheEnvironmentSwitchesNoiseOnAndTheControlFileOverrulesIt) {
    EXPECT_NE(spectrum(), spectrum());  // BVX_SIM_NOISE=5
    writeControl("noise=off\n");
    std::vector<double> quiet = spectrum();
    EXPECT_EQ(spectrum(), quiet);
    writeControl("noise=on\n");
    EXPECT_NE(spectrum(), quiet);
}

// What averaging and boxcar do to the noise shows to a program that only reads spectra.
TEST_F(SimulationSwitches, AveragingReducesTheNoiseThatTheControlFileSwitchesOn) {
    writeControl("noise=on\n");
    auto spread = [&] {
        std::vector<double> a = spectrum(), b = spectrum();
        double sum = 0;
        for (size_t p = 1000; p < 1500; ++p) sum += (a[p] - b[p]) * (a[p] - b[p]);
        return std::sqrt(sum / 500);
    };
    double single = spread();
    wrapper.setScansToAverage(0, 16);
    double averaged = spread();
    EXPECT_GT(single / averaged, 3.0);  // about sqrt(16)
    EXPECT_LT(single / averaged, 5.5);
}

// A transmission outside 0 to 1, or not a number, is no setting: the light stays as it was.
TEST_F(SimulationSwitches, ATransmissionOutsideZeroToOneIsIgnored) {
    writeControl("noise=off\n");
    const std::vector<double> clear = spectrum();
    writeControl("noise=off\nlamp=off\n");
    const std::vector<double> dark = spectrum();
    for (const char* value : {"NaN", "-2", "1.5", "inf", "half"}) {
        SCOPED_TRACE(value);
        writeControl(std::string("noise=off\ntransmission=") + value + "\n");
        std::vector<double> now = spectrum();
        for (double v : now) ASSERT_TRUE(std::isfinite(v));
        EXPECT_EQ(now, clear);
    }
    writeControl("noise=off\ntransmission=0.5\n");
    std::vector<double> half = spectrum();
    EXPECT_NEAR(half[1200] - dark[1200], 0.5 * (clear[1200] - dark[1200]), 1.0);
}

// Keys and values are read in any case, and around spaces, as the file's reader writes them.
TEST_F(SimulationSwitches, KeysAndValuesAreReadInAnyCase) {
    writeControl("noise=off\n");
    const std::vector<double> clear = spectrum();
    writeControl("noise=off\nlamp=off\n");
    const std::vector<double> dark = spectrum();
    writeControl("noise=off\ntransmission=0.5\n");
    const std::vector<double> half = spectrum();
    ASSERT_NE(dark, clear);
    ASSERT_NE(half, clear);
    struct Case {
        const char* lines;
        const std::vector<double>& expected;
    };
    const Case cases[] = {
        {"noise=off\nlamp=OFF\n", dark},      {"noise=off\nLAMP=off\n", dark},
        {"NOISE=Off\n Lamp = Off \n", dark},  {"Noise=OFF\nlamp=On\n", clear},
        {"nOiSe=oFf\nTRANSMISSION=0.5\n", half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        writeControl(c.lines);
        EXPECT_EQ(spectrum(), c.expected);
    }
}

}  // namespace
