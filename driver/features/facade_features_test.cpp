// Feature controllers that the facade hands out drive their simulated spectrometer: the version,
// the detector cooler, the calibrations and the digital I/O, through the members and the flat
// functions.

#include <gtest/gtest.h>

#include <vector>

#include "BitSet.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "DriverTypesForTests.h"

namespace {

using bvx::testing::arrayOf;
using bvx::testing::callDouble;
using bvx::testing::jstring;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::text;
using bvx::testing::values;

// Two open spectrometers; what a test makes beyond them is gone when it ends.
struct FacadeFeaturesTest : bvx::testing::RecorderTest {
    Wrapper facade;
    void SetUp() override {
        ASSERT_EQ(facade.openAllSpectrometers(), 2);
        RecorderTest::SetUp();
    }
};

TEST_F(FacadeFeaturesTest, TheVersionIsTheSpectrometersAndCopiesShareIt) {
    auto* version = new Version(facade.getFeatureControllerVersion(0));
    EXPECT_EQ(text(version->getFirmwareVersion()), text(facade.getFirmwareVersion(0)));
    EXPECT_EQ(text(version->getFirmwareVersion()), "1.2.3");
    EXPECT_EQ(Version_isAdvancedVersion(version), 0);

    AcquisitionListener listener = bvx::testing::boundTo<AcquisitionListener>(
        bvx::testing::newJavaObject("standin/fixture/RecordingDriverListener", "()V", {}));
    AcquisitionListener none;  // passes a Java null, which the device ignores
    Version_addAcquisitionListener(version, &listener);
    version->addAcquisitionListener(none);
    EXPECT_EQ(bvx::testing::javaToString(version->getObject()), "Version of SIM-2048, 1 listener(s)");

    Version copy(*version);  // one Java object: the copy works on after the original is gone
    delete version;
    copy.removeAcquisitionListener(listener);
    EXPECT_EQ(bvx::testing::javaToString(copy.getObject()), "Version of SIM-2048, 0 listener(s)");
}

TEST_F(FacadeFeaturesTest, TheCoolerKeepsTheSpectrometersSetPoint) {
    ThermoElectric cooler = facade.getFeatureControllerThermoElectric(0);
    EXPECT_EQ(cooler.getSetPointMinimumCelsius(), -10.0);
    EXPECT_EQ(cooler.getSetPointMaximumCelsius(), 25.0);
    EXPECT_EQ(cooler.getSetPointIncrementCelsius(), 0.1);

    ThermoElectric_setDetectorSetPointCelsius(&cooler, -5.5);
    EXPECT_EQ(cooler.getDetectorTemperatureSetPointCelsius(), -5.5);
    ASSERT_EQ(facade.setDetectorSetPointCelsius(0, 12.0), 1);  // the facade sets the same set point
    EXPECT_EQ(ThermoElectric_getDetectorTemperatureSetPointCelsius(&cooler), 12.0);
    cooler.setDetectorSetPointCelsius(40.0);  // outside the limits: refused, nothing changes
    EXPECT_EQ(cooler.getDetectorTemperatureSetPointCelsius(), 12.0);

    EXPECT_EQ(cooler.getDetectorTemperatureCelsius(), 22.5);  // ambient while the cooler is off
    ThermoElectric_setTECEnable(&cooler, 2);
    EXPECT_EQ(cooler.getDetectorTemperatureCelsius(), 12.0);
    cooler.setTECEnable(0);
    EXPECT_EQ(cooler.getDetectorTemperatureCelsius(), 22.5);

    JString note = jstring("below the knee");
    EXPECT_EQ(ThermoElectric_setSaturationIntensity(&cooler, 60000, &note), 1);
    EXPECT_EQ(cooler.getSaturationIntensity(), 60000);
    EXPECT_EQ(cooler.setSaturationIntensity(70000, note), 0);  // above the detector's maximum
    EXPECT_EQ(cooler.isSaveTECStateEnabled(), 1);
}

TEST_F(FacadeFeaturesTest, TheWavelengthCalibrationMovesTheSpectrometersPixels) {
    WavelengthCalibrationProvider calibration = facade.getFeatureControllerWavelengthCalibrationProvider(0);
    EXPECT_EQ(values(calibration.getWavelengths(0)), values(facade.getWavelengths(0)));

    // One coefficient set per channel; changing the Java set and putting it into use moves the axis.
    CoefficientsArray sets = calibration.readWavelengthCalibrationCoefficientsFromSpectrometer();
    ASSERT_EQ(sets.getLength(), 1);
    EXPECT_EQ(callDouble(sets.getObjects()[0].getObject(), "getWlIntercept"), 339.0);
    bvx::testing::callSetDouble(sets.getObjects()[0].getObject(), "setWlIntercept", 400.0);
    WavelengthCalibrationProvider_setWavelengthCalibrationCoefficients(&calibration, &sets);
    EXPECT_EQ(values(facade.getWavelengths(0))[0], 400.0);
    CoefficientsArray inUse;
    WavelengthCalibrationProvider_getWavelengthCalibrationCoefficients(&calibration, &inUse);
    ASSERT_EQ(inUse.getLength(), 1);
    EXPECT_EQ(callDouble(inUse.getObjects()[0].getObject(), "getWlIntercept"), 400.0);
    CoefficientsArray none;  // no set: nothing changes
    calibration.setWavelengthCalibrationCoefficients(none);
    EXPECT_EQ(values(facade.getWavelengths(0))[0], 400.0);

    // An axis given pixel by pixel: a copy crosses, the caller's array stays as it was.
    std::vector<double> axis(2048);
    for (size_t p = 0; p < axis.size(); ++p) axis[p] = 300.0 + 0.25 * static_cast<double>(p);
    DoubleArray given = arrayOf<DoubleArray>(axis);
    calibration.setWavelengths(given, 0);
    EXPECT_EQ(values(facade.getWavelengths(0)), axis);
    EXPECT_EQ(values(given), axis);
    DoubleArray tooShort = arrayOf<DoubleArray>({1.0, 2.0});
    WavelengthCalibrationProvider_setWavelengths(&calibration, &tooShort, 0);  // refused by the device
    EXPECT_EQ(values(facade.getWavelengths(0)), axis);
}

TEST_F(FacadeFeaturesTest, TheCorrectionsChangeTheCalibrationInUse) {
    NonlinearityCorrectionProvider nonlinearity = facade.getFeatureControllerNonlinearityCorrectionProvider(0);
    DoubleArray polynomial = arrayOf<DoubleArray>({1.0, 2.0e-6});
    NonlinearityCorrectionProvider_setNonlinearityCoefficientsSingleChannel(&nonlinearity, &polynomial, 0);
    EXPECT_EQ(values(nonlinearity.getNonlinearityCoefficientsSingleChannel(0)), (std::vector<double>{1.0, 2.0e-6}));
    CoefficientsArray sets = nonlinearity.getNonlinearityCoefficients();
    ASSERT_EQ(sets.getLength(), 1);
    EXPECT_EQ(callDouble(sets.getObjects()[0].getObject(), "getNlCoef1"), 2.0e-6);

    StrayLightCorrection strayLight = facade.getFeatureControllerStrayLightCorrection(0);
    StrayLightCorrection_setStrayLight(&strayLight, 0.25, 0);
    EXPECT_EQ(strayLight.getStrayLight(0), 0.25);
    EXPECT_EQ(StrayLightCorrection_getStrayLight(&strayLight, 7), 0.0);  // no such channel: Java throws
}

TEST_F(FacadeFeaturesTest, GpioBitSetsAreTheDevicesOwnJavaObjects) {
    GPIO gpio = facade.getFeatureControllerGPIO(0);
    EXPECT_EQ(gpio.getNumberOfPins(), 10);
    gpio.setValueBit(5, 2);
    EXPECT_EQ(GPIO_getValueBit(&gpio, 5), 1);
    GPIO_setValueBit(&gpio, 5, 0);
    EXPECT_EQ(gpio.getValueBit(5), 0);
    gpio.setValueBitmask(-1);  // all sixteen bits of the mask
    EXPECT_EQ(gpio.getValueBits().cardinality(), 16);
    GPIO_setValueBitmask(&gpio, 0x0005);
    BitSet bits = gpio.getValueBits();
    EXPECT_EQ(bits.get(0), 1);
    EXPECT_EQ(bits.get(1), 0);
    EXPECT_EQ(bits.get(2), 1);

    // A result wraps the device's own bit set: what the caller changes, the device sees; and a bit
    // set passed in becomes the device's, not a copy of it.
    BitSet directions = gpio.getDirectionBits();
    directions.set(3);
    EXPECT_EQ(gpio.getDirectionBits().get(3), 1);
    BitSet mine;
    mine.set(7);
    GPIO_setDirectionAllBits(&gpio, &mine);
    EXPECT_TRUE(sameObject(gpio.getDirectionBits().getObject(), mine.getObject()));
    EXPECT_EQ(directions.get(3), 1);  // the former set is the caller's alone now

    // A flat result is adopted by the caller's BitSet, which lets go of the empty one it made.
    BitSet* mux = BitSet_Create();
    int held = liveReferences();
    GPIO_getMuxBits(&gpio, mux);
    EXPECT_EQ(liveReferences(), held);
    gpio.setMuxBit(1, 1);
    EXPECT_EQ(mux->get(1), 1);
    BitSet_Destroy(mux);
}

}  // namespace
