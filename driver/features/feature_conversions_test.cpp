// What crosses between the device features and Java: buffers that reads fill, arrays that go in as
// copies, booleans, bytes, shorts and 64-bit values, overloads, object and array results and
// arguments, constants, and the empty values that a failing Java method leaves.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "DriverTypesForTests.h"
#include "RecorderTest.h"
#include "WrapperAccess.h"

namespace {

using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::jstring;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::standinInstance;
using bvx::testing::standinLastCall;
using bvx::testing::text;
using bvx::testing::values;
using bvx::detail::Access;
using Bytes = std::vector<char>;

// The recorder prints Java class names with dots, while the lookups by name in this file use
// slashes. The final dot lets an expected call continue directly with the subpackage, as in
// "gpio.GPIOImpl".
const std::string kFeatures = "com.brevant.kalvador.features.";

// A wrapper bound to a new object of one of the test fixtures (standin.fixture.FeatureFixtures).
template <class W>
W fixture(const char* name) {
    // The fixtures are nested Java classes, whose binary names join outer and inner class with a
    // dollar sign: "FillingUsb" becomes standin/fixture/FeatureFixtures$FillingUsb. The "()V" asks
    // for the constructor without arguments, so a new fixture class needs one.
    return boundTo<W>(bvx::testing::newJavaObject((std::string("standin/fixture/FeatureFixtures$") + name).c_str(), "()V", {}));
}

// What the last fixture call received in its array, before the fixture touched it.
std::string fixtureReceived() {
    // The field is static, one value shared by the fixtures, so read it before the next fixture
    // call replaces it.
    return bvx::testing::staticStringField("standin/fixture/FeatureFixtures", "lastReceived");
}

// Whether the stand-in's last call starts with `head` and ends with `tail`: what lies between prints
// with an object's identity.
::testing::AssertionResult lastCallIs(const std::string& head, const std::string& tail) {
    // Taken once, so that the comparison and the failure message speak of the same call.
    std::string call = standinLastCall();
    // The length test comes first for two reasons: on a call shorter than the tail the subtraction
    // below would wrap around, and a head and tail that overlap in a short call must not count as
    // a match. With an empty tail only the head is compared, and text after it goes unnoticed.
    if (call.size() >= head.size() + tail.size() && call.compare(0, head.size(), head) == 0 &&
        call.compare(call.size() - tail.size(), tail.size(), tail) == 0)
        return ::testing::AssertionSuccess();
    // The message shows the real call beside both expected ends, because a bare false would not
    // tell which end differs.
    return ::testing::AssertionFailure() << call << " is not " << head << "..." << tail;
}

// How the `usb` argument appears inside a recorded call. It holds no object identity, so a call
// whose other arguments print plainly can be compared whole.
const char* const kUsbStandin = "com.brevant.kalvador.interfaces.USBInterface stand-in";

// GoogleTest builds a new fixture object for each test, so these wrappers and their Java objects
// are made afresh and a test may change them without affecting the next one.
struct ConversionsTest : bvx::testing::RecorderTest {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    ZLT6000 zlt;
    KMT kmt;
    // Arguments that hold no Java object: they pass Java nulls.
    NetworkSpectrometer noNetwork;
    SpectrometerPlugIn noPlugIn;
    RQ730_Functions noLightSource;
    UV_VIS_LightSourceQIVCompatible noQivDevice;
    // Access::unbound gives a wrapper without a Java object whatever the class's own constructors
    // do. The wrappers above reach the same state through their default constructors.
    USBEndpointDescriptor noEndpoint = Access::unbound<USBEndpointDescriptor>();
    QTM7500USB noBoard = Access::unbound<QTM7500USB>();
};

// ---- buffers ----

TEST_F(ConversionsTest, ReadsFillTheCallersBufferAndWritesLeaveItAsItWas) {
    USBImpl usbImpl = fixture<USBImpl>("FillingUsb");
    USBEndpointDescriptor endpoint;
    // Four equal marks: whatever the read leaves alone is still 9 afterwards.
    CharArray buffer = arrayOf<CharArray>({9, 9, 9, 9});
    // Asks for three bytes with a buffer of four. Java still receives the whole array, as the next
    // check shows, so the length asked for limits what the fixture writes and not what crosses.
    usbImpl.bulkIn(endpoint, buffer, 3);
    EXPECT_EQ(fixtureReceived(), "[9, 9, 9, 9]");
    // The three bytes read are -1, -2 and -3; the fourth lies beyond the count and keeps its 9.
    EXPECT_EQ(values(buffer), (Bytes{-1, -2, -3, 9}));
    // Starts as {-1, -2, -3, 9}, so only the fourth value can show that the flat read below really
    // filled four places.
    CharArray flatBuffer(buffer);
    USBImpl_bulkIn(&usbImpl, &endpoint, &flatBuffer, 4);
    EXPECT_EQ(values(flatBuffer), (Bytes{-1, -2, -3, -4}));
    usbImpl.bulkOut(endpoint, buffer, 4);  // the fixture scribbles over its copy
    // This also shows that flatBuffer has storage of its own: the flat read put -4 in its fourth
    // place, and buffer still holds 9 there.
    EXPECT_EQ(values(buffer), (Bytes{-1, -2, -3, 9}));

    VRDImpl vrd = fixture<VRDImpl>("FillingVrd");
    // Sixteen zeros, a value that this fixture's read does not produce here, so a place left
    // unfilled would show.
    CharArray eeprom = arrayOf<CharArray>(Bytes(16, 0));
    EXPECT_EQ(vrd.readVrdAdapterEEPROM(eeprom, 0, 16), 16);
    // The fixture's bytes count down from the start position: position 0 gives -1, position 15
    // gives -16, and the later read from 100 begins with -101. A wrong start or a shifted copy
    // therefore changes the values.
    EXPECT_EQ(values(eeprom)[0], -1);
    EXPECT_EQ(values(eeprom)[15], -16);
    VRD adapter;
    BaseJavaClass_castInto(nullptr, &vrd, &adapter);  // the interface's read fills the buffer as well
    CharArray four = arrayOf<CharArray>(Bytes(4, 0));
    EXPECT_EQ(VRD_readVrdAdapterEEPROM(&adapter, &four, 100, 4), 4);
    EXPECT_EQ(values(four), (Bytes{-101, -102, -103, -104}));
    // The write answers its count like the read, but the array must not be copied back: the bytes
    // from the read before it have to survive.
    EXPECT_EQ(VRD_writeVrdAdapterEEPROM(&adapter, &four, 0, 4), 4);
    EXPECT_EQ(values(four), (Bytes{-101, -102, -103, -104}));
    // Default-constructed, with no elements set, which is the case where a conversion could easily
    // pass a Java null instead.
    CharArray empty;
    EXPECT_EQ(adapter.writeVrdAdapterEEPROM(empty, 0, 0), 0);
    EXPECT_EQ(fixtureReceived(), "[]");  // an empty Java array, not null
}

TEST_F(ConversionsTest, ByteArraysCrossAsCopiesWithTheirSigns) {
    SPIBusImplFPGA spi = fixture<SPIBusImplFPGA>("ScribblingSpi");
    // Both ends of the Java byte range and the two sides of zero. A conversion that treated the
    // bytes as unsigned would turn -128 into 128 and -1 into 255.
    CharArray data = arrayOf<CharArray>({-128, -1, 0, 127});
    CharArray answer = spi.getSPIBytes(data, 4);
    EXPECT_EQ(fixtureReceived(), "[-128, -1, 0, 127]");
    // The fixture answers the bytes in reverse, so the result cannot be mistaken for the argument
    // handed back.
    EXPECT_EQ(values(answer), (Bytes{127, 0, -1, -128}));
    EXPECT_EQ(values(data), (Bytes{-128, -1, 0, 127}));  // the fixture's scribbles stay in Java

    CharArray out = arrayOf<CharArray>(Bytes(10, 7));  // a flat result replaces what the array held
    SPIBusImpl_getSPIBytes(&spi, &data, 4, &out);
    // Comparing the whole vector checks the length too: ten sevens have become four bytes, with no
    // sevens left behind them.
    EXPECT_EQ(values(out), (Bytes{127, 0, -1, -128}));

    // A byte-array result is as long as the Java array (the stand-in answers three), whatever
    // count was asked for; a null answer empties the caller's array.
    I2CBusImplFPGA i2c(usb);
    // Four bytes are asked for and three arrive: code that reads the result must go by getLength()
    // and not by its own count.
    EXPECT_EQ(i2c.getI2CBytes(80, 4).getLength(), 3);
    I2CBus_getI2CBytes(nullptr, 80, 4, &out);  // no object: out stays as it was
    // Still the four bytes of the SPI result above. With no object to call, the flat function
    // returns before it touches its output, unlike the null answer below, which does empty it.
    EXPECT_EQ(out.getLength(), 4);
    I2CBusImpl_getI2CBytes(&i2c, 80, 4, &out);
    // Back to three elements, so that the next check starts from a filled array and its zero means
    // something.
    EXPECT_EQ(out.getLength(), 3);
    bvx::testing::standinAnswerNull("getI2CBytes", true);
    I2CBusImpl_getI2CBytes(&i2c, 80, 4, &out);
    EXPECT_EQ(out.getLength(), 0);
    CharArray none;
    i2c.setI2CBytes(-80, 0, none);  // Java is called with an empty array
    // The signature shows the conversion: the first two arguments cross as Java bytes (BB), so -80
    // keeps its sign, and the array prints as [].
    EXPECT_EQ(standinLastCall(), kFeatures + "i2cbus.I2CBusImplFPGA.setI2CBytes(BB[B)I[-80, 0, []]");
}

TEST_F(ConversionsTest, ABooleanArrayComesBackAsOnesAndZerosInAnIntArray) {
    // The fixture's Java method answers a boolean array; the wrapper has no boolean array type in
    // its result, so each true becomes 1 and each false 0, in the same order.
    MultiChannelImpl board = fixture<MultiChannelImpl>("FourChannelBoard");
    EXPECT_EQ(values(board.getChannelsPresent()), (std::vector<int>{1, 0, 1, 1}));
    MultiChannelProvider provider;
    BaseJavaClass_castInto(nullptr, &board, &provider);
    // One element with a value that is neither 0 nor 1: the result must replace both the contents
    // and the length, from one to four.
    IntArray flat = arrayOf<IntArray>({5});
    MultiChannelProvider_getChannelsPresent(&provider, &flat);
    EXPECT_EQ(values(flat), (std::vector<int>{1, 0, 1, 1}));
    // The count is four although the second channel reads as absent: it is the number of places in
    // the array, not the number of ones.
    EXPECT_EQ(MultiChannelProvider_getNumberOfChannels(&provider), 4);
}

// ---- scalars and overloads ----

TEST_F(ConversionsTest, ScalarsAndOverloadsReachTheirJavaMethodsUnchanged) {
    // The wrappers come before the table because its lambdas capture them by reference. Their
    // constructors are recorded as calls too, which does no harm, as each case looks only at the
    // call recorded last.
    ThermoElectricImpl_JX38000 cooler(usb);
    ThermoElectricImpl_LTFRowan rowan(usb);
    AutonullingImpl_Qiv autonulling(usb, 4);
    StrayLightCorrectionImpl strayLight(usb, zlt);
    GPIOImpl gpio(usb, 1);
    AdvancedIntegrationClockImpl clock(usb);
    UV_VIS_LightSourceImpl_6000 lamp(usb);
    UV_VIS_LightSourceImpl_QIV qivLamp(usb, noQivDevice);
    IrradianceCalibrationFactorImplFPGA irradiance(usb);
    IrradianceCalibrationFactorImpl_KMT kmtIrradiance(kmt, usb);
    CurrentOutImpl_RQ730 current(usb, noEndpoint);
    AnalogOutImpl_PSOC analog(usb);
    NetworkSourceImpl source(usb, noNetwork);
    RQ730_FunctionsImpl_6000 lightSource(usb, noPlugIn);
    FlGatedImpl gated(usb, zlt);
    GateDelayListener noListener;
    AutonullingConfiguration noConfiguration = Access::unbound<AutonullingConfiguration>();
    // 2^40 + 3 is 1099511627779. Its lower 32 bits hold just 3, so a value cut to an int on the
    // way in or out would show up as 3 and not as a near miss.
    const long long big = (1LL << 40) + 3;

    // The recorded text carries the Java signature, and that is what tells overloads apart:
    // setTECEnable(Z)V against setTECEnable(ZZ)V, the second reached through the flat name ending
    // in _1. A nonzero int crosses as true for a Java boolean (2, 255 and 7 do), and 0 as false,
    // whereas bytes and shorts keep their value and sign. The class in the text is that of the
    // Java object, so rowan passed to a JX38000 function still reaches
    // ThermoElectricImpl_LTFRowan.
    struct Case {
        std::function<void()> call;
        std::string expected;  // the Java call that the stand-in recorded last
    } cases[] = {
        {[&] { ThermoElectricImpl_JX38000_setTECEnable(&cooler, 2); }, "thermoelectric.ThermoElectricImpl_JX38000.setTECEnable(Z)V[true]"},
        {[&] { cooler.setTECEnable(255); }, "thermoelectric.ThermoElectricImpl_JX38000.setTECEnable(Z)V[true]"},
        {[&] { cooler.setFanEnable(0); }, "thermoelectric.ThermoElectricImpl_JX38000.setFanEnable(Z)V[false]"},
        {[&] { ThermoElectricImpl_JX38000_setTECEnable_1(&cooler, 1, 0); }, "thermoelectric.ThermoElectricImpl_JX38000.setTECEnable(ZZ)V[true, false]"},
        {[&] { ThermoElectricImpl_JX38000_setTECEnable_1(&rowan, 0, 7); }, "thermoelectric.ThermoElectricImpl_LTFRowan.setTECEnable(ZZ)V[false, true]"},
        {[&] { JString note = jstring(""); ThermoElectricImpl_LTFRowan_setSaturationIntensity(&rowan, 9, &note); }, "thermoelectric.ThermoElectricImpl_LTFRowan.setSaturationIntensity(ILjava/lang/String;)Z[9, ]"},
        {[&] { AutonullingImpl_Qiv_getAutonullingScanValue(&autonulling); }, "autonulling.AutonullingImpl_Qiv.getAutonullingScanValue()I[]"},
        {[&] { AutonullingImpl_Qiv_getAutonullingScanValue_1(&autonulling, 4); }, "autonulling.AutonullingImpl_Qiv.getAutonullingScanValue(I)I[4]"},
        {[&] { AutonullingImpl_Qiv_setAutonullingConfiguration_1(&autonulling, &noConfiguration, 2); }, "autonulling.AutonullingImpl_Qiv.setAutonullingConfiguration(Lcom/brevant/kalvador/features/autonulling/AutonullingConfiguration;I)V[null, 2]"},
        {[&] { JStringArray names; AutonullingImpl_getFeatureGUIClassnames(&autonulling, &names); }, "autonulling.AutonullingImpl_Qiv.getFeatureGUIClassnames()[Ljava/lang/String;[]"},
        {[&] { StrayLightCorrectionImpl_setStrayLight(&strayLight, 0.5, 1); }, "straylightcorrection.StrayLightCorrectionImpl.setStrayLight(DI)V[0.5, 1]"},
        {[&] { StrayLightCorrectionImpl_setStrayLight_1(&strayLight, 0.5, 0.25, 1); }, "straylightcorrection.StrayLightCorrectionImpl.setStrayLight(DDI)V[0.5, 0.25, 1]"},
        {[&] { gpio.setValueBit(5, 2); }, "gpio.GPIOImpl.setValueBit(IZ)V[5, true]"},
        {[&] { GPIOImpl_setMuxBit(&gpio, 5, 0); }, "gpio.GPIOImpl.setMuxBit(IZ)V[5, false]"},
        {[&] { gpio.setValueBitmask(-1); }, "gpio.GPIOImpl.setValueBitmask(S)V[-1]"},
        {[&] { FPGAImpl_setFPGA(&gpio, -4, 7); }, "gpio.GPIOImpl.setFPGA(BI)V[-4, 7]"},
        {[&] { clock.masterClockChanged(big); }, "advancedintegrationclock.AdvancedIntegrationClockImpl.masterClockChanged(J)V[1099511627779]"},
        {[&] { AdvancedIntegrationClockImpl_setAdvancedIntegrationTime(&clock, big); }, "advancedintegrationclock.AdvancedIntegrationClockImpl.setAdvancedIntegrationTime(J)V[1099511627779]"},
        {[&] { UV_VIS_LightSourceImpl_setLampOn(&lamp, 2); }, "uvvislightsource.UV_VIS_LightSourceImpl_6000.setLampOn(Z)V[true]"},
        {[&] { lamp.setVisLampIntensity(-1); }, "uvvislightsource.UV_VIS_LightSourceImpl_6000.setVisLampIntensity(S)V[-1]"},
        {[&] { UV_VIS_LightSourceImpl_setLampOn(&qivLamp, 0); }, "uvvislightsource.UV_VIS_LightSourceImpl_QIV.setLampOn(Z)V[false]"},
        {[&] { irradiance.getIrradianceCalibrationFactors(-3); }, "irradiancecalibrationfactor.IrradianceCalibrationFactorImplFPGA.getIrradianceCalibrationFactors(B)[D[-3]"},
        {[&] { DoubleArray f = arrayOf<DoubleArray>({1.5, 2.5}); IrradianceCalibrationFactorImpl_setIrradianceCalibrationFactors(&irradiance, -128, &f); }, "irradiancecalibrationfactor.IrradianceCalibrationFactorImplFPGA.setIrradianceCalibrationFactors(B[D)V[-128, [1.5, 2.5]]"},
        {[&] { kmtIrradiance.getIrradianceCalibrationFactors(); }, "irradiancecalibrationfactor.IrradianceCalibrationFactorImpl_KMT.getIrradianceCalibrationFactors()[D[]"},
        {[&] { SingleStrobeImpl_getSingleStrobeHigh(&current); }, "currentout.CurrentOutImpl_RQ730.getSingleStrobeHigh()I[]"},
        {[&] { CurrentOutImpl_RQ730_setDACCounts(&current, 7); }, "currentout.CurrentOutImpl_RQ730.setDACCounts(I)V[7]"},
        {[&] { AnalogOutImpl_setDACCounts(&analog, 3, 7); }, "analogout.AnalogOutImpl_PSOC.setDACCounts(II)V[3, 7]"},
        {[&] { JString address = jstring(""); source.connectToSource(address, 80); }, "networksource.NetworkSourceImpl.connectToSource(Ljava/lang/String;I)V[, 80]"},
        {[&] { JString info = jstring("lamp A"); lightSource.setRQ730Info(3, info); }, "rq730functions.RQ730_FunctionsImpl_6000.setRQ730Info(ILjava/lang/String;)V[3, lamp A]"},
        {[&] { AutonullingConfiguration(1, 0, 3, 2.5).setEnabled(2); }, "autonulling.AutonullingConfiguration.setEnabled(I)V[2]"},
        {[&] { gated.addGateDelayListener(noListener); }, "flgated.FlGatedImpl.addGateDelayListener(Lcom/brevant/kalvador/features/flgated/GateDelayListener;)V[null]"},
    };
    for (const Case& c : cases) {
        // Some cases make more than one Java call: the one with a temporary
        // AutonullingConfiguration runs a constructor first. The member under test has to be the
        // last Java call in its lambda.
        c.call();
        EXPECT_EQ(standinLastCall(), kFeatures + c.expected);
    }

    // 64-bit results come back whole.
    answerBoxed("getAdvancedIntegrationTimeMaximum", big);
    EXPECT_EQ(AdvancedIntegrationClockImpl_getAdvancedIntegrationTimeMaximum(&clock), big);
}

// Checks the constructors with arguments, both the C++ ones and their flat _Create_1 forms, by the
// Java constructor call each one leaves in the recorder.
TEST_F(ConversionsTest, ArgumentConstructorsPassTheirArgumentsInOrder) {
    RQ730_Functions lightSource =
        boundTo<RQ730_Functions>(standinInstance("com/brevant/kalvador/features/rq730functions/RQ730_Functions"));
    // Java type descriptors, with slashes, a leading L and a closing semicolon. They form the part
    // in parentheses, while the class names before and after it are printed with dots.
    const std::string usbType = "Lcom/brevant/kalvador/interfaces/USBInterface;";
    const std::string kmtType = "Lcom/brevant/kalvador/spectrometer/kmt/KMT;";
    // A real KMT object prints as its class name, an @ and an identity that differs from run to
    // run. For such a call the head stops after the @ and the tail takes up again behind the
    // identity; for the others the head is the whole call and the tail is empty.
    struct Case {
        std::function<BaseJavaClass*()> make;
        std::string head, tail;  // the Java constructor call that the stand-in recorded
    } cases[] = {
        {[&] { return new AnalogOutImpl_QTM7500(usb, 3, 7); },
         kFeatures + "analogout.AnalogOutImpl_QTM7500.<init>(" + usbType + "II)V[" + kUsbStandin + ", 3, 7]", ""},
        {[&] { return AutonullingConfiguration_Create_1(1, 0, 3, 2.5); },
         kFeatures + "autonulling.AutonullingConfiguration.<init>(IIID)V[1, 0, 3, 2.5]", ""},
        {[&] { return DetectorTemperatureImpl_KMT_Create_1(&kmt, nullptr); },
         kFeatures + "detectortemperature.DetectorTemperatureImpl_KMT.<init>(" + kmtType + usbType +
             ")V[com.brevant.kalvador.spectrometer.kmt.KMT@", ", null]"},
        {[&] { return new GPIOImpl_KMT(kmt, usb); },
         kFeatures + "gpio.GPIOImpl_KMT.<init>(" + kmtType + usbType + ")V[com.brevant.kalvador.spectrometer.kmt.KMT@",
         std::string(", ") + kUsbStandin + "]"},
        {[&] { return ExternalTemperatureImpl_RQ730_6000_Create_1(nullptr, &lightSource); },
         kFeatures + "externaltemperature.ExternalTemperatureImpl_RQ730_6000.<init>(" + usbType +
             "Lcom/brevant/kalvador/features/rq730functions/RQ730_Functions;)V"
             "[null, com.brevant.kalvador.features.rq730functions.RQ730_Functions stand-in]", ""},
        {[&] { return VRDImpl_Create_1(&usb, nullptr); },
         kFeatures + "vrdadapter.VRDImpl.<init>(" + usbType + "Lcom/brevant/kalvador/spectrometer/Spectrometer;)V[" +
             kUsbStandin + ", null]", ""},
        {[&] { return SaturationThresholdImpl_Create_1(nullptr, &usb); },
         kFeatures + "saturationthreshold.SaturationThresholdImpl.<init>(Lcom/brevant/kalvador/spectrometer/USBSpectrometer;" +
             usbType + ")V[null, " + kUsbStandin + "]", ""},
        {[&] { return ExposureImageImpl_Create_1(nullptr); },
         kFeatures + "exposureimage.ExposureImageImpl.<init>(Lcom/brevant/kalvador/spectrometer/USBSpectrometer;)V[null]", ""},
    };
    for (const Case& c : cases) {
        BaseJavaClass* made = c.make();
        // Checked before another Java call can replace the recorded one.
        EXPECT_TRUE(lastCallIs(c.head, c.tail));
        // This holds for the cases with null pointers as well: a null argument crosses as a Java
        // null and the object is still made.
        EXPECT_EQ(made->isWrappedObjectNull(), 0);
        // The test owns what each case makes, whether it came from new or from a _Create function.
        delete made;
    }
}

// ---- trigger modes and other object arrays ----

TEST_F(ConversionsTest, TriggerModeArraysReachTheConstructorAsNewJavaArraysInOrder) {
    // The numbers pick the modes that the recorder later prints as Normal, External software
    // trigger and External synchronization. Three different ones make a changed order visible.
    ExternalTriggerMode normal(0), software(1), synchronization(2);
    ExternalTriggerMode modes3[] = {normal, software, synchronization};
    ExternalTriggerModeArray modes(modes3, 3);
    // In the descriptor the leading [ before Lcom marks an array of ExternalTriggerMode. The
    // constructor's arguments are left out here because they differ between the two uses below.
    const std::string fpga = kFeatures + "hardwaretrigger.HardwareTriggerImplFPGA.<init>"
                             "(Lcom/brevant/kalvador/interfaces/USBInterface;[Lcom/brevant/kalvador/constants/ExternalTriggerMode;)V";

    // On a detached thread, the constructor converts the array and ends with the thread attached.
    BaseJavaClass* made = nullptr;
    // The new object is handed out through `made`, so it is still there to be examined and deleted
    // on the test's own thread after the other thread has finished.
    EXPECT_EQ(bvx::testing::runOnThread(bvx::testing::Before::Detached,
                                        [&] { made = new HardwareTriggerImplFPGA(usb, modes); }),
              bvx::testing::Attachment::Attached);
    // The outer brackets enclose the argument list, the inner ones the Java array with its three
    // modes in the caller's order.
    EXPECT_EQ(standinLastCall(), fpga + "[" + kUsbStandin + ", [Normal, External software trigger, External synchronization]]");
    EXPECT_EQ(made->isWrappedObjectNull(), 0);
    delete made;
    // An assertion that stops the test, since the next line reads the element at index 2 and would
    // run past the end of a shorter array.
    ASSERT_EQ(modes.getLength(), 3);  // the caller's array is as it was
    // The same Java object, not merely an equal one: converting the array for Java left the
    // caller's elements bound as before.
    EXPECT_TRUE(sameObject(modes.getObjects()[2].getObject(), synchronization.getObject()));

    ExternalTriggerModeArray none;
    // An array without elements crosses as an empty Java array, printed as [], and not as null.
    delete HardwareTriggerImplFPGA_Create_1(&usb, &none);
    EXPECT_EQ(standinLastCall(), fpga + "[" + kUsbStandin + ", []]");

    // Built through the Java class's own (I)V constructor and then wrapped. The value 3 is the
    // mode that prints as External hardware trigger in the check below.
    KMTTriggerMode kmtMode = boundTo<KMTTriggerMode>(bvx::testing::newJavaObject(
        "com/brevant/kalvador/spectrometer/kmt/KMTTriggerMode", "(I)V", {bvx::testing::intValue(3)}));
    // The array constructor takes a pointer and a count, so a single wrapper serves as an array of
    // one.
    KMTTriggerModeArray kmtModes(&kmtMode, 1);
    HardwareTriggerImpl_KMT kmtTrigger(kmt, usb, kmtModes);
    // The KMT object prints with its identity, hence the split. The tail covers the USB argument
    // and the array, so their order is checked as well.
    EXPECT_TRUE(lastCallIs(kFeatures + "hardwaretrigger.HardwareTriggerImpl_KMT.<init>(Lcom/brevant/kalvador/spectrometer/kmt/KMT;"
                                       "Lcom/brevant/kalvador/interfaces/USBInterface;[Lcom/brevant/kalvador/spectrometer/kmt/KMTTriggerMode;)V"
                                       "[com.brevant.kalvador.spectrometer.kmt.KMT@",
                           std::string(", ") + kUsbStandin + ", [External hardware trigger]]"));
    // The modes come back as plain trigger modes (the stand-in answers three).
    ExternalTriggerModeArray answered = kmtTrigger.getExternalTriggerModes();
    EXPECT_EQ(answered.getLength(), 3);
    // The array went in as KMTTriggerMode, but the getter's elements are wrapped as the general
    // mode class. Names held by a wrapper use slashes, unlike those in recorded calls.
    EXPECT_STREQ(answered.getElementAt(0).getClassName(), "com/brevant/kalvador/constants/ExternalTriggerMode");

    MultiChannelImpl board(usb, noBoard, 2);
    SpectrometerChannelArray channels;
    MultiChannelImpl_setChannels(&board, &channels);
    // An empty array of channels again: the outer pair of brackets is the argument list, the inner
    // pair its only argument.
    EXPECT_EQ(standinLastCall(), kFeatures + "multichannelprovider.MultiChannelImpl.setChannels([Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;)V[[]]");
}

TEST_F(ConversionsTest, ObjectResultsWrapTheObjectThatJavaReturned) {
    // A status result wraps the Java method's object, not the one its default constructor made.
    StatusProvider status = boundTo<StatusProvider>(standinInstance("com/brevant/kalvador/features/statusprovider/StatusProvider"));
    // Two results from one provider, so that they can be compared with each other as well as with
    // null.
    SpectrometerStatus first = status.getStatus();
    SpectrometerStatus second = status.getStatus();
    ASSERT_EQ(first.isWrappedObjectNull(), 0);
    EXPECT_FALSE(sameObject(first.getObject(), second.getObject()));  // the stand-in makes a new one each time

    // A flat result is adopted by the caller's object, whose own Java object is released.
    AutonullingImpl autonulling(usb);
    // Made by the flat constructor, and therefore given back through the flat _Destroy function at
    // the end.
    AutonullingConfiguration* out = AutonullingConfiguration_Create();
    {
        // The copy shares the Java object that `out` starts with. That keeps the object alive for
        // the comparison after `out` has moved on to another one.
        AutonullingConfiguration made(*out);  // keeps the object that the default constructor made
        // Counted after the copy and before the call, so the copy's own reference is in both
        // counts. If the call failed to release the old object, the second count would be one
        // higher.
        int held = liveReferences();
        AutonullingImpl_getAutonullingConfiguration(&autonulling, out);
        EXPECT_FALSE(sameObject(out->getObject(), made.getObject()));
        EXPECT_EQ(liveReferences(), held);  // one registration let go, one taken
    }
    AutonullingConfiguration_Destroy(out);

    ExternalTemperatureImpl_RQ730_8000 temperature(usb, noLightSource);
    // On the heap, so that this result can be destroyed while the other one is still in use.
    auto* endpoint = new USBEndpointDescriptor(temperature.getDataOutEndPoint());
    USBEndpointDescriptor other = temperature.getDataOutEndPoint();
    EXPECT_FALSE(sameObject(endpoint->getObject(), other.getObject()));
    // Each result holds its own reference, so destroying one must leave the other bound.
    delete endpoint;
    EXPECT_EQ(other.isWrappedObjectNull(), 0);

    PlugInProviderImplNonFPGA plugIns(usb, zlt);
    SpectrometerPlugInArray found = plugIns.getPlugIns();
    EXPECT_EQ(found.getLength(), 3);
    // The last of the three elements: the conversion has to bind the elements up to the end and
    // not just the first.
    EXPECT_EQ(found.getElementAt(2).isWrappedObjectNull(), 0);

    WavelengthCalibrationImpl calibration(usb, zlt);
    CoefficientsArray sets;
    WavelengthCalibrationImpl_readWavelengthCalibrationCoefficientsFromSpectrometer(&calibration, &sets);
    EXPECT_EQ(sets.getLength(), 3);
}

TEST_F(ConversionsTest, AFailingJavaMethodLeavesTheEmptyValueOfEachKind) {
    // The wrappers are made before the methods are told to throw, so the failures below come from
    // the member calls and not from the constructors.
    VRDImpl vrd(usb, zlt);
    WavelengthCalibrationImpl calibration(usb, zlt);
    RQ730_FunctionsImpl_8000 lightSource(usb, noPlugIn);
    // Answers are set by method name alone, without a class, so one entry serves each wrapper here
    // that calls a method of that name.
    for (const char* method : {"getVRDChannel", "getCalibrationTime", "getFeatureGUIClassnames", "getWavelengths",
                               "getWavelengthCalibrationCoefficients", "getRQ730Info", "getRQ730Coefficients"})
        bvx::testing::standinAnswerThrowing(method, true);
    // The kinds in turn: an object result is a wrapper without a Java object, a number is 0, an
    // array has length 0 and a string has a null character pointer. No C++ exception comes out of
    // these calls, so a caller has to look at the value.
    EXPECT_EQ(vrd.getVRDChannel().isWrappedObjectNull(), 1);
    EXPECT_EQ(vrd.getCalibrationTime(), 0.0);
    EXPECT_EQ(vrd.getFeatureGUIClassnames().getLength(), 0);
    EXPECT_EQ(calibration.getWavelengths(0).getLength(), 0);
    EXPECT_EQ(calibration.getWavelengthCalibrationCoefficients().getLength(), 0);
    // A null pointer and not "": code that prints or copies the text must test for it first.
    EXPECT_EQ(lightSource.getRQ730Info(1).getASCII(), nullptr);
    EXPECT_EQ(lightSource.getRQ730Coefficients().isWrappedObjectNull(), 1);

    // Clears the throwing answers. Otherwise the two methods below would still fail, and a null
    // answer could not be told from an exception.
    bvx::testing::standinReset();
    bvx::testing::standinAnswerNull("getFeatureGUIClassnames", true);
    bvx::testing::standinAnswerNull("getRQ730Info", true);
    JStringArray names;
    JString held = jstring("held before");
    // One element in the array beforehand, so that the length of 0 after the call proves that the
    // array was emptied and not just left alone.
    names.setObjects(&held, 1);
    VRDImpl_getFeatureGUIClassnames(&vrd, &names);  // a null answer empties the caller's array
    EXPECT_EQ(names.getLength(), 0);
    // A null string answer leads to a string without text, which the helper prints differently
    // from an empty one.
    EXPECT_EQ(text(lightSource.getRQ730Info(1)), "<no text>");
}

// ---- constants ----

TEST_F(ConversionsTest, TheKMTStrobeReadsItsConstantsAtEveryConstruction) {
    // Written with slashes, the form used for looking up the class, in contrast to the dotted
    // names in the recorded calls.
    const char* cls = "com/brevant/kalvador/features/continuousstrobe/ContinuousStrobeImpl_KMT";
    ContinuousStrobeImpl_KMT made;
    // The copy is a construction of its own and has to end with its constants filled as well; if
    // the copy constructor shared only the Java object, they would be left without their values.
    ContinuousStrobeImpl_KMT copy(made);
    for (const ContinuousStrobeImpl_KMT* s : {&made, &copy}) {
        // Compared with what the Java class holds, read directly from its static field, so no
        // number is repeated here and a changed Java constant does not break the test.
        EXPECT_EQ(s->PERIOD_MINIMUM_USEC, bvx::testing::staticIntField(cls, "PERIOD_MINIMUM_USEC"));
        EXPECT_EQ(s->PERIOD_MAXIMUM_USEC, bvx::testing::staticIntField(cls, "PERIOD_MAXIMUM_USEC"));
        EXPECT_EQ(s->PERIOD_INCREMENT_USEC, bvx::testing::staticIntField(cls, "PERIOD_INCREMENT_USEC"));
        EXPECT_EQ(s->COUNTS_PER_USEC, bvx::testing::staticIntField(cls, "COUNTS_PER_USEC"));
    }
    // Guards the comparisons above: if each field were read as the same value on both sides, 0 for
    // instance, they would pass without proving anything.
    EXPECT_NE(made.PERIOD_MINIMUM_USEC, made.PERIOD_MAXIMUM_USEC);  // the values come from Java, one per field
}

}  // namespace
