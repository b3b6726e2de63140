// The members of the FPGA-generation models where the conversions matter: the FPGA model command
// set through every carrier's own flat functions (booleans from any nonzero value, 16-bit masks,
// 64-bit times, signed bytes, one-way arrays, the Linux irradiance byte, bit sets as their very
// Java objects), the models' own members (arguments in order, buffers that a read fills, results
// bound to what Java returns) and null or throwing Java methods.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BitSet.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::boundTo;
using bvx::testing::deleteGlobal;
using bvx::testing::intValue;
using bvx::testing::lastArgumentIs;
using bvx::testing::lastCallHas;
using bvx::testing::liveReferences;
using bvx::testing::newJavaObject;
using bvx::testing::objectValue;
using bvx::testing::sameObject;
using bvx::testing::standinAnswer;
using bvx::testing::standinCalls;
using bvx::testing::standinLastCall;
using bvx::testing::text;
using bvx::testing::values;
using Bytes = std::vector<char>;
using FpgaModelMembers = bvx::testing::RecorderTest;

// ---- the FPGA model command set, through each carrier's flat functions ----

// A carrier's flat functions of the set that the cases below call.
template <class F>
struct FpgaSetFlat {
    void (*setDirectionBit)(F*, int, unsigned char);
    void (*setMuxBit)(F*, int, unsigned char);
    void (*setMuxBitmask)(F*, short);
    void (*setAdvancedIntegrationTime)(F*, long long);
    long long (*getAdvancedIntegrationTimeMaximum)(F*);
    void (*getI2CBytes)(F*, signed char, signed char, CharArray*);
    void (*getSPIBytes)(F*, CharArray*, int, CharArray*);
    int (*getValueBit)(F*, int);
    void (*getValueBits)(F*, BitSet*);
    void (*setValueAllBits)(F*, BitSet*);
    void (*getIrradianceCalibrationFactors)(F*, signed char, DoubleArray*);
    void (*setIrradianceCalibrationFactors)(F*, signed char, DoubleArray*);
};

#define FPGA_SET_FLAT(F)                                                                                          \
    FpgaSetFlat<F> {                                                                                              \
        F##_setDirectionBit, F##_setMuxBit, F##_setMuxBitmask, F##_setAdvancedIntegrationTime,                    \
            F##_getAdvancedIntegrationTimeMaximum, F##_getI2CBytes, F##_getSPIBytes, F##_getValueBit,             \
            F##_getValueBits, F##_setValueAllBits, F##_getIrradianceCalibrationFactors,                           \
            F##_setIrradianceCalibrationFactors                                                                   \
    }

// Runs the set's cases on a new Model through the flat functions `f` (of the model's class, or of
// the base whose part declares the set); `javaClass` is the recorder's name of the model's class.
template <class Model, class F>
void expectTheSetCrossesUnchanged(const FpgaSetFlat<F>& f, const std::string& javaClass) {
    SCOPED_TRACE(javaClass);
    Model model;
    auto recorded = [&](const std::string& call) {
        std::string last = standinLastCall();
        EXPECT_EQ(last, "com.brevant.kalvador.spectrometer." + javaClass + "." + call);
    };
    // Any nonzero boolean is Java true.
    f.setDirectionBit(&model, 5, 2);
    recorded("setDirectionBit(IZ)V[5, true]");
    f.setDirectionBit(&model, 5, 255);
    recorded("setDirectionBit(IZ)V[5, true]");
    f.setMuxBit(&model, 5, 0);
    recorded("setMuxBit(IZ)V[5, false]");
    // All 16 bits of a mask, all 64 of a time, both bytes with their signs and in order.
    f.setMuxBitmask(&model, -1);
    recorded("setMuxBitmask(S)V[-1]");
    f.setAdvancedIntegrationTime(&model, 1LL << 33);
    recorded("setAdvancedIntegrationTime(J)V[8589934592]");
    answerBoxed("getAdvancedIntegrationTimeMaximum", (1LL << 40) + 3);
    EXPECT_EQ(f.getAdvancedIntegrationTimeMaximum(&model), (1LL << 40) + 3);
    CharArray* bytes = CharArray_Create();
    f.getI2CBytes(&model, -128, 127, bytes);
    recorded("getI2CBytes(BB)[B[-128, 127]");
    EXPECT_EQ(CharArray_getLength(bytes), 3);  // what the stand-in answered
    // The SPI argument goes one way: the caller's bytes stay as they were.
    CharArray data = arrayOf<CharArray>({1, -2, 3});
    f.getSPIBytes(&model, &data, 4, bytes);
    recorded("getSPIBytes([BI)[B[[1, -2, 3], 4]");
    EXPECT_EQ(values(data), (Bytes{1, -2, 3}));
    CharArray_Destroy(bytes);
    // getValueBit gives the Java int as it is, not a boolean.
    answerBoxed("getValueBit", 2);
    EXPECT_EQ(f.getValueBit(&model, 3), 2);
    // A bound out bit set gives up its Java bit set for the one Java returned.
    jobject javaBits = newJavaObject("java/util/BitSet", "()V", {});
    standinAnswer("getValueBits", javaBits);
    BitSet* bits = BitSet_Create();
    const int held = liveReferences();
    f.getValueBits(&model, bits);
    EXPECT_TRUE(sameObject(bits->getObject(), javaBits));
    EXPECT_EQ(liveReferences(), held);
    // A bit set argument is its very Java object.
    f.setValueAllBits(&model, bits);
    EXPECT_TRUE(lastArgumentIs(0, javaBits));
    BitSet_Destroy(bits);
    deleteGlobal(javaBits);
    // The Linux irradiance pair takes its leading byte unchanged.
    DoubleArray* factors = DoubleArray_Create();
    f.getIrradianceCalibrationFactors(&model, -2, factors);
    recorded("getIrradianceCalibrationFactors(B)[D[-2]");
    DoubleArray in = arrayOf<DoubleArray>({0.5, -1.25});
    f.setIrradianceCalibrationFactors(&model, 7, &in);
    recorded("setIrradianceCalibrationFactors(B[D)V[7, [0.5, -1.25]]");
    DoubleArray_Destroy(factors);
    bvx::testing::standinReset();
}

TEST_F(FpgaModelMembers, EveryCarrierPassesTheSetsValuesUnchanged) {
    expectTheSetCrossesUnchanged<ZLT6000Plus>(FPGA_SET_FLAT(ZLT6000Plus), "zlt6000plus.ZLT6000Plus");
    expectTheSetCrossesUnchanged<Marlo>(FPGA_SET_FLAT(ZLT6kp), "marlo.Marlo");
    expectTheSetCrossesUnchanged<KW6000Plus>(FPGA_SET_FLAT(KW6000Plus), "kw6000plus.KW6000Plus");
    expectTheSetCrossesUnchanged<KW8000>(FPGA_SET_FLAT(KW8000), "kw8000.KW8000");
    expectTheSetCrossesUnchanged<VeskPro6000>(FPGA_SET_FLAT(VeskPro6000), "veskpro6000.VeskPro6000");
    expectTheSetCrossesUnchanged<JX38000>(FPGA_SET_FLAT(JX38000), "jx38000.JX38000");
    expectTheSetCrossesUnchanged<Vesk6000>(FPGA_SET_FLAT(Vesk6000), "vesk6000.Vesk6000");
    expectTheSetCrossesUnchanged<ZLT8000>(FPGA_SET_FLAT(ZLT8000), "zlt8000.ZLT8000");
    expectTheSetCrossesUnchanged<T4619>(FPGA_SET_FLAT(T4619), "t4619Prototype.T4619");
}

TEST_F(FpgaModelMembers, BitSetResultsWrapTheJavaBitSetsReturned) {
    ZLT8000 model;
    // Two calls, two wrappers, each bound to what its own call returned.
    jobject first = newJavaObject("java/util/BitSet", "()V", {});
    jobject second = newJavaObject("java/util/BitSet", "(I)V", {intValue(64)});
    standinAnswer("getDirectionBits", first);
    auto* one = new BitSet(model.getDirectionBits());
    standinAnswer("getDirectionBits", second);
    BitSet two = model.getDirectionBits();
    EXPECT_TRUE(sameObject(one->getObject(), first));
    EXPECT_TRUE(sameObject(two.getObject(), second));
    // Destroying one leaves the other usable; a change through a wrapper is the Java bit set's.
    delete one;
    two.set(3);
    EXPECT_EQ(two.cardinality(), 1);
    model.setDirectionAllBits(two);
    EXPECT_TRUE(lastArgumentIs(0, second));
    bvx::testing::standinReset();
    deleteGlobal(first);
    deleteGlobal(second);

    // An unbound bit set crosses as a Java null.
    BitSet unbound;
    unbound.setObjectFirstTime(nullptr);
    model.setMuxAllBits(unbound);
    EXPECT_TRUE(lastCallHas("setMuxAllBits(Ljava/util/BitSet;)V[null]")) << standinLastCall();
}

// ---- the models' own members ----

TEST_F(FpgaModelMembers, OwnMembersPassTheirArgumentsUnchangedAndInOrder) {
    KW8000 kw8000;
    KW6000Plus kw6000Plus;
    T4619 t4619;
    JX38000 jx;
    VeskPro6000 veskPro;
    ZLT8000 zlt8000;
    JString abc = bvx::testing::jstring("abc");
    CharArray bytes = arrayOf<CharArray>({-1, 2});
    CharArray out;
    KalvadorDispatchListener noListener;  // unbound: Java receives null

    struct Case {
        std::function<void()> call;
        std::string recorded;
    } cases[] = {
        {[&] { KW8000_enableVRD(&kw8000, 2); }, "kw8000.KW8000.enableVRD(Z)V[true]"},
        {[&] { KW8000_enableVRD(&kw8000, 255); }, "kw8000.KW8000.enableVRD(Z)V[true]"},
        {[&] { KW8000_enableVRD(&kw8000, 0); }, "kw8000.KW8000.enableVRD(Z)V[false]"},
        {[&] { T4619_setHighGain(&t4619, 2); }, "T4619.setHighGain(Z)V[true]"},
        {[&] { T4619_setHighGainDefault(&t4619, 0); }, "T4619.setHighGainDefault(Z)V[false]"},
        {[&] { JX38000_setTECEnable(&jx, 7); }, "JX38000.setTECEnable(Z)V[true]"},
        {[&] { JX38000_setFanEnable(&jx, 0); }, "JX38000.setFanEnable(Z)V[false]"},
        {[&] { JX38000_setDetectorSetPointCelsius(&jx, -12.5); }, "JX38000.setDetectorSetPointCelsius(D)V[-12.5]"},
        {[&] { JX38000_set2DMode(&jx, 3); }, "JX38000.set2DMode(I)V[3]"},
        {[&] { KW6000Plus_setDACCounts(&kw6000Plus, 1, 200); }, "KW6000Plus.setDACCounts(II)V[1, 200]"},
        {[&] { KW8000_setDACCounts(&kw8000, 1, 200); }, "KW8000.setDACCounts(II)V[1, 200]"},
        {[&] { KW8000_setVrdAdapterDAC(&kw8000, 1.5); }, "KW8000.setVrdAdapterDAC(D)I[1.5]"},
        {[&] { KW8000_setVRDI2CBytes(&kw8000, -3, 4, &bytes); }, "KW8000.setVRDI2CBytes(BB[B)I[-3, 4, [-1, 2]]"},
        {[&] { KW8000_getVRDI2CBytes(&kw8000, -128, 127, &out); }, "KW8000.getVRDI2CBytes(BB)[B[-128, 127]"},
        {[&] { KW8000_addKalvadorDispatchListener(&kw8000, &noListener); },
         "KW8000.addKalvadorDispatchListener(Lcom/brevant/kalvador/interfaces/KalvadorDispatchListener;)V[null]"},
        {[&] { ZLT8000_setIntegrationTime(&zlt8000, 100); }, "ZLT8000.setIntegrationTime(I)V[100]"},
        {[&] { ZLT8000_readSpectrum_1(&zlt8000); }, "ZLT8000.readSpectrum()V[]"},
        {[&] { VeskPro6000_setSaturationThreshold(&veskPro, 7, &abc); },
         "VeskPro6000.setSaturationThreshold(ILjava/lang/String;)V[7, abc]"},
        {[&] { JX38000_setSaturationIntensity(&jx, 5, &abc); },
         "JX38000.setSaturationIntensity(ILjava/lang/String;)Z[5, abc]"},
        {[&] { T4619_setAutonullingScanValue(&t4619, 7); }, "T4619.setAutonullingScanValue(I)V[7]"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(lastCallHas(c.recorded)) << standinLastCall();
    }
    EXPECT_EQ(text(abc), "abc");

    // Java booleans come back as 0 or 1.
    for (bool value : {true, false}) {
        for (const char* method : {"getHighGainDefault", "hasHighGainDefault", "isVRDEnabled", "allowWriteToEEPROM"})
            answerBoxed(method, value);
        const unsigned char expected = value ? 1 : 0;
        EXPECT_EQ(T4619_getHighGainDefault(&t4619), expected);
        EXPECT_EQ(t4619.hasHighGainDefault(), expected);
        EXPECT_EQ(kw8000.isVRDEnabled(), expected);
        EXPECT_EQ(Vesk6000_allowWriteToEEPROM(nullptr, 1, 2), 0);  // no object: the default
        EXPECT_EQ(VeskPro6000_allowWriteToEEPROM(&veskPro, -1, 99), expected);
    }
}

TEST_F(FpgaModelMembers, AReadIntoTheCallersBufferGivesItWhatJavaWrote) {
    KW8000 kw = boundTo<KW8000>(newJavaObject("standin/fixture/ScribblingModels$KW8000", "()V", {}));
    ZLT8000 zlt = boundTo<ZLT8000>(newJavaObject("standin/fixture/ScribblingModels$ZLT8000", "()V", {}));
    const Bytes written = {100, 101, 102};
    auto fresh = [] { return arrayOf<CharArray>({1, 2, 3}); };

    // The reads fill the caller's buffer, through the member and the flat function alike ...
    CharArray buffer = fresh();
    kw.readSpectrum(buffer);
    EXPECT_EQ(values(buffer), written);
    buffer = fresh();
    EXPECT_EQ(KW8000_readVrdAdapterEEPROM(&kw, &buffer, 0, 3), kw.readVrdAdapterEEPROM(buffer, 0, 3));
    EXPECT_EQ(values(buffer), written);
    buffer = fresh();
    ZLT8000_readSpectrum(&zlt, &buffer);
    EXPECT_EQ(values(buffer), written);
    CharArray empty;
    zlt.readSpectrum(empty);  // an empty buffer reaches Java as an array of length 0
    EXPECT_TRUE(lastCallHas("ZLT8000.readSpectrum([B)V[[]]")) << standinLastCall();
    EXPECT_EQ(empty.getLength(), 0);

    // ... while writes and transfers leave it as it was.
    buffer = fresh();
    kw.writeVrdAdapterEEPROM(buffer, 0, 3);
    kw.setVRDI2CBytes(1, 3, buffer);
    kw.getSPIBytes(buffer, 4);
    zlt.getSPIBytes(buffer, 4);
    EXPECT_EQ(values(buffer), (Bytes{1, 2, 3}));
}

TEST_F(FpgaModelMembers, ObjectResultsAreBoundToTheJavaObjectsReturned) {
    // A model's status is a SpectrometerStatus whatever its Java class; a caller may cast it.
    ZLT8000 model;
    jobject javaStatus = newJavaObject("com/brevant/kalvador/spectrometer/zlt8000/ZLT8000Status", "()V", {});
    standinAnswer("getStatus", javaStatus);
    SpectrometerStatus status = model.getStatus();
    EXPECT_TRUE(sameObject(status.getObject(), javaStatus));
    ZLT8000Status own;
    KW8000Status other;
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, &status, &other), 0);
    ASSERT_EQ(BaseJavaClass_canCastInto(nullptr, &status, &own), 1);
    BaseJavaClass_castInto(nullptr, &status, &own);
    JString* text = JString_Create();
    ZLT8000Status_toString(&own, text);
    EXPECT_TRUE(lastCallHas("zlt8000.ZLT8000Status.toString()Ljava/lang/String;[]")) << standinLastCall();
    JString_Destroy(text);
    deleteGlobal(javaStatus);

    // getSpectrometer makes its result as a new JX38000 (a Java one with it), which gives that Java
    // object up for the one Java returned, also when Java returns nothing.
    JX38000 jx;
    jobject javaModel = newJavaObject("com/brevant/kalvador/spectrometer/jx38000/JX38000", "(I)V", {intValue(2)});
    JX38000* same = JX38000_Create();
    const int held = liveReferences();
    for (bool returnsNull : {false, true}) {
        bvx::testing::standinReset();  // forget the constructions so far
        standinAnswer("getSpectrometer", javaModel);
        bvx::testing::standinAnswerNull("getSpectrometer", returnsNull);
        JX38000_getSpectrometer(&jx, same);
        EXPECT_EQ(same->isWrappedObjectNull(), returnsNull ? 1 : 0);
        if (!returnsNull) {
            EXPECT_TRUE(sameObject(same->getObject(), javaModel));
        }
        std::vector<std::string> calls = standinCalls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_TRUE(calls.back().find("JX38000.getSpectrometer()") != std::string::npos) << calls.back();
        for (size_t i = 0; i + 1 < calls.size(); ++i)
            EXPECT_EQ(calls[i], "com.brevant.kalvador.spectrometer.jx38000.JX38000.<init>()V[]");
        EXPECT_EQ(liveReferences(), held - (returnsNull ? 1 : 0));  // the made Java object is gone again
    }
    JX38000_Destroy(same);
    deleteGlobal(javaModel);

    // Exposures and spectra: the caller's spectrum goes to Java, the returned objects come back.
    jobject device = bvx::testing::newProxyDevice();
    jobject javaExposure = newJavaObject("com/brevant/kalvador/spectra/SpectrometerExposure",
                                         "(Lcom/brevant/kalvador/interfaces/ExposureImageable;)V",
                                         {objectValue(device)});
    jobject javaSpectrum = newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V", {intValue(4), intValue(1)});
    Spectrum spectrum = boundTo<Spectrum>(newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V",
                                                        {intValue(2), intValue(0)}));
    standinAnswer("getLastExposure", javaExposure);
    standinAnswer("getJX38000Exposure", javaExposure);
    standinAnswer("getSpectrum", javaSpectrum);
    EXPECT_TRUE(sameObject(jx.getLastExposure().getObject(), javaExposure));
    EXPECT_TRUE(sameObject(jx.getJX38000Exposure(spectrum).getObject(), javaExposure));
    EXPECT_TRUE(lastArgumentIs(0, spectrum.getObject()));
    EXPECT_TRUE(sameObject(jx.getSpectrum(spectrum).getObject(), javaSpectrum));
    EXPECT_TRUE(lastArgumentIs(0, spectrum.getObject()));
    bvx::testing::standinReset();
    for (jobject o : {device, javaExposure, javaSpectrum}) deleteGlobal(o);

    // The VRD channel and the I/O feature controller of the KW8000, and the channel handed back.
    KW8000 kw;
    jobject javaChannel = bvx::testing::standinInstance("com/brevant/kalvador/spectrometer/vrd/VRDChannel");
    standinAnswer("getVRDChannel", javaChannel);
    VRDChannel channel = kw.getVRDChannel();
    EXPECT_TRUE(sameObject(channel.getObject(), javaChannel));
    kw.initVRD(channel);
    EXPECT_TRUE(lastArgumentIs(0, javaChannel));
    USBFeature* controller = USBFeature_Create();
    KW8000_getFeatureControllerGPIO(&kw, controller);
    EXPECT_EQ(controller->isWrappedObjectNull(), 0);
    EXPECT_TRUE(bvx::testing::isInstanceOf(controller->getObject(), "com/brevant/kalvador/features/USBFeature"));
    USBFeature_Destroy(controller);
    bvx::testing::standinReset();
    deleteGlobal(javaChannel);

    // An autonulling configuration got and set back is the very Java object the model gave.
    T4619 t4619;
    AutonullingConfiguration settings = t4619.getAutonullingConfiguration();
    ASSERT_EQ(settings.isWrappedObjectNull(), 0);
    t4619.setAutonullingConfiguration(settings);
    EXPECT_TRUE(lastArgumentIs(0, settings.getObject()));
}

// ---- null and throwing Java methods ----

TEST_F(FpgaModelMembers, NullAndThrowingResultsGiveEmptyValues) {
    ZLT8000 zlt;
    KW8000 kw;
    JX38000 jx;
    bvx::testing::expectEmptyResults(
        {
            {"getFPGAFirmwareVersion", [&] { return zlt.getFPGAFirmwareVersion().getLength() == 0; }},
            {"getPSOCVersion", [&] { return kw.getPSOCVersion().getLength() == 0; }},
            {"getDirectionBits", [&] { return zlt.getDirectionBits().isWrappedObjectNull() == 1; }},
            {"getI2CBytes", [&] { return zlt.getI2CBytes(1, 2).getLength() == 0; }},
            {"getVRDI2CBytes", [&] { return kw.getVRDI2CBytes(1, 2).getLength() == 0; }},
            {"getVRDChannel", [&] { return kw.getVRDChannel().isWrappedObjectNull() == 1; }},
            {"getFeatureControllerGPIO", [&] { return kw.getFeatureControllerGPIO().isWrappedObjectNull() == 1; }},
            {"getStatus", [&] { return kw.getStatus().isWrappedObjectNull() == 1; }},
            {"getSpectrometer", [&] { return jx.getSpectrometer().isWrappedObjectNull() == 1; }},
            {"getIrradianceCalibrationFactors", [&] { return jx.getIrradianceCalibrationFactors(0).getLength() == 0; }},
            {"getAdvancedIntegrationTimeMinimum", [&] { return zlt.getAdvancedIntegrationTimeMinimum() == 0; }},
            {"hasCollectionArea", [&] { return zlt.hasCollectionArea() == 0; }},
            {"getBoardTemperatureCelsius", [&] { return kw.getBoardTemperatureCelsius() == 0.0; }},
            {"isVrdAdapterPresent", [&] { return kw.isVrdAdapterPresent() == 0; }},
        },
        [&] { zlt.setValueBit(1, 1); }, "ZLT8000.setValueBit(IZ)V[1, true]");

    // A flat function given a null bit set leaves the caller's unbound, releasing what it held.
    BitSet* bits = BitSet_Create();
    ASSERT_EQ(bits->isWrappedObjectNull(), 0);
    int before = liveReferences();
    bvx::testing::standinAnswerNull("getMuxBits", true);
    ZLT8000_getMuxBits(&zlt, bits);
    EXPECT_EQ(bits->isWrappedObjectNull(), 1);
    EXPECT_EQ(liveReferences(), before - 1);
    BitSet_Destroy(bits);

    // An unbound model answers defaults without calling Java.
    ZLT6kp* unbound = ZLT6kp_Create();
    bvx::testing::standinReset();
    EXPECT_EQ(ZLT6kp_getValueBit(unbound, 3), 0);
    EXPECT_EQ(ZLT6kp_getAdvancedIntegrationTimeIncrement(unbound), 0);
    EXPECT_EQ(bvx::testing::standinCallCount(), 0);
    ZLT6kp_Destroy(unbound);
}

}  // namespace
