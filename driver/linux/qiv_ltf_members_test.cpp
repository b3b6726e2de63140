// What crosses between Java and the Qiv models, their multi-channel features, the near-infrared
// families and bad-pixel removal: booleans from any nonzero value, boolean arrays as ones and
// zeros, shorts, bytes, doubles and 64-bit values unchanged, byte arrays as copies, bit sets and
// spectra as the very Java objects, wrapper arrays with their elements' objects, and the empty
// values that an empty or missing Java answer leaves, in the members and the flat functions.

#include <functional>
#include <string>
#include <vector>

#include "BitSet.h"
#include "DriverTypesForTests.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"

namespace {

using bvx::testing::answer;
using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::intValue;
using bvx::testing::lastArgumentIs;
using bvx::testing::lastArrayArgumentIs;
using bvx::testing::lastCallHas;
using bvx::testing::newJavaBooleans;
using bvx::testing::newJavaBytes;
using bvx::testing::newJavaInts;
using bvx::testing::newJavaObject;
using bvx::testing::newJavaShorts;
using bvx::testing::sameObject;
using bvx::testing::standinAnswer;
using bvx::testing::standinInstance;
using bvx::testing::values;
using Members = bvx::testing::RecorderTest;
using Ints = std::vector<int>;
using Bytes = std::vector<char>;

// Builds a Java Spectrum through its two-int constructor, with the second argument fixed at 0, and
// wraps it. Tests that compare Java objects by identity start from a wrapper that is already
// bound.
Spectrum javaSpectrum(int pixels) {
    return boundTo<Spectrum>(newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V", {intValue(pixels), intValue(0)}));
}

// ---- booleans ----

TEST_F(Members, ABooleanGoesToJavaAsTrueForAnyNonzeroValue) {
    // The objects stand before the table because its lambdas capture them by reference and run
    // later, in the loop. The rows use 2, 3, 5 and 255 for true, so a conversion that compared
    // with 1 would record false and fail.
    QivUSB qiv;
    QivNetwork network(1);
    USBInterface usb;
    MultiChannelImpl_QivUSB channels(usb, qiv);
    LTFRowan384 rowan;
    LTF768 ltf;
    struct Case {
        std::function<void()> call;
        std::string recorded;
    } cases[] = {
        {[&] { qiv.setChannelStatus(1, 2); }, "qiv.QivUSB.setChannelStatus(IZ)V[1, true]"},
        {[&] { QivUSB_setChannelStatus(&qiv, 1, 0); }, "qiv.QivUSB.setChannelStatus(IZ)V[1, false]"},
        {[&] { QivNetwork_setStrobeEnable(&network, 5); }, "qiv.QivNetwork.setStrobeEnable(Z)V[true]"},
        {[&] { channels.setRotatorEnabled(3); }, "MultiChannelImpl_QivUSB.setRotatorEnabled(Z)V[true]"},
        {[&] { rowan.setValueBit(3, 2); }, "LTFRowan384.setValueBit(IZ)V[3, true]"},
        {[&] { LTF_setHighGain(&ltf, 255); }, "ltf768.LTF768.setHighGain(Z)V[true]"},
        {[&] { ltf.setFanEnable(0); }, "ltf768.LTF768.setFanEnable(Z)V[false]"},
    };
    // The check follows its call at once, since it looks at the latest recorded call. A record
    // holds the class and method, the Java signature and then the arguments in brackets; part of
    // that text is enough for a match.
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(lastCallHas(c.recorded));
    }
    // Both answers go through the same four getters, so a getter stuck at one value fails in one
    // of the rounds.
    for (bool answered : {true, false}) {
        for (const char* method : {"isDeepWell", "isConnected", "hasHighGainDefault", "isPlugInDetected"})
            answerBoxed(method, answered);
        // The results are compared with exactly 1, not just with nonzero. Putting them in one
        // braced list also requires all four to have the same type, or the loop does not compile.
        for (unsigned char result : {qiv.isDeepWell(), QivNetwork_isConnected(&network), ltf.hasHighGainDefault(),
                                     LTFRowan_isPlugInDetected(&rowan, 4)})
            EXPECT_EQ(result, answered ? 1 : 0);
    }
}

// The answer is registered under the method's name without a class, so one registration serves the
// USB spectrometer, the network spectrometer and the multi-channel feature.
TEST_F(Members, ABooleanArrayComesBackAsOnesAndZerosAndAnEmptyOneEmptiesTheCallersArray) {
    answer("getChannelsPresent", newJavaBooleans({true, false, true, true}));
    QivUSB qiv;
    QivNetwork network(2);
    MultiChannelImpl_QivNetwork channels(network);
    EXPECT_EQ(values(qiv.getChannelsPresent()), (Ints{1, 0, 1, 1}));
    // Two elements go in and four come out, 9, 9 becoming 1, 0, 1, 1, so the call must replace the
    // length as well as the contents.
    IntArray out = arrayOf<IntArray>({9, 9});
    QivNetwork_getChannelsPresent(&network, &out);
    EXPECT_EQ(values(out), (Ints{1, 0, 1, 1}));
    MultiChannelImpl_QivNetwork_getChannelsPresent(&channels, &out);
    EXPECT_EQ(values(out), (Ints{1, 0, 1, 1}));

    // The array still holds four elements from the calls above, so a length of 0 can only come
    // from this answer.
    answer("getChannelsPresent", newJavaBooleans({}));
    QivUSB_getChannelsPresent(&qiv, &out);  // no stale values are left behind
    EXPECT_EQ(out.getLength(), 0);

    // The channel indices are Java ints, passed back unchanged.
    answer("getChannelIndices", newJavaInts({7, -2, 0}));
    MultiChannelImpl_QivNetwork_getChannelIndices(&channels, &out);
    EXPECT_EQ(values(out), (Ints{7, -2, 0}));
}

// ---- shorts, bytes, doubles and 64-bit values ----

TEST_F(Members, ShortsBytesDoublesAndLongsCrossUnchanged) {
    QivUSB qiv;
    QivNetwork network(3);
    LTFRowan768 rowan;

    // The values include both ends of the short range, so a sign change or a narrowing on the way
    // would show. The answer stays in force until it is replaced and therefore serves the member
    // and the flat function.
    answer("getPOTValues", newJavaShorts({-32768, 5, 32767}));
    EXPECT_EQ(values(qiv.getPOTValues()), (std::vector<short>{-32768, 5, 32767}));
    ShortArray pots;
    // The member returns a new array by value, while the flat function fills the one whose address
    // the caller gives.
    QivNetwork_getPOTValues(&network, &pots);
    EXPECT_EQ(values(pots), (std::vector<short>{-32768, 5, 32767}));

    answer("getInfoBytes", newJavaBytes({-128, -1, 0, 127}));
    CharArray info;
    QivNetwork_getInfoBytes(&network, 2, &info);
    EXPECT_EQ(values(info), (Bytes{-128, -1, 0, 127}));
    // The recorded arguments hold just the 2: the caller's result array is filled on the C++ side
    // and is not passed to Java.
    EXPECT_TRUE(lastCallHas("QivNetwork.getInfoBytes(I)[B[2]"));

    // 12.375 is 8 + 4 + 0.25 + 0.125 and so exact in binary, which allows a comparison without a
    // tolerance.
    answerBoxed("getStrayLight", 12.375);
    EXPECT_EQ(qiv.getStrayLight(3), 12.375);
    EXPECT_EQ(QivUSB_getStrayLight(&qiv, 3), 12.375);
    EXPECT_TRUE(lastCallHas("QivUSB.getStrayLight(I)D[3]"));

    rowan.setValueBitmask(-1);  // all sixteen bits
    EXPECT_TRUE(lastCallHas("LTFRowan768.setValueBitmask(S)V[-1]"));
    // The value is above 2^32, or 4294967296. Cut to 32 bits it would be recorded as 705032704.
    LTFRowan_setAdvancedIntegrationTime(&rowan, 5000000000LL);
    EXPECT_TRUE(lastCallHas("LTFRowan768.setAdvancedIntegrationTime(J)V[5000000000]"));
    // The low 32 bits of this value are all zero, so a result cut to an int would read 0.
    answerBoxed("getAdvancedIntegrationTimeMaximum", 1LL << 40);
    EXPECT_EQ(LTFRowan_getAdvancedIntegrationTimeMaximum(&rowan), 1LL << 40);
    answerBoxed("getValueBit", 7);
    EXPECT_EQ(rowan.getValueBit(4), 7);  // an int, not a boolean
    LTFRowan_getContinuousStrobeDelayIncrement(&rowan, 9);
    EXPECT_TRUE(lastCallHas("getContinuousStrobeDelayIncrement(I)I[9]"));

    DoubleArray factors = rowan.getIrradianceCalibrationFactors(-3);
    EXPECT_TRUE(lastCallHas("getIrradianceCalibrationFactors(B)[D[-3]"));
    EXPECT_EQ(factors.getLength(), 3);  // the stand-in's answer
    // The array has its own brackets in the record, inside those of the argument list, and both
    // numbers are exact in binary, so their text is predictable.
    DoubleArray given = arrayOf<DoubleArray>({1.5, -2.25});
    LTFRowan_setIrradianceCalibrationFactors(&rowan, -3, &given);
    EXPECT_TRUE(lastCallHas("setIrradianceCalibrationFactors(B[D)V[-3, [1.5, -2.25]]"));
}

TEST_F(Members, ByteArraysGoInAsCopiesAndComeBackAsNewArrays) {
    LTFRowan384 rowan;
    // The argument and the answer differ in length and contents, so the later checks can tell an
    // argument left alone from one overwritten with the answer.
    CharArray data = arrayOf<CharArray>({1, -2, 3});
    answer("getSPIBytes", newJavaBytes({-5, 6}));
    CharArray answered = rowan.getSPIBytes(data, 3);
    EXPECT_TRUE(lastCallHas("LTFRowan384.getSPIBytes([BI)[B[[1, -2, 3], 3]"));
    EXPECT_EQ(values(answered), (Bytes{-5, 6}));
    EXPECT_EQ(values(data), (Bytes{1, -2, 3}));
    CharArray none;
    CharArray out = arrayOf<CharArray>({9, 9, 9});
    LTFRowan_getSPIBytes(&rowan, &none, 0, &out);
    EXPECT_TRUE(lastCallHas("getSPIBytes([BI)[B[[], 0]"));  // an empty Java array, not null
    EXPECT_EQ(values(out), (Bytes{-5, 6}));

    answerBoxed("setI2CBytes", 3);
    // The same data array is used again after the earlier calls, which also shows that they left
    // it intact. The byte arguments and the int result come back as plain numbers.
    EXPECT_EQ(LTFRowan_setI2CBytes(&rowan, 80, -1, &data), 3);
    EXPECT_TRUE(lastCallHas("setI2CBytes(BB[B)I[80, -1, [1, -2, 3]]"));
    // Java's null answer must empty the caller's array. The one element put in just before the
    // call makes a result left untouched visible.
    bvx::testing::standinAnswerNull("initializePlugIns", true);
    out = arrayOf<CharArray>({1});
    LTFRowan_initializePlugIns(&rowan, &out);
    EXPECT_EQ(out.getLength(), 0);
}

// ---- objects: bit sets, spectra and wrapper arrays ----

TEST_F(Members, BitSetsCrossAsTheVeryJavaObjects) {
    LTFRowan768 rowan;
    BitSet bits;
    bits.set(3);
    // The argument is compared by identity, so a new Java bit set with bit 3 set as well would
    // fail.
    rowan.setDirectionAllBits(bits);
    EXPECT_TRUE(lastArgumentIs(0, bits.getObject()));
    standinAnswer("getValueBits", bits.getObject());
    BitSet answered = rowan.getValueBits();
    EXPECT_TRUE(sameObject(answered.getObject(), bits.getObject()));  // shared, not a copy of the bits
    // No answer is registered for this getter, so the check asks only that the caller's wrapper
    // ends up bound to some object.
    BitSet out;
    LTFRowan_getMuxBits(&rowan, &out);
    EXPECT_EQ(out.isWrappedObjectNull(), 0);
}

TEST_F(Members, RemovingBadPixelsGivesANewSpectrumAndLeavesTheArgumentAsItWas) {
    LTF384 ltf;
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    BadPixelRemovalImpl_LTF feature(usb, 0);
    // The argument and the answer are separate Java objects, so binding the result to the
    // argument, or the argument to the result, fails an identity check.
    Spectrum argument = javaSpectrum(4);
    // Taken before any call, so that the later checks compare the argument with what it held at
    // the start.
    jobject argumentObject = argument.getObject();
    Spectrum cleaned = javaSpectrum(3);
    standinAnswer("removeBadPixels", cleaned.getObject());

    Spectrum result = ltf.removeBadPixels(argument);
    EXPECT_TRUE(lastArgumentIs(0, argumentObject));
    EXPECT_TRUE(sameObject(result.getObject(), cleaned.getObject()));
    EXPECT_TRUE(sameObject(argument.getObject(), argumentObject));
    Spectrum out;  // the flat functions bind the caller's result, which comes after the argument
    LTF_removeBadPixels(&ltf, &argument, &out);
    EXPECT_TRUE(sameObject(out.getObject(), cleaned.getObject()));
    Spectrum featureOut;
    // The flat function is named for the base class but receives a derived feature, and the call
    // still reaches Java and gets the registered answer.
    BadPixelRemovalImpl_removeBadPixels(&feature, &argument, &featureOut);
    EXPECT_TRUE(lastArgumentIs(0, argumentObject));
    EXPECT_TRUE(sameObject(featureOut.getObject(), cleaned.getObject()));
    EXPECT_TRUE(sameObject(argument.getObject(), argumentObject));

    IntArray empty;
    // The outer brackets in the record are the argument list and the inner ones the array: an
    // empty wrapper array arrives as an empty Java array, not as null.
    feature.setBadPixels(empty);
    EXPECT_TRUE(lastCallHas("BadPixelRemovalImpl_LTF.setBadPixels([I)V[[]]"));
    bvx::testing::standinAnswerNull("getBadPixels", true);
    IntArray pixels = arrayOf<IntArray>({1, 2});
    LTF_getBadPixels(&ltf, &pixels);
    EXPECT_EQ(pixels.getLength(), 0);
}

TEST_F(Members, WrapperArraysCarryTheirElementsJavaObjectsBothWays) {
    Simulation simulation(0);
    Coefficients first, second;
    // The SimulationChannel temporaries are gone at the end of this line, so the elements must
    // hold the Java objects themselves for the identity check below to work.
    SpectrometerChannel elements[] = {SimulationChannel(simulation, first, 0), SimulationChannel(simulation, second, 1)};
    SpectrometerChannelArray channels(elements, 2);
    QivUSB qiv;
    QivUSB_setChannels(&qiv, &channels);
    EXPECT_TRUE(lastArrayArgumentIs(0, {elements[0].getObject(), elements[1].getObject()}));

    LTFRowan384 rowan;
    Coefficients sets[] = {first, second};
    CoefficientsArray coefficients(sets, 2);
    LTFRowan_setStrayLightCorrectionCoefficient(&rowan, &coefficients);
    EXPECT_TRUE(lastArrayArgumentIs(0, {first.getObject(), second.getObject()}));
    CoefficientsArray none;
    // Even with no elements the Java array has its declared element class, as the signature
    // requires.
    rowan.writeNonlinearityCoefficientsToSpectrometer(none);
    EXPECT_TRUE(lastCallHas("ToSpectrometer([Lcom/brevant/kalvador/spectrometer/Coefficients;)V[[]]"));

    const char* const plugInClass = "com/brevant/kalvador/plugin/SpectrometerPlugIn";
    jobject plugIn = standinInstance(plugInClass);
    // A null element keeps its place. The result has two elements, the second being a wrapper
    // around null, and is not shortened to one.
    answer("getPlugIns", bvx::testing::newJavaArray(plugInClass, {plugIn, nullptr}));
    SpectrometerPlugInArray plugIns = rowan.getPlugIns();
    ASSERT_EQ(plugIns.getLength(), 2);
    EXPECT_TRUE(sameObject(plugIns.getElementAt(0).getObject(), plugIn));
    EXPECT_EQ(plugIns.getElementAt(1).isWrappedObjectNull(), 1);
    // The test owns this reference and needs it for the comparison above, so it is released only
    // now.
    bvx::testing::deleteGlobal(plugIn);
    answer("getPlugIns", bvx::testing::newJavaArray(plugInClass, {}));
    // The array still has the two elements from before, so the empty answer has something to
    // clear.
    LTFRowan_getPlugIns(&rowan, &plugIns);
    EXPECT_EQ(plugIns.getLength(), 0);
    EXPECT_EQ(LTF384().getExternalTriggerModes().getLength(), 3);  // the stand-in's answer
}

// ---- features ----

TEST_F(Members, AMultiChannelFeatureKeepsNoHoldOfItsSpectrometerAndServesItsInterface) {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    auto* qiv = new QivUSB(1);
    MultiChannelImpl_QivUSB feature(usb, *qiv);
    // With the spectrometer's wrapper gone, the next call can rely only on what the feature holds
    // itself, which is its own Java object.
    delete qiv;
    feature.isInterpolationEnabled();
    EXPECT_TRUE(lastCallHas("MultiChannelImpl_QivUSB.isInterpolationEnabled()Z[]"));

    MultiChannelProvider provider;  // the interface, bound to the feature's Java object
    BaseJavaClass_castInto(nullptr, &feature, &provider);
    EXPECT_TRUE(sameObject(provider.getObject(), feature.getObject()));
    // Registered under the method's name, the answer is found by a call made through the
    // interface's wrapper too.
    answer("getChannelIndices", newJavaInts({4, 5}));
    EXPECT_EQ(values(provider.getChannelIndices()), (Ints{4, 5}));
}

TEST_F(Members, TheBaseOfTheBadPixelFeaturesMadeWithArgumentsReachesNoJava) {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    BadPixelRemovalImpl base(usb, 2);
    // Counted after the construction, so calls made by the constructors stay out of it. The two
    // getters must then give their empty values without raising the count.
    int calls = bvx::testing::standinCallCount();
    EXPECT_EQ(base.getBadPixels().getLength(), 0);
    EXPECT_EQ(base.getNumberOfBadPixels(), 0);
    EXPECT_EQ(bvx::testing::standinCallCount(), calls);

    BadPixelRemovalImpl_LTFRowan feature(usb, 2);
    BadPixelRemoval removal;  // the interface, bound through a copy of the feature's base
    // Unlike the base made with arguments above, a copy made from a derived feature does refer to
    // a Java object. The recorded class is therefore BadPixelRemovalImpl_LTFRowan, although the
    // C++ type is the base.
    BadPixelRemovalImpl copy(feature);
    BaseJavaClass_castInto(nullptr, &copy, &removal);
    removal.setBadPixelsToSpectrometer();
    EXPECT_TRUE(lastCallHas("BadPixelRemovalImpl_LTFRowan.setBadPixelsToSpectrometer()V[]"));
}

}  // namespace
