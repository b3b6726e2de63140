// The Loxa I/O expansion module: its feature controller and implementation, the samples that they
// return in arrays, and the protocol's messages and constants.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::answer;
using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::floatValue;
using bvx::testing::intValue;
using bvx::testing::lastCallEndsWith;
using bvx::testing::sameObject;
using bvx::testing::standinCalls;
using bvx::testing::standinInstance;
using bvx::testing::standinLastCall;
using bvx::testing::text;
using bvx::testing::values;
using Bytes = std::vector<char>;

// The slash form is the one JNI lookups take. The recorder reports classes with dots, which is why
// the expected records further down spell the package out again instead of using this prefix.
const char* const kLoxa = "com/brevant/kalvador/features/loxa/";

// Returns a string by value, so a c_str() taken from it directly lasts only to the end of that
// statement. A caller that needs the name for longer keeps the string, as the constants test does.
std::string loxaClass(const char* simpleName) { return std::string(kLoxa) + simpleName; }

// A new Java array of samples of the named class, made with (channel, counts, value).
struct SampleValues {
    // The field order follows the Java constructor's (IIF)V, so a row such as {3, 300, -2.0f}
    // reads as channel 3, counts 300, value -2.0.
    int channel, counts;
    float value;
};
// The caller receives the reference to the new array; only the element references are released
// here. An empty list gives a Java array of length 0, not a null, and the tests rely on that
// difference.
jobject javaSamples(const char* sampleClass, const std::vector<SampleValues>& samples) {
    std::vector<jobject> elements;
    for (const SampleValues& s : samples)
        elements.push_back(bvx::testing::newJavaObject(loxaClass(sampleClass).c_str(), "(IIF)V",
                                                       {intValue(s.channel), intValue(s.counts), floatValue(s.value)}));
    jobject array = bvx::testing::newJavaArray(loxaClass(sampleClass).c_str(), elements);
    // The Java array keeps its elements alive by itself, so these references can go as soon as it
    // exists. Kept, they would hold one sample each.
    for (jobject e : elements) bvx::testing::deleteGlobal(e);
    return array;
}

using LoxaTest = bvx::testing::RecorderTest;

// ---- the feature ----

TEST_F(LoxaTest, OperationsPassModuleChannelAndValuesToTheirJavaMethods) {
    Loxa loxa = boundTo<Loxa>(standinInstance(loxaClass("Loxa").c_str()));
    struct Case {
        std::function<void()> run;
        const char* recorded;
    };
    // Members and flat functions are mixed on purpose of coverage, and the arguments differ within
    // a call so that swapped ones show. Masks come back in decimal (0xF0 as 240, 0x30 as 48), and
    // an int given for a Java boolean crosses as true when it is not zero: 2 gives true, 0 gives
    // false. The fractions are exact in binary, so their text is exact too.
    const std::vector<Case> cases = {
        {[&] { loxa.getNumberOfLoxaModules(); }, ".getNumberOfLoxaModules[]"},
        {[&] { loxa.getVoltageOutputMaximumCounts(1, 2); }, ".getVoltageOutputMaximumCounts[1, 2]"},
        {[&] { loxa.setVoltageOutputVolts(1, 2, 1.25f); }, ".setVoltageOutputVolts[1, 2, 1.25]"},
        {[&] { loxa.setCurrentOutputMilliamps(0, 3, -4.5f); }, ".setCurrentOutputMilliamps[0, 3, -4.5]"},
        {[&] { Loxa_setLoxaGPIOConfiguration(&loxa, 1, 0xF0, 0x30, -1); }, ".setLoxaGPIOConfiguration[1, 240, 48, -1]"},
        {[&] { Loxa_setCurrentOutputEnable(&loxa, 1, 2, 2); }, ".setCurrentOutputEnable[1, 2, true]"},
        {[&] { loxa.setExcitationEnable(1, 0, 0); }, ".setExcitationEnable[1, 0, false]"},
        {[&] { Loxa_setCurrentOutputCalibration20mA(&loxa, 2, 1, 65535); }, ".setCurrentOutputCalibration20mA[2, 1, 65535]"},
    };
    // Only the latest call is compared, so each case must be checked before the next one runs.
    for (const Case& c : cases) {
        c.run();
        EXPECT_TRUE(lastCallEndsWith(c.recorded));
    }
    // -2.75 has an exact float value, which lets the result be compared with plain equality.
    answerBoxed("getExcitationVoltage", -2.75f);
    EXPECT_EQ(Loxa_getExcitationVoltage(&loxa, 1, 2), -2.75f);
    EXPECT_EQ(loxa.getExcitationVoltageOptions(1, 2).getLength(), 3);
}

TEST_F(LoxaTest, BooleanArraysComeBackAsOnesAndZerosAndReplaceWhatTheCallersArrayHeld) {
    Loxa loxa = boundTo<Loxa>(standinInstance(loxaClass("Loxa").c_str()));
    answer("getCurrentOutputEnables", bvx::testing::newJavaBooleans({true, false, true}));
    EXPECT_EQ(values(loxa.getCurrentOutputEnables(0)), (std::vector<int>{1, 0, 1}));
    // Four elements against the three that Java answers: a result written over the old content
    // without changing the length would leave a 7 at the end.
    IntArray held = arrayOf<IntArray>({7, 7, 7, 7});
    Loxa_getCurrentOutputEnables(&loxa, 0, &held);
    EXPECT_EQ(values(held), (std::vector<int>{1, 0, 1}));
    // The array still holds three values from the call before, so length 0 shows that an empty
    // result clears it too.
    answer("getCurrentOutputEnergized", bvx::testing::newJavaBooleans({}));
    Loxa_getCurrentOutputEnergized(&loxa, 0, &held);
    EXPECT_EQ(held.getLength(), 0);
}

TEST_F(LoxaTest, SampleArraysHoldOneWrapperPerJavaSampleInTheJavaOrder) {
    Loxa loxa = boundTo<Loxa>(standinInstance(loxaClass("Loxa").c_str()));
    // The last sample has channel 3 at index 2, so position in the array and channel number are
    // not the same thing.
    answer("sampleVoltageInputs", javaSamples("LoxaVoltageSample", {{0, 100, 0.5f}, {1, 200, 1.5f}, {3, 300, -2.0f}}));
    LoxaVoltageSampleArray volts = loxa.sampleVoltageInputs(1);
    ASSERT_EQ(volts.getLength(), 3);
    EXPECT_EQ(volts.getObjects()[1].getChannel(), 1);
    EXPECT_EQ(volts.getObjects()[2].getCounts(), 300);
    EXPECT_EQ(volts.getObjects()[2].getVolts(), -2.0f);

    answer("getCurrentOutputs", javaSamples("LoxaCurrentSample", {{4, 4000, 20.0f}, {5, 800, 4.0f}}));
    // One array serves both flat calls below: the first fills it with two samples, the second has
    // to remove them.
    LoxaCurrentSampleArray* currents = LoxaCurrentSampleArray_Create();
    Loxa_getCurrentOutputs(&loxa, 1, currents);
    ASSERT_EQ(LoxaCurrentSampleArray_getLength(currents), 2);
    // Starts without a Java object; getElementAt makes it refer to the element at index 1, which
    // is channel 5.
    LoxaCurrentSample second;
    LoxaCurrentSampleArray_getElementAt(currents, 1, &second);
    EXPECT_EQ(second.getChannel(), 5);
    EXPECT_EQ(LoxaCurrentSample_getMilliamps(&second), 4.0f);

    answer("sampleCurrentInputs", javaSamples("LoxaCurrentSample", {}));
    Loxa_sampleCurrentInputs(&loxa, 1, currents);  // an empty Java array empties the caller's array
    EXPECT_EQ(LoxaCurrentSampleArray_getLength(currents), 0);
    LoxaCurrentSampleArray_Destroy(currents);
    // Here Java returns null instead of an array of length 0. The caller sees the same empty array
    // in both cases.
    bvx::testing::standinAnswerNull("getVoltageOutputs", true);
    EXPECT_EQ(loxa.getVoltageOutputs(1).getLength(), 0);
}

TEST_F(LoxaTest, TheImplementationIsALoxaInJavaAndNamesItsGUIClasses) {
    LoxaImpl impl = boundTo<LoxaImpl>(standinInstance(loxaClass("LoxaImpl").c_str()));
    JStringArray names;
    LoxaImpl_getFeatureGUIClassnames(&impl, &names);
    EXPECT_EQ(names.getLength(), 3);
    LoxaImpl_setCurrentOutputCounts(&impl, 1, 2, 3);
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaImpl.setCurrentOutputCounts(III)V[1, 2, 3]");

    // LoxaImpl does not derive from Loxa natively, so no C++ conversion leads from one to the
    // other. The cast passes the Java object to an empty Loxa wrapper, and whether it may is a
    // question of the Java classes.
    Loxa loxa;
    EXPECT_EQ(loxa.isWrappedObjectNull(), 1);
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, &impl, &loxa), 1);
    BaseJavaClass_castInto(nullptr, &impl, &loxa);
    // The arguments differ from those of the call above, so a record left over from it cannot
    // satisfy the check. The class recorded is that of the object, LoxaImpl, although the call
    // goes through a Loxa wrapper.
    loxa.setCurrentOutputCounts(4, 5, 6);  // the interface's method, on the implementation's object
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaImpl.setCurrentOutputCounts(III)V[4, 5, 6]");
}

// ---- samples ----

TEST_F(LoxaTest, ASampleIsMadeFromChannelCountsAndValueInThatOrder) {
    LoxaVoltageSample* volts = LoxaVoltageSample_Create_1(2, 1000, 1.25f);
    EXPECT_EQ(LoxaVoltageSample_getChannel(volts), 2);
    EXPECT_EQ(LoxaVoltageSample_getCounts(volts), 1000);
    EXPECT_EQ(LoxaVoltageSample_getVolts(volts), 1.25f);
    // The copy has its own hold on the Java sample, which is why it still answers 1000 after the
    // first wrapper is destroyed.
    LoxaVoltageSample copy(*volts);
    EXPECT_TRUE(sameObject(copy.getObject(), volts->getObject()));  // no Java copy
    LoxaVoltageSample_Destroy(volts);
    EXPECT_EQ(copy.getCounts(), 1000);

    // The negative counts show that the value crosses with its sign and is not limited to a range
    // on the way.
    LoxaCurrentSample current(7, -3, 19.5f);
    EXPECT_EQ(current.getChannel(), 7);
    EXPECT_EQ(current.getCounts(), -3);
    EXPECT_EQ(current.getMilliamps(), 19.5f);
    // Unlike the messages below, a sample's default constructor makes no Java object. Members then
    // answer defaults until an assignment gives the wrapper an object.
    LoxaCurrentSample none;
    EXPECT_EQ(none.isWrappedObjectNull(), 1);
    EXPECT_EQ(none.getCounts(), 0);
    none = current;
    EXPECT_TRUE(sameObject(none.getObject(), current.getObject()));
}

// ---- protocol messages ----

// The Java classes whose constructors ran since the recorder was reset, one per Java object made
// (a constructor's chain of superclass constructors records under the object's own class).
std::vector<std::string> javaObjectsMade() {
    std::vector<std::string> made;
    // For a call that is no constructor, find gives npos and substr the whole text, which the
    // condition then drops. Neighbouring constructor records of one class count as one object: A,
    // A, B gives A, B. Two objects of the same class made in succession therefore appear once.
    for (const std::string& call : standinCalls()) {
        std::string type = call.substr(0, call.find(".<init>"));
        if (call.find(".<init>") != std::string::npos && (made.empty() || made.back() != type)) made.push_back(type);
    }
    return made;
}

TEST_F(LoxaTest, AMessageReplacesTheJavaObjectsOfItsBasesByItsOwn) {
    // Clears earlier records so that the list holds only what the one Create call makes.
    bvx::testing::standinReset();
    auto* request = LoxaGPIOSetConfigRequest_Create();
    // Each native constructor in the chain makes a Java object of its own class, base first, and
    // the derived one then takes its place. Three levels thus give three objects, of which the
    // wrapper keeps the last.
    EXPECT_EQ(javaObjectsMade(), (std::vector<std::string>{"com.brevant.kalvador.spectrometer.qiv.DispatchProtocolMessage",
                                                           "com.brevant.kalvador.features.loxa.LoxaGPIOSetValueRequest",
                                                           "com.brevant.kalvador.features.loxa.LoxaGPIOSetConfigRequest"}));
    EXPECT_TRUE(bvx::testing::isInstanceOf(request->getObject(), "com/brevant/kalvador/features/loxa/LoxaGPIOSetConfigRequest"));
    // The value request's operations reach the configuration request's object through its flat functions.
    LoxaGPIOSetValueRequest_setMask(request, 5);
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaGPIOSetConfigRequest.setMask(I)V[5]");
    LoxaGPIOSetConfigRequest_setOutputEnableVector(request, 0x0F);
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaGPIOSetConfigRequest.setOutputEnableVector(I)V[15]");

    // Copies and assignments hold the same Java message and make none.
    bvx::testing::standinReset();
    LoxaGPIOSetConfigRequest copy(*request);
    LoxaGPIOSetConfigRequest assigned;
    // Default-constructing `assigned` made Java objects of its own. Clearing the record again
    // leaves the assignment alone to answer for the empty list; the copy is judged by the identity
    // of its object.
    bvx::testing::standinReset();
    assigned = copy;
    EXPECT_EQ(javaObjectsMade(), std::vector<std::string>());
    EXPECT_TRUE(sameObject(copy.getObject(), request->getObject()));
    EXPECT_TRUE(sameObject(assigned.getObject(), request->getObject()));
    LoxaGPIOSetConfigRequest_Destroy(request);
    assigned.setOutputValueVector(3);  // the message outlives the wrapper that made it
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaGPIOSetConfigRequest.setOutputValueVector(I)V[3]");
}

TEST_F(LoxaTest, AResponseIsMadeFromExactlyTheBytesReceived) {
    // The bytes include both ends of the signed range and a zero in the middle, which must not end
    // the array. In the record the outer brackets enclose the argument list and the inner ones the
    // array.
    CharArray received = arrayOf<CharArray>({-1, 0, 65, 127, -128});
    LoxaFixedInfoResponse info(received);
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaFixedInfoResponse.<init>([B)V[[-1, 0, 65, 127, -128]]");
    EXPECT_EQ(values(received), (Bytes{-1, 0, 65, 127, -128}));
    // A wrapper without elements crosses as a Java array of length 0, recorded as [[]]; a Java
    // null would read [null].
    CharArray none;
    LoxaSampleVResponse* empty = LoxaSampleVResponse_Create_1(&none);
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaSampleVResponse.<init>([B)V[[]]");
    LoxaSampleVResponse_getSamples(empty, nullptr);  // no result object: nothing happens
    LoxaVoltageSampleArray samples;
    LoxaSampleVResponse_getSamples(empty, &samples);
    EXPECT_EQ(samples.getLength(), 3);  // the stand-in's answer
    LoxaSampleVResponse_Destroy(empty);

    // The fixed information counts in signed bytes; the serial number is a byte array.
    answerBoxed("getModuleIndex", static_cast<signed char>(-3));
    EXPECT_EQ(LoxaFixedInfoResponse_getModuleIndex(&info), -3);
    CharArray serial;
    LoxaFixedInfoResponse_getSerialNumber(&info, &serial);
    EXPECT_EQ(serial.getLength(), 3);
    // The default constructor makes a Java object for this class, so toString has something to run
    // on.
    LoxaModuleCountResponse count;
    JString countText;
    LoxaModuleCountResponse_toString(&count, &countText);  // its own toString
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.features.loxa.LoxaModuleCountResponse.toString()Ljava/lang/String;[]");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(text(countText).rfind("answer ", 0), 0u);
}

std::vector<bvx::testing::JavaConstant> protocolConstantsOf(const LoxaProtocolMessages& m) {
// The macro fills in the wrapper, so each entry names its constant just once. It is undefined
// again after the list to stay local to this function.
#define BVX_READ(NAME) BVX_JAVA_CONSTANT(m, NAME)
    return {BVX_READ(LOXA_DAEMON_ID), BVX_READ(GET_MODULE_COUNT), BVX_READ(GET_FIXED_INFO), BVX_READ(GET_GPIO_STATE),
            BVX_READ(SET_GPIO_OUTPUT), BVX_READ(CONFIGURE_GPIO), BVX_READ(GET_SAMPLE_V_IN),
            BVX_READ(SET_ANALOG_V_OUT_COUNTS), BVX_READ(SET_ANALOG_V_OUT_VOLTS), BVX_READ(GET_ANALOG_V_OUT),
            BVX_READ(SET_ANALOG_420_OUT_COUNTS), BVX_READ(SET_ANALOG_420_OUT_MA), BVX_READ(GET_ANALOG_420_OUT),
            BVX_READ(GET_SAMPLE_420_IN), BVX_READ(GET_420_EXCITATION), BVX_READ(SET_420_EXCITATION_ENABLE),
            BVX_READ(SET_420_EXCITATION_VOLTAGE), BVX_READ(SET_420_TX_ENABLE), BVX_READ(SET_CALIBRATION_420_TX),
            BVX_READ(GET_CALIBRATION_420_TX)};
#undef BVX_READ
}

// The twenty values are the Java library's, none given here: what is checked is that the default
// constructor and the copy constructor each read every constant from the field of its name.
TEST_F(LoxaTest, TheProtocolConstantsAreReadFromJavaWithoutAJavaObject) {
    LoxaProtocolMessages* messages = LoxaProtocolMessages_Create();
    EXPECT_EQ(messages->isWrappedObjectNull(), 1);
    const std::string cls = loxaClass("LoxaProtocolMessages");
    // The constants are read while a wrapper is constructed, so the wrapper is made inside the
    // lambda, at the moment the helper asks. 'I' is the JNI type code for int.
    bvx::testing::expectConstantsReadFromTheirFields(cls.c_str(), 'I', [] {
        LoxaProtocolMessages made;
        return protocolConstantsOf(made);
    });
    // The source was made earlier and already holds its values; constructing the copy inside the
    // lambda puts the copy constructor's own reading to the test.
    bvx::testing::expectConstantsReadFromTheirFields(cls.c_str(), 'I', [&] {
        LoxaProtocolMessages copy(*messages);
        return protocolConstantsOf(copy);
    });
    LoxaProtocolMessages_Destroy(messages);
}

}  // namespace
