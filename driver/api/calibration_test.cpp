// The facade's calibration, EEPROM, trigger, strobe and correction members on the simulated
// spectrometers: what they pass to Java, and what the devices do with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Coefficients.h"
#include "JavaInspector.h"
#include "JavaValues.h"
#include "Kalvador_flat.h"
#include "SimulationControl.h"
#include "ValuesForTests.h"
#include "Wrapper.h"

namespace {

namespace sim = bvx::testing::simulation;
using bvx::testing::callDouble;
using bvx::testing::callSetDouble;
using bvx::testing::standinLastCall;
using bvx::testing::text;
using bvx::testing::values;

// Recorded calls read as class, method, JNI signature and argument list run together, so the
// trailing dot lets a test append the method part directly.
const std::string kFacade = "com.brevant.kalvador.api.wrapper.Wrapper.";

// Googletest builds a new fixture for each test, so every test has its own Wrapper. Spectrometer 0
// is addressed without a channel throughout, while spectrometer 1 has channels 0 and 1 and serves
// the overloads that take a channel.
struct CalibrationTest : ::testing::Test {
    Wrapper wrapper;
    // A fatal failure here makes googletest skip the test body, so the bodies can use indexes 0
    // and 1 without checking that the devices opened.
    void SetUp() override { ASSERT_EQ(wrapper.openAllSpectrometers(), 2); }
};

TEST_F(CalibrationTest, BufferCoefficientsMoveTheWavelengthsOnlyWithTheWavelengthFlag) {
    std::vector<double> before = values(wrapper.getWavelengths(0));
    Coefficients coefficients = wrapper.getCalibrationCoefficientsFromBuffer(0);
    ASSERT_EQ(coefficients.isWrappedObjectNull(), 0);
    EXPECT_EQ(callDouble(coefficients.getObject(), "getWlIntercept"), wrapper.getWavelengthIntercept(0));
    EXPECT_EQ(callDouble(coefficients.getObject(), "getWlFirst"), wrapper.getWavelengthFirst(0));

    callSetDouble(coefficients.getObject(), "setWlIntercept", 350.0);
    // The first flag selects the wavelength coefficients. With it at 0 the call still succeeds,
    // but the 350.0 carried in the set is left out of the buffer.
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoBuffer(0, coefficients, 0, 1, 1), 1);
    EXPECT_EQ(values(wrapper.getWavelengths(0)), before);

    // The same set goes in again, now with the wavelength flag alone, so any movement of the axis
    // comes from that flag and not from a different argument.
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoBuffer(0, coefficients, 1, 0, 0), 1);
    std::vector<double> after = values(wrapper.getWavelengths(0));
    ASSERT_EQ(after.size(), before.size());
    // The intercept is the constant term of the wavelength polynomial, so changing it from 339 to
    // 350 shifts each pixel by the same 11 nm. The tolerance covers floating-point rounding only.
    for (size_t p = 0; p < after.size(); ++p) ASSERT_NEAR(after[p] - before[p], 11.0, 1e-9) << p;
    EXPECT_EQ(wrapper.getWavelengthIntercept(0), 350.0);

    // The channel form, through the flat function: only that channel moves.
    double otherChannel = wrapper.getWavelengthIntercept(1, 0);
    EXPECT_EQ(Wrapper_setCalibrationCoefficientsIntoBuffer_1(&wrapper, 1, 1, &coefficients, 1, 0, 0), 1);
    // At pixel 0 the higher terms of the polynomial vanish, so the wavelength there is the
    // intercept itself and can be compared exactly.
    EXPECT_EQ(wrapper.getWavelength(1, 1, 0), 350.0);
    EXPECT_EQ(wrapper.getWavelengthIntercept(1, 0), otherChannel);
}

// The pixel of the brightest line in a window of the spectrum (the 546 nm line of the lamp).
int brightestPixel(const std::vector<double>& counts, int from, int to) {
    // The window is half open, from up to but not including to, and must lie inside the vector and
    // hold at least one pixel. Subtracting counts.begin() gives an index into the whole spectrum,
    // not into the window; of equal maxima the first wins.
    return static_cast<int>(std::max_element(counts.begin() + from, counts.begin() + to) - counts.begin());
}

// A detector's counts do not depend on the calibration stored: a calibration written wrongly
// moves the lines in wavelength, not in pixel, so a calibration routine can find it.
TEST_F(CalibrationTest, AMiscalibrationMovesTheLinesInWavelengthNotInPixel) {
    std::vector<double> counts = values(wrapper.getSpectrum(0));
    const int line = brightestPixel(counts, 540, 580);
    const double lineWavelength = wrapper.getWavelength(0, line);
    // Establishes that the brightest pixel really is the lamp's line under the correct
    // calibration; without this the later comparison could follow some other peak.
    ASSERT_NEAR(lineWavelength, 546.07, 0.5);

    Coefficients wrong = wrapper.getCalibrationCoefficientsFromBuffer(0);
    // The error is added to the current intercept and the other coefficients stay as read, so the
    // axis is displaced without being stretched.
    callSetDouble(wrong.getObject(), "setWlIntercept", wrapper.getWavelengthIntercept(0) + 11.0);
    ASSERT_EQ(wrapper.setCalibrationCoefficientsIntoBuffer(0, wrong, 1, 0, 0), 1);

    std::vector<double> after = values(wrapper.getSpectrum(0));
    EXPECT_EQ(after, counts);  // the light falls where it fell
    // The window is wider than the first one on purpose. The axis runs at about 0.37 nm per pixel
    // here, (546 - 339) / 560, so light that followed the calibration would land some 30 pixels
    // away, perhaps outside 540 to 580 but still inside 500 to 600.
    EXPECT_EQ(brightestPixel(after, 500, 600), line);
    EXPECT_NEAR(wrapper.getWavelength(0, line), lineWavelength + 11.0, 1e-9);  // ... and is reported 11 nm off
}

// Settings that would put a NaN (or no light at all) into the spectra, or wavelengths that no
// spectrometer reports, are refused with their reason; the calibration and the spectra stay as
// they were.
TEST_F(CalibrationTest, CalibrationsThatGiveNoWavelengthsAreRefused) {
    const std::vector<double> wavelengths = values(wrapper.getWavelengths(0));
    const std::vector<double> counts = values(wrapper.getSpectrum(0));
    // One refused setting. A null setter means a Coefficients object straight from its Java
    // constructor, and value is then unused; otherwise the setter changes one field of the current
    // calibration. The two flags choose which group is written, and reason need only be part of
    // the exception text, so some entries give just the telling piece of it.
    struct Case {
        const char* what;
        const char* setter;
        double value;
        short wavelength, strayLight;
        const char* reason;
    };
    const double nan = std::nan("");
    // The cases reach different checks. With a slope near 0.37 nm per pixel, a quadratic term of
    // -1e-3 turns the axis back after about 200 pixels. The -900 nm axis does rise strictly, so
    // only the range check stops it. With a slope of 60, pixel 1662 is the first past the limit:
    // 339 + 60 * 1662 = 100059, less about 44 from the higher terms, gives 100014.99.
    const Case cases[] = {
        {"an empty set", nullptr, 0, 1, 0, "wavelengths must rise or fall strictly with the pixel"},
        {"a NaN intercept", "setWlIntercept", nan, 1, 0, "a wavelength coefficient must be a finite number, not NaN"},
        {"an infinite slope", "setWlFirst", INFINITY, 1, 0, "a wavelength coefficient must be a finite number"},
        {"a turning polynomial", "setWlSecond", -1e-3, 1, 0, "wavelengths must rise or fall strictly with the pixel"},
        {"a NaN stray light", "setStrayLight", nan, 0, 1, "a stray-light value must be a finite number, not NaN"},
        {"an axis from -900 to -122 nm", "setWlIntercept", -900, 1, 0,
         "pixel 0 would be at -900.0 nm: a spectrometer reports wavelengths from 10 to 100000 nm"},
        {"a slope up to 1e300 nm", "setWlFirst", 5e296, 1, 0,
         "a spectrometer reports wavelengths from 10 to 100000 nm"},
        {"a red end beyond 100 um", "setWlFirst", 60, 1, 0,
         "pixel 1662 would be at 100014.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The set is fetched again for each case, so a bad value from one case cannot leak into
        // the next and cause the refusal there.
        Coefficients set = c.setter ? wrapper.getCalibrationCoefficientsFromBuffer(0)
                                    : bvx::testing::boundTo<Coefficients>(bvx::testing::newJavaObject(
                                          "com/brevant/kalvador/spectrometer/Coefficients", "()V", {}));
        if (c.setter) callSetDouble(set.getObject(), c.setter, c.value);
        EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoBuffer(0, set, c.wavelength, c.strayLight, 0), 0);
        // The exception text is read before the EEPROM call below, so it belongs to the refusal by
        // the buffer.
        EXPECT_NE(text(wrapper.getLastException()).find(c.reason), std::string::npos) << text(wrapper.getLastException());
        EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoEEProm(0, set, c.wavelength, c.strayLight, 0), 0);
        EXPECT_EQ(values(wrapper.getWavelengths(0)), wavelengths);
        std::vector<double> now = values(wrapper.getSpectrum(0));
        // A NaN compares unequal even to itself, so the vector comparison below would fail as
        // well; counting first names the cause in the output.
        EXPECT_EQ(std::count_if(now.begin(), now.end(), [](double v) { return std::isnan(v); }), 0);
        EXPECT_EQ(now, counts);
    }
    // The stray-light case set its flag, so a NaN taken over in spite of the refusal could show up
    // here as a correction in use.
    EXPECT_EQ(wrapper.getCorrectForStrayLight(0), 0);
}

// The boxcar is bounded as the acquisition settings offer it; a wider one is refused.
TEST_F(CalibrationTest, TheBoxcarWidthIsBounded) {
    EXPECT_EQ(wrapper.getBoxcarWidth(0), 0);
    wrapper.setBoxcarWidth(0, 100000);
    // The setter returns nothing, so a refusal shows only in the unchanged width and the last
    // exception. The width stays 0 and is not clamped to 100.
    EXPECT_EQ(wrapper.getBoxcarWidth(0), 0);
    EXPECT_EQ(text(wrapper.getLastException()), "java.lang.IllegalArgumentException: boxcar width 100000 is outside 0 to 100");
    wrapper.setBoxcarWidth(0, 100);
    EXPECT_EQ(wrapper.getBoxcarWidth(0), 100);
    // 100 is the last width accepted. The refused 101 leaves the earlier 100 in force and does not
    // fall back to 0.
    wrapper.setBoxcarWidth(0, 101);
    EXPECT_EQ(wrapper.getBoxcarWidth(0), 100);
}

// The stand-in's record keeps the latest calls only, and counts them all.
TEST_F(CalibrationTest, TheCallRecordIsBounded) {
    // Opening the spectrometers in SetUp has already gone through the facade, so the record is
    // emptied first to make the count exact.
    bvx::testing::standinReset();
    const int calls = 10000;
    // The loop index doubles as the strobe argument, which makes each recorded call
    // distinguishable. With 10000 calls and room for 4096, the first 5904 drop out and the last
    // one kept carries 9999.
    for (int i = 0; i < calls; ++i) wrapper.setStrobeEnable(0, i);
    EXPECT_EQ(bvx::testing::standinCallCount(), calls);
    EXPECT_EQ(bvx::testing::standinCalls().size(), 4096u);
    EXPECT_EQ(standinLastCall(), kFacade + "setStrobeEnable(II)V[0, 9999]");
    bvx::testing::standinReset();
}

TEST_F(CalibrationTest, TheEEPromHoldsASetOfItsOwn) {
    Coefficients stored = wrapper.getCalibrationCoefficientsFromEEProm(0);
    ASSERT_EQ(stored.isWrappedObjectNull(), 0);
    callSetDouble(stored.getObject(), "setWlIntercept", 360.0);
    callSetDouble(stored.getObject(), "setStrayLight", 0.02);
    // Wavelength and stray-light flags are both set, so both edited values reach the EEPROM. The
    // edits above changed only the Java object until this call.
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoEEProm(0, stored, 1, 1, 0), 1);

    // The flat function returns its result through an object the caller creates and must destroy.
    // As the object read back is not the one written, the values compared below must have passed
    // through the device.
    Coefficients* readBack = Coefficients_Create();
    Wrapper_getCalibrationCoefficientsFromEEProm(&wrapper, 0, readBack);
    EXPECT_FALSE(bvx::testing::sameObject(readBack->getObject(), stored.getObject()));  // a new Java set
    EXPECT_EQ(callDouble(readBack->getObject(), "getWlIntercept"), 360.0);
    EXPECT_EQ(callDouble(readBack->getObject(), "getStrayLight"), 0.02);
    Coefficients_Destroy(readBack);

    EXPECT_EQ(wrapper.getWavelengthIntercept(0), 339.0);  // the buffer is untouched
    EXPECT_EQ(wrapper.getCorrectForStrayLight(0), 0);
    // Only the stray-light flag is set, so the 360 nm intercept in the same set is ignored and the
    // buffer keeps 339. The correction has no switch of its own in this test: storing the value
    // 0.02 is what turns it on.
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoBuffer(0, stored, 0, 1, 0), 1);
    EXPECT_EQ(wrapper.getCorrectForStrayLight(0), 1);  // a stray-light value is in use now
    EXPECT_EQ(wrapper.getWavelengthIntercept(0), 339.0);
}

TEST_F(CalibrationTest, NullResultsAndUnboundArguments) {
    // The forced null applies to one call of the named method only, which the second, normal fetch
    // below confirms.
    sim::nullNext("getCalibrationCoefficientsFromEEProm");
    EXPECT_EQ(wrapper.getCalibrationCoefficientsFromEEProm(0).isWrappedObjectNull(), 1);
    EXPECT_EQ(wrapper.getCalibrationCoefficientsFromEEProm(0).isWrappedObjectNull(), 0);

    Coefficients unbound = wrapper.getCalibrationCoefficientsFromBuffer(7);  // no such spectrometer
    ASSERT_EQ(unbound.isWrappedObjectNull(), 1);
    EXPECT_EQ(wrapper.setCalibrationCoefficientsIntoEEProm(0, unbound, 1, 1, 1), 0);
    // The call is recorded although Java refuses it: the wrapper passes an unbound object on as
    // null and leaves the refusal to Java.
    EXPECT_EQ(standinLastCall(), kFacade + "setCalibrationCoefficientsIntoEEProm"
                                           "(ILcom/brevant/kalvador/spectrometer/Coefficients;ZZZ)Z[0, null, true, true, true]");
    EXPECT_EQ(text(wrapper.getLastException()), "java.lang.IllegalArgumentException: no coefficients given");

    Coefficients* out = Coefficients_Create();
    Wrapper_getCalibrationCoefficientsFromBuffer_1(&wrapper, 1, 5, out);  // no such channel
    EXPECT_EQ(out->isWrappedObjectNull(), 1);
    Coefficients_Destroy(out);
}

// Booleans arrive as true for any nonzero value; the int switches arrive exactly as given.
TEST_F(CalibrationTest, ArgumentsArriveAsJavaTakesThem) {
    Coefficients none = wrapper.getCalibrationCoefficientsFromBuffer(7);
    JString slotText;
    // The bytes C3 BC are the UTF-8 form of one non-ASCII letter, so this also checks that such
    // text survives the crossing in both directions. The hex escape ends at the n, which is not a
    // hex digit.
    slotText.setASCII("gr\xc3\xbcn");
    struct Case {
        std::function<void()> call;
        std::string recorded;
    };
    const std::string set = "setCalibrationCoefficientsInto";
    const std::string coefficients = "Lcom/brevant/kalvador/spectrometer/Coefficients;";
    // Each expected text includes the JNI signature, which tells the overloads with a channel from
    // those without. The numbers are chosen to expose narrowing: 256 has an all-zero low byte and
    // 65536 all-zero low 16 bits, so either would arrive as 0 if cut to a byte or a short.
    const Case cases[] = {
        {[&] { wrapper.setCalibrationCoefficientsIntoBuffer(0, none, 0, 2, 255); },
         set + "Buffer(I" + coefficients + "ZZZ)Z[0, null, false, true, true]"},
        {[&] { Wrapper_setCalibrationCoefficientsIntoEEProm_1(&wrapper, 1, 1, &none, 255, 0, 2); },
         set + "EEProm(II" + coefficients + "ZZZ)Z[1, 1, null, true, false, true]"},
        {[&] { wrapper.setStrobeEnable(0, 2); }, "setStrobeEnable(II)V[0, 2]"},
        {[&] { Wrapper_setStrobeEnable_1(&wrapper, 1, 1, -3); }, "setStrobeEnable(III)V[1, 1, -3]"},
        {[&] { wrapper.setCorrectForElectricalDark(1, 7); }, "setCorrectForElectricalDark(II)V[1, 7]"},
        {[&] { wrapper.setCorrectForElectricalDark(1, 0, 256); }, "setCorrectForElectricalDark(III)V[1, 0, 256]"},
        {[&] { wrapper.setCorrectForDetectorNonlinearity(0, -1); }, "setCorrectForDetectorNonlinearity(II)Z[0, -1]"},
        {[&] { Wrapper_setCorrectForDetectorNonlinearity_1(&wrapper, 1, 1, 65536); },
         "setCorrectForDetectorNonlinearity(III)Z[1, 1, 65536]"},
        {[&] { wrapper.setExternalTriggerMode(0, 3); }, "setExternalTriggerMode(II)V[0, 3]"},
        {[&] { wrapper.setExternalTriggerMode(1, 1, 19); }, "setExternalTriggerMode(III)V[1, 1, 19]"},
        {[&] { wrapper.setAutoToggleStrobeLampEnable(0, 2); }, "setAutoToggleStrobeLampEnable(IZ)V[0, true]"},
        {[&] { Wrapper_setAutoToggleStrobeLampEnable_1(&wrapper, 1, 1, 0); },
         "setAutoToggleStrobeLampEnable(IIZ)V[1, 1, false]"},
        {[&] { wrapper.setDetectorSetPointCelsius(0, -12.5); }, "setDetectorSetPointCelsius(ID)Z[0, -12.5]"},
        {[&] { wrapper.setEEPromInfo(0, 5, slotText); }, "setEEPromInfo(IILjava/lang/String;)Z[0, 5, gr\xc3\xbcn]"},
    };
    // The record is checked right after each call, since standinLastCall() reports the latest one
    // only. The calls really change the devices, and the expectations after the loop rely on that.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(standinLastCall(), kFacade + c.recorded);
    }
    // What the devices kept.
    EXPECT_EQ(wrapper.getStrobeEnable(0), 2);
    EXPECT_EQ(Wrapper_getStrobeEnable_1(&wrapper, 1, 1), -3);
    // The -3 went to channel 1 of this spectrometer, so channel 0 must still have its initial
    // setting.
    EXPECT_EQ(wrapper.getStrobeEnable(1, 0), 1);  // as the spectrometer opened
    EXPECT_EQ(wrapper.getExternalTriggerMode(0), 3);
    EXPECT_EQ(wrapper.getExternalTriggerMode(1, 1), 19);
    // The strobe and trigger getters return the very number stored, but the correction getters
    // answer 0 or 1: the -1 given for nonlinearity reads back as 1.
    EXPECT_EQ(wrapper.getCorrectForElectricalDark(1, 1), 1);
    EXPECT_EQ(wrapper.getCorrectForDetectorNonlinearity(0), 1);
    EXPECT_EQ(text(wrapper.getEEPromInfo(0, 5)), "gr\xc3\xbcn");
}

TEST_F(CalibrationTest, TheStrobeSwitchesTheLampAndTheDarkCorrectionRemovesTheOffset) {
    const int light = 1200;  // a pixel in the lamp's light
    // Taken before the lamp is switched off, this reading is dark level plus light. Subtracting
    // the dark reading below leaves the light alone, the reference for the corrected spectrum at
    // the end.
    double lit = wrapper.getSpectrum(0).getDoubleValues()[light];
    wrapper.setStrobeEnable(0, 0);
    double dark = wrapper.getSpectrum(0).getDoubleValues()[light];
    EXPECT_LT(dark, 1100);  // the dark level of the 16-bit device
    EXPECT_GT(lit - dark, 5000);

    wrapper.setCorrectForElectricalDark(0, 1);
    EXPECT_EQ(wrapper.getCorrectForElectricalDark(0), 1);
    std::vector<double> corrected = values(wrapper.getSpectrum(0));
    double darkPixels = 0;
    for (int p = 0; p < wrapper.getNumberOfDarkPixels(0); ++p) darkPixels += corrected[p];
    // Dark pixels occupy the first indexes of the spectrum. Subtracting their own mean makes them
    // sum to zero apart from rounding, hence the tight tolerance; a single lit pixel keeps its own
    // spread and gets 40 counts.
    EXPECT_NEAR(darkPixels, 0, 1e-6);
    EXPECT_NEAR(corrected[light], 0, 40);

    wrapper.setStrobeEnable(0, 5);  // any nonzero value lights the lamp
    // The dark correction is still on, so the pixel should now show lit minus dark and not the raw
    // lit value.
    EXPECT_NEAR(wrapper.getSpectrum(0).getDoubleValues()[light], lit - dark, 40);
}

TEST_F(CalibrationTest, EEPromSlotsSetPointAndFailures) {
    EXPECT_EQ(text(wrapper.getEEPromInfo(0, 0)), "SIM00001");
    JString entry;
    entry.setASCII("calibrated 2024");
    EXPECT_EQ(wrapper.setEEPromInfo(1, 30, entry), 1);
    EXPECT_EQ(text(wrapper.getEEPromInfo(1, 30)), "calibrated 2024");
    // Slot 30 is the last one accepted; for slot 31 the write returns 0 and the read gives a
    // string without text.
    EXPECT_EQ(wrapper.setEEPromInfo(1, 31, entry), 0);
    EXPECT_EQ(wrapper.getEEPromInfo(1, 31).getASCII(), nullptr);
    JString unset;  // crosses as a Java null
    EXPECT_EQ(wrapper.setEEPromInfo(0, 3, unset), 0);

    EXPECT_EQ(wrapper.setDetectorSetPointCelsius(0, -10), 1);
    EXPECT_EQ(wrapper.setDetectorSetPointCelsius(1, -10), 0);  // no detector cooler
    EXPECT_EQ(text(wrapper.getLastException()), "java.lang.IllegalStateException: SIM-1024x2 has no detector cooler");
    // Only two spectrometers are open, so index 4 names none. A getter's 0 can therefore mean a
    // failed call as well as a correction that is off.
    EXPECT_EQ(wrapper.setCorrectForDetectorNonlinearity(4, 1), 0);
    EXPECT_EQ(wrapper.getCorrectForStrayLight(4), 0);
}

}  // namespace
