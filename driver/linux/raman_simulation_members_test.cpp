// The Raman module, its calibration record and features, the simulated spectrometer and the
// polling test: byte codes and floats, the overloads and their flat numbers, members that return
// nothing though named "get", laser arrays, result wrappers that outlive their source, a record
// shared by its copies, features bound through their interfaces, and spectra, wavelengths and
// calibrations of the simulated spectrometer.

#include <cmath>
#include <numeric>
#include <string>
#include <type_traits>
#include <vector>

#include "DriverTypesForTests.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "Wrapper.h"

namespace {

using bvx::testing::answer;
using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::jstring;
using bvx::testing::lastArgumentIs;
using bvx::testing::lastArrayArgumentIs;
using bvx::testing::lastCallHas;
using bvx::testing::newJavaStrings;
using bvx::testing::sameObject;
using bvx::testing::standinAnswer;
using bvx::testing::standinInstance;
using bvx::testing::text;
using bvx::testing::texts;
using bvx::testing::values;
using Members = bvx::testing::RecorderTest;
using Ints = std::vector<int>;

// The class name in the slash-separated form that JNI uses.
const char* const kLaser = "com/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser";

// ---- the Raman module ----

// Six Java methods named "get..." return nothing: their flat functions have no result object.
static_assert(std::is_same_v<decltype(DXVRaman_getSpectrometerInfo), void(DXVRaman*) noexcept>);
// The comparison is of whole function types: an extra result pointer would be one more parameter
// and fail to compile. In C++17 noexcept belongs to the type, so it is checked as well.
static_assert(std::is_same_v<decltype(DXVRaman_getLaserInfo), void(DXVRaman*, int) noexcept>);
static_assert(std::is_same_v<decltype(DXVRaman_getCCDTemperatureInfo), void(DXVRaman*) noexcept>);
// The number at the end marks an overload, as flat functions cannot share a name: plain
// endExposure takes no code, while endExposure_1 takes the byte.
static_assert(std::is_same_v<decltype(DXVRaman_endExposure_1), void(DXVRaman*, signed char) noexcept>);

TEST_F(Members, TheRamanModulePassesByteCodesFloatsAndBooleansAsJavaHasThem) {
    // Made without arguments, this wrapper is already bound and its calls reach Java. A Simulation
    // made the same way holds null.
    DXVRaman module;
    DXVRaman_endExposure(&module);
    EXPECT_TRUE(lastCallHas("DXVRaman.endExposure()V[]"));
    DXVRaman_endExposure_1(&module, 3);
    EXPECT_TRUE(lastCallHas("DXVRaman.endExposure(B)V[3]"));
    // The -1 shows that the codes are signed bytes; read as unsigned it would be recorded as 255.
    module.startExposure(-1, 2);
    EXPECT_TRUE(lastCallHas("startExposure(BB)V[-1, 2]"));
    module.setTemperatureRegulation(2);
    EXPECT_TRUE(lastCallHas("setTemperatureRegulation(Z)V[true]"));
    // The 7 becomes true while the float beside it keeps its value, so the two arguments are
    // converted separately, each by its own Java type.
    module.setCCDTemperatureInfo(7, 1.5f);
    EXPECT_TRUE(lastCallHas("setCCDTemperatureInfo(ZF)V[true, 1.5]"));
    answerBoxed("isTempLock", true);
    EXPECT_EQ(module.isTempLock(), 1);
    answerBoxed("isTempLock", false);
    EXPECT_EQ(module.isTempLock(), 0);
    DXVRaman_getLaserInfo(&module, 2);
    EXPECT_TRUE(lastCallHas("getLaserInfo(I)V[2]"));

    // 12.75 is exact in a float, so it can be compared without a tolerance. A getter that went
    // through an int would give 12.
    answerBoxed("getIntegrationTime", 12.75f);
    EXPECT_EQ(module.getIntegrationTime(), 12.75f);  // the fraction is kept
    EXPECT_EQ(DXVRaman_getIntegrationTime(&module), 12.75f);
    // The cast makes the answer a byte, to match Java's return type; a plain -7 would be an int.
    answerBoxed("getShutterState", static_cast<signed char>(-7));
    EXPECT_EQ(DXVRaman_getShutterState(&module), -7);

    // A member named as one of a base's is reached through either; both call Java's method.
    USBSpectrometer& base = module;
    // The two calls pass different numbers, 5 here and 6 below, so neither check can be met by the
    // other call's record.
    base.setIntegrationTime(5);
    EXPECT_TRUE(lastCallHas("DXVRaman.setIntegrationTime(I)V[5]"));
    module.setIntegrationTime(6);
    EXPECT_TRUE(lastCallHas("DXVRaman.setIntegrationTime(I)V[6]"));
}

TEST_F(Members, LasersCrossAsArraysOfTheirJavaObjects) {
    DXVRaman module;
    // An array without elements still reaches Java as an array, and its signature names the Laser
    // class.
    LaserArray none;
    DXVRaman_setLasers(&module, &none);
    EXPECT_TRUE(lastCallHas("setLasers([Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/Laser;)V[[]]"));
    // Two separate Java objects, so the check below covers their order as well as their identity.
    Laser lasers[] = {boundTo<Laser>(standinInstance(kLaser)), boundTo<Laser>(standinInstance(kLaser))};
    LaserArray two(lasers, 2);
    module.setLasers(two);
    EXPECT_TRUE(lastArrayArgumentIs(0, {lasers[0].getObject(), lasers[1].getObject()}));
    EXPECT_EQ(module.getLasers().getLength(), 3);  // the stand-in's answer
    Laser one;
    DXVRaman_getLaser(&module, 1, &one);
    EXPECT_EQ(one.isWrappedObjectNull(), 0);
}

TEST_F(Members, ResultWrappersHoldReferencesOfTheirOwn) {
    // Allocated on the heap so that the test can choose the order in which the wrappers die.
    auto* module = new DXVRaman(1);
    standinAnswer("getSpectrometer", module->getObject());
    // This wrapper exists before the call, which then binds it to the object that Java answers
    // with, here the module's own.
    DXVRaman* again = DXVRaman_Create();
    DXVRaman_getSpectrometer(module, again);
    EXPECT_TRUE(sameObject(again->getObject(), module->getObject()));
    DXVRaman_Destroy(again);  // the first wrapper stays usable
    // Had the two wrappers shared a single reference, destroying the other one would have left
    // this call without a valid object.
    module->getCcdHeight();
    EXPECT_TRUE(lastCallHas("DXVRaman.getCcdHeight()I[]"));

    // The empty string in the middle must keep its place as an element, so the result has three
    // texts, not two.
    answer("getLEDFlashCodes", newJavaStrings({"red", "", "green blink"}));
    EXPECT_EQ(texts(module->getLEDFlashCodes()), (std::vector<std::string>{"red", "", "green blink"}));

    DXVRamanCalibration record = module->getCalibration();
    // The module goes before the record is used, so the name can be set and read back only through
    // the record's own reference.
    delete module;
    JString kept = jstring("kept");
    record.setName(kept);
    EXPECT_EQ(text(record.getName()), "kept");
}

// ---- the calibration record ----

TEST_F(Members, ACalibrationRecordIsSharedByItsCopies) {
    DXVRamanCalibration* record = DXVRamanCalibration_Create();
    DXVRamanCalibration* copy = DXVRamanCalibration_Create_1(record);
    // Copying from a null pointer gives null, not an unbound wrapper, so a caller of the flat
    // function must check the result.
    EXPECT_EQ(DXVRamanCalibration_Create_1(nullptr), nullptr);
    JString name = jstring("Raman 785");
    DXVRamanCalibration_setName(record, &name);
    JString read;
    // The name was set through the first wrapper after the copy was made. Reading it here shows
    // one Java object behind both, not two with equal contents.
    DXVRamanCalibration_getName(copy, &read);
    EXPECT_EQ(text(read), "Raman 785");
    DXVRamanCalibration_Destroy(record);  // the copy stays usable
    DXVRamanCalibration_setPolynomialOrder(copy, 3);
    EXPECT_EQ(DXVRamanCalibration_getPolynomialOrder(copy), 3);
    // The Java record is shared but the C++ wrappers are not: each one created needs its own
    // Destroy.
    DXVRamanCalibration_Destroy(copy);
}

TEST_F(Members, TheRecordsOverloadsAndValuesReachTheirOwnJavaMethods) {
    DXVRamanCalibration record;
    IntArray shifts = arrayOf<IntArray>({10, 20, 30});
    // For the shifts the plain flat name works on one element and the name ending in _1 on the
    // whole array. Starting from 10, 20, 30, index 2 reads 30, and writing 99 at index 1 leaves
    // 10, 99, 30.
    DXVRamanCalibration_setShifts_1(&record, &shifts);
    EXPECT_EQ(DXVRamanCalibration_getShifts(&record, 2), 30);
    DXVRamanCalibration_setShifts(&record, 1, 99);
    IntArray out;
    DXVRamanCalibration_getShifts_1(&record, &out);
    EXPECT_EQ(values(out), (Ints{10, 99, 30}));
    IntArray adjustments = arrayOf<IntArray>({-4, 5});
    record.setMaskXAlignmentAdjustments(adjustments);
    EXPECT_EQ(DXVRamanCalibration_getMaskXAlignmentAdjustments(&record, 0), -4);
    // The result array still has the three shifts, so it must shrink to two elements here.
    DXVRamanCalibration_getMaskXAlignmentAdjustments_1(&record, &out);
    EXPECT_EQ(values(out), (Ints{-4, 5}));

    record.setSpectraFlipped(5);  // a boolean: true
    EXPECT_EQ(record.isSpectraFlipped(), 1);
    record.setMaskFlipped(5);  // an int: 5
    EXPECT_EQ(record.getMaskFlipped(), 5);
    EXPECT_EQ(text(record.getMaskOrientation()), "flipped");

    // The Java record refuses a null array: an empty one arrives as an empty Java array.
    IntArray indices = arrayOf<IntArray>({1, 2});
    // Two indices are stored first, so a length of 0 afterwards shows that the empty array really
    // replaced them.
    record.setMaskIndices(indices);
    IntArray empty;
    record.setMaskIndices(empty);
    EXPECT_EQ(record.getMaskIndices().getLength(), 0);
    // Both values are exact in a float, so they must come back equal to the last bit.
    FloatArray pixels = arrayOf<FloatArray>({0.5f, 1023.25f});
    DXVRamanCalibration_setObservedPixels(&record, &pixels);
    EXPECT_EQ(values(record.getObservedPixels()), (std::vector<float>{0.5f, 1023.25f}));
}

// ---- the calibration and firmware features ----

TEST_F(Members, TheCalibrationFeatureHandsOutARecordThatOutlivesIt) {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    DXVRaman module;
    CalibrationImpl* feature = CalibrationImpl_Create_1(&usb, &module);
    DXVRamanCalibration answered;
    // The answer is the object of a record that the test holds, which gives the identity check
    // below something to compare with.
    standinAnswer("getCalibration", answered.getObject());
    DXVRamanCalibration* record = DXVRamanCalibration_Create();
    CalibrationImpl_getCalibration(feature, record);
    EXPECT_TRUE(lastCallHas("CalibrationImpl.getCalibration()"));
    EXPECT_TRUE(sameObject(record->getObject(), answered.getObject()));  // the caller's record holds Java's

    Calibration calibration;  // the interface, bound to the feature's Java object
    BaseJavaClass_castInto(nullptr, feature, &calibration);
    EXPECT_TRUE(sameObject(calibration.getObject(), feature->getObject()));
    // Called through the interface's wrapper, yet the recorded class is CalibrationImpl: the Java
    // object decides which class runs, not the C++ type.
    Calibration_readCalibrationFromSpectrometer(&calibration);
    EXPECT_TRUE(lastCallHas("calibration.CalibrationImpl.readCalibrationFromSpectrometer()V[]"));
    calibration.writeCalibrationToSpectrometer(*record);
    EXPECT_TRUE(lastArgumentIs(0, record->getObject()));

    // Only the feature's wrapper ends here. The record filled by it must still accept a serial
    // number and give it back.
    CalibrationImpl_Destroy(feature);
    JString serial = jstring("R-1");
    DXVRamanCalibration_setSerialNumber(record, &serial);
    EXPECT_EQ(text(record->getSerialNumber()), "R-1");
    DXVRamanCalibration_Destroy(record);
}

TEST_F(Members, TheFirmwareFeaturePassesTextsAndGivesItsModuleAsANewWrapper) {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    DXVRaman module;
    FirmwareImpl feature(usb, module);
    JString empty = jstring("");  // (a string never set crosses as null, as everywhere)
    feature.setDSPFirmwareVersion(empty);
    // The argument comes back as a reference that the test must delete. The null check stops the
    // test before the text is read from it.
    jobject passed = bvx::testing::standinLastArgument(0);
    ASSERT_NE(passed, nullptr);  // an empty Java string, not null
    EXPECT_EQ(bvx::testing::javaToString(passed), "");
    bvx::testing::deleteGlobal(passed);

    standinAnswer("getSpectrometer", module.getObject());  // the feature's module is the one given
    // The copy is made on the heap so that it can be deleted before the module is used again.
    auto* spectrometer = new DXVRaman(feature.getSpectrometer());
    EXPECT_TRUE(sameObject(spectrometer->getObject(), module.getObject()));
    delete spectrometer;  // a wrapper of its own: the one given stays usable
    module.getModelNumber();
    EXPECT_TRUE(lastCallHas("DXVRaman.getModelNumber()"));

    Firmware firmware;
    BaseJavaClass_castInto(nullptr, &feature, &firmware);
    JString version;
    Firmware_getUSBFirmwareVersion(&firmware, &version);
    EXPECT_TRUE(lastCallHas("firmware.FirmwareImpl.getUSBFirmwareVersion()"));
    EXPECT_EQ(text(version).rfind("answer ", 0), 0u);
    EXPECT_EQ(feature.getFeatureGUIClassnames().getLength(), 3);
}

// ---- the simulated spectrometer ----

// The counts of one spectrum of the simulated spectrometer, summed.
double summedCounts(Simulation& simulation) {
    Spectrum spectrum = boundTo<Spectrum>(bvx::testing::newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V",
                                                                      {jvalue{}, jvalue{}}));
    // The counts are read from this wrapper, which the flat function binds, and not from the
    // spectrum passed in.
    Spectrum result;
    Simulation_getSpectrum(&simulation, &spectrum, &result);
    std::vector<double> counts = values(result.getSpectrum());
    // The 0.0 makes the sum a double; starting from an int 0 would cut off the fraction at each
    // step.
    return std::accumulate(counts.begin(), counts.end(), 0.0);
}

TEST_F(Members, TheSimulatedSpectrometerSeesMoreLightTheLongerItIntegrates) {
    EXPECT_EQ(Simulation().isWrappedObjectNull(), 1);
    Simulation simulation(0);
    simulation.openSpectrometer(0);
    EXPECT_EQ(text(simulation.getSerialNumber()), "SIM00001");
    EXPECT_EQ(text(simulation.getInfo(0)), "SIM00001");
    EXPECT_EQ(text(Simulation(1).getFirmwareVersion()), "0.9.1");

    double light[2];
    for (int i = 0; i < 2; ++i) {
        // Gives 50000 in the first round and 100000 in the second, so the light should double.
        simulation.setIntegrationTime(50000 * (i + 1));
        // The lamp is still on from the previous round when the second one starts, so it has to be
        // switched off before the dark spectrum is taken.
        Simulation_setStrobeEnable(&simulation, 0);
        double dark = summedCounts(simulation);
        Simulation_setStrobeEnable(&simulation, 2);  // the lamp comes on
        EXPECT_TRUE(lastCallHas("Simulation.setStrobeEnable(Z)V[true]"));
        // The dark counts of the same integration time are subtracted, which leaves the lamp's
        // share alone to be compared between the rounds.
        light[i] = summedCounts(simulation) - dark;
    }
    EXPECT_GT(light[0], 0);
    // So small a tolerance needs readings that repeat exactly; it leaves room only for rounding in
    // the sums and the division.
    EXPECT_NEAR(light[1] / light[0], 2.0, 1e-9);

    // The type set here comes back in the reply in front of the question: 4 and abc give "test 4:
    // abc".
    simulation.setSpectrumType(4);
    JString question = jstring("abc");
    JString reply;
    Simulation_getTest(&simulation, &question, &reply);
    EXPECT_EQ(text(reply), "test 4: abc");
}

TEST_F(Members, TheSimulatedSpectrometersWavelengthsFollowTheCoefficientsItIsGiven) {
    Simulation simulation(0);
    EXPECT_NEAR(simulation.readWavelengthCalibrationCoefficientsFromSpectrometer().getElementAt(0).getWlIntercept(), 339.0,
                1e-9);
    Coefficients given;
    // The wavelength of pixel p is then 500 + 1 * p, with the higher terms zero, so pixel 10 lies
    // at 510.
    DoubleArray polynomial = arrayOf<DoubleArray>({500.0, 1.0, 0.0, 0.0});
    given.setWlCoefficients(polynomial);
    CoefficientsArray sets(&given, 1);
    Simulation_setWavelengthCalibrationCoefficients(&simulation, &sets);
    std::vector<double> wavelengths = values(simulation.getWavelengths(0));
    // Stops the test before element 10 is read from a list that is too short.
    ASSERT_GT(wavelengths.size(), 10u);
    EXPECT_NEAR(wavelengths[10], 510.0, 1e-9);
    EXPECT_NEAR(simulation.getWavelengthCalibrationCoefficients().getElementAt(0).getWlIntercept(), 500.0, 1e-9);

    // Writing is a step of its own besides setting the coefficients. The read that follows must
    // find the intercept 500 where the first read of this test found 339.
    simulation.writeWavelengthCoefficientsToSpectrometer(sets);
    CoefficientsArray stored;
    Simulation_readWavelengthCalibrationCoefficientsFromSpectrometer(&simulation, &stored);
    ASSERT_EQ(stored.getLength(), 1);
    EXPECT_NEAR(stored.getElementAt(0).getWlIntercept(), 500.0, 1e-9);

    std::vector<double> axis(wavelengths.size());
    // The axis falls from 1000 in steps of 0.25, which the rising polynomial set above cannot
    // produce. The steps are exact in binary, so the axis must come back equal without a
    // tolerance.
    for (size_t p = 0; p < axis.size(); ++p) axis[p] = 1000.0 - 0.25 * p;
    DoubleArray newAxis = arrayOf<DoubleArray>(axis);
    Simulation_setWavelengths(&simulation, &newAxis, 0);
    EXPECT_EQ(values(simulation.getWavelengths(0)), axis);
}

// The simulated spectrometer is a device that the facade opened: what either sets shows in the
// other, in both directions.
TEST_F(Members, TheSimulatedSpectrometerSharesItsStateWithTheFacade) {
    Wrapper facade;
    // Without the expected two spectrometers the calls with index 0 below would mean nothing, so
    // the test stops here.
    ASSERT_EQ(facade.openAllSpectrometers(), 2);
    Simulation simulation(0);

    simulation.setIntegrationTime(20000);
    EXPECT_EQ(facade.getIntegrationTime(0), 20000);
    // A new value, set from the other side, so the spectra below are not taken with the 20000 that
    // the simulation had set.
    facade.setIntegrationTime(0, 30000);
    std::vector<double> facadeCounts = values(facade.getSpectrum(0));
    Spectrum into = boundTo<Spectrum>(bvx::testing::newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V",
                                                                  {jvalue{}, jvalue{}}));
    // Two separate acquisitions are compared exactly, which holds only while equal settings give
    // equal counts.
    EXPECT_EQ(values(simulation.getSpectrum(into).getSpectrum()), facadeCounts);

    Coefficients moved = facade.getCalibrationCoefficientsFromBuffer(0);
    // Only the intercept changes. At pixel 0 the other terms of the polynomial vanish, so the
    // first wavelength must be 345.5 itself.
    moved.setWlIntercept(345.5);
    ASSERT_EQ(facade.setCalibrationCoefficientsIntoBuffer(0, moved, 1, 0, 0), 1);
    EXPECT_NEAR(values(simulation.getWavelengths(0))[0], 345.5, 1e-9);

    std::vector<double> axis = values(facade.getWavelengths(0));
    // Each wavelength moves by 1, so the facade cannot pass the check below by returning the axis
    // it had before.
    for (double& w : axis) w += 1.0;
    DoubleArray given = arrayOf<DoubleArray>(axis);
    simulation.setWavelengths(given, 0);
    EXPECT_EQ(values(facade.getWavelengths(0)), axis);

    Simulation_setStrobeEnable(&simulation, 0);
    EXPECT_EQ(facade.getStrobeEnable(0), 0);
}

TEST_F(Members, TheSimulationFeatureServesItsInterface) {
    Simulation simulation(0);
    SimulationImpl feature(simulation);
    // Checked straight after the construction, while the constructor's call is still the last one
    // recorded: it receives the simulation's very Java object.
    EXPECT_TRUE(lastArgumentIs(0, simulation.getObject()));
    SimulationProvider provider;
    BaseJavaClass_castInto(nullptr, &feature, &provider);
    // The two numbers differ, so exchanged arguments would show in the record.
    SimulationProvider_setNumberOfPixels(&provider, 1024, 8);
    EXPECT_TRUE(lastCallHas("simulation.SimulationImpl.setNumberOfPixels(II)V[1024, 8]"));
}

// ---- the polling test ----

TEST_F(Members, ThePollingTestStartsItsStaticMainWithTheArgumentsInOrder) {
    PollingTest test;
    JStringArray none;
    test.main(none);
    EXPECT_TRUE(lastCallHas("com.brevant.tests.PollingTest.main([Ljava/lang/String;)V[[]]"));
    // The last text is empty and still counts as an argument, which is why the record ends with a
    // comma and a space before its closing brackets.
    JString given[] = {jstring("a"), jstring("b c"), jstring("")};
    JStringArray arguments(given, 3);
    PollingTest* unbound = PollingTest_Create();
    unbound->setObjectFirstTime(nullptr);  // a static method needs no Java object
    PollingTest_main(unbound, &arguments);
    EXPECT_TRUE(lastCallHas("PollingTest.main([Ljava/lang/String;)V[[a, b c, ]]"));
    // The C++ wrapper still has to be released, even though it no longer holds a Java object.
    PollingTest_Destroy(unbound);
}

}  // namespace
