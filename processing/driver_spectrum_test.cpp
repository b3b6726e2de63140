// A spectrum read through the driver reaches the processing library as the same DoubleArray: the
// two libraries share no type, and meet only in the bridge runtime and the one JVM.

#include <gtest/gtest.h>

#include "SimulationControl.h"
#include "Varq_classes.h"
#include "VarqTestSupport.h"
#include "Wrapper.h"

namespace {

using namespace varq_test;
namespace simulation = bvx::testing::simulation;

TEST(DriverSpectrum, ASpectrumReadThroughTheDriverIsProcessedAsItIs) {
    Wrapper wrapper;
    ASSERT_GT(wrapper.openAllSpectrometers(), 0);
    wrapper.setIntegrationTime(0, 10000);
    const int maximum = wrapper.getMaximumIntensity(0);

    wrapper.setStrobeEnable(0, 0);  // lamp off
    DoubleArray dark = wrapper.getSpectrum(0);
    wrapper.setStrobeEnable(0, 1);
    simulation::setSampleTransmission(1.0);
    DoubleArray reference = wrapper.getSpectrum(0);
    ASSERT_FALSE(wrapper.isSaturated(0));
    simulation::setSampleTransmission(0.25);
    DoubleArray sample = wrapper.getSpectrum(0);
    simulation::setSampleTransmission(1.0);
    DoubleArray wavelengths = wrapper.getWavelengths(0);
    ASSERT_GT(sample.getLength(), 100);

    // The scope mode gives the driver's spectrum back, value for value.
    EXPECT_EQ(values(CoreScope().processSpectrum(sample)), values(sample));
    EXPECT_EQ(CoreBase().verifyArrays(dark, reference, sample, wavelengths), 1);

    // A quarter of the light passes wherever the lamp gives a measurable signal.
    Values transmission = values(CoreTransmission().processSpectrum(dark, reference, sample));
    ASSERT_EQ(transmission.size(), static_cast<size_t>(sample.getLength()));
    int lit = 0;
    for (size_t p = 0; p < transmission.size(); ++p) {
        double light = reference.getDoubleValues()[p] - dark.getDoubleValues()[p];
        if (light < 50 || reference.getDoubleValues()[p] >= maximum) continue;
        ++lit;
        EXPECT_NEAR(transmission[p], 25.0, 1e-6) << "pixel " << p;
    }
    EXPECT_GT(lit, static_cast<int>(transmission.size()) / 2);

    // The driver's wavelength axis converts like any other.
    Values microns = values(Microns().processSpectrum(wavelengths));
    ASSERT_EQ(microns.size(), static_cast<size_t>(wavelengths.getLength()));
    EXPECT_DOUBLE_EQ(microns.front(), wavelengths.getDoubleValues()[0] / 1000);
    wrapper.closeAllSpectrometers();
}

}  // namespace
