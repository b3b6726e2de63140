// The members of the spectrometer classes where the conversions matter: overloads numbered by
// lookup order, Java booleans from any nonzero value, signed bytes and 64-bit values, boolean
// arrays, arrays of wrappers handed back and forth with the very Java objects in them, null and
// throwing Java methods, result objects bound to what Java returns, the static factory, and the
// constants read from the Java classes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::answer;
using bvx::testing::boundTo;
using bvx::testing::deleteGlobal;
using bvx::testing::expectJavaConstants;
using bvx::testing::intValue;
using bvx::testing::JavaConstant;
using bvx::testing::lastArgumentIs;
using bvx::testing::lastArrayArgumentIs;
using bvx::testing::lastCallHas;
using bvx::testing::liveReferences;
using bvx::testing::newJavaArray;
using bvx::testing::newJavaObject;
using bvx::testing::newProxyDevice;
using bvx::testing::sameObject;
using bvx::testing::standinAnswer;
using bvx::testing::standinCallCount;
using bvx::testing::standinLastCall;
using bvx::testing::values;

const char* const kCoefficients = "com/brevant/kalvador/spectrometer/Coefficients";

// The recorder fixture, with the spectra of these tests.
class SpectrometerMembers : public bvx::testing::RecorderTest {
protected:
    static Spectrum javaSpectrum() {
        return boundTo<Spectrum>(newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V", {intValue(4), intValue(1)}));
    }
};

// ---- overloads: the flat numbering follows each class's lookup order ----

TEST_F(SpectrometerMembers, EachOverloadReachesItsOwnJavaMethod) {
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    Coefficients coefficients;
    SpectrometerChannel channel(device, coefficients, 0);
    GVNChannel gvnChannel(device, coefficients, 0);
    QTM7500Channel qtmChannel(device, coefficients, 0);
    GVN gvn;
    QTM7500USB qtm;
    Spectrum argument = javaSpectrum();
    Spectrum* out = Spectrum_Create();
    const std::string spectrum = "Lcom/brevant/kalvador/spectra/Spectrum;";

    struct Case {
        const char* flat;
        std::function<void()> call;
        std::string javaMethod;
    } cases[] = {
        {"SpectrumProducerBase_getUnfilledSpectrum", [&] { SpectrumProducerBase_getUnfilledSpectrum(&channel, out); },
         ".getUnfilledSpectrum()" + spectrum + "[]"},
        {"SpectrumProducerBase_getUnfilledSpectrum_1",
         [&] { SpectrumProducerBase_getUnfilledSpectrum_1(&channel, 2, 3, out); },
         ".getUnfilledSpectrum(II)" + spectrum + "[2, 3]"},
        {"SpectrometerChannel_setCoefficients", [&] { SpectrometerChannel_setCoefficients(&channel, &coefficients); },
         ".setCoefficients(Lcom/brevant/kalvador/spectrometer/Coefficients;)V"},
        {"SpectrometerChannel_setCoefficients_1", [&] { SpectrometerChannel_setCoefficients_1(&channel); },
         "SpectrometerChannel.setCoefficients()V[]"},
        {"SpectrometerChannel_getSpectrum", [&] { SpectrometerChannel_getSpectrum(&channel, out); },
         "SpectrometerChannel.getSpectrum()" + spectrum + "[]"},
        {"SpectrometerChannel_getSpectrum_1", [&] { SpectrometerChannel_getSpectrum_1(&channel, &argument, out); },
         "SpectrometerChannel.getSpectrum(" + spectrum + ")" + spectrum + "[Spectrum"},
        {"SpectrometerChannel_getSpectrumRaw", [&] { SpectrometerChannel_getSpectrumRaw(&channel, out); },
         "SpectrometerChannel.getSpectrumRaw()" + spectrum + "[]"},
        {"SpectrometerChannel_getSpectrumRaw_1", [&] { SpectrometerChannel_getSpectrumRaw_1(&channel, &argument, out); },
         "SpectrometerChannel.getSpectrumRaw(" + spectrum + ")"},
        // The models and channel classes look the form with an argument up first.
        {"GVN_getSpectrum", [&] { GVN_getSpectrum(&gvn, &argument, out); }, "GVN.getSpectrum(" + spectrum + ")"},
        {"GVN_getSpectrum_1", [&] { GVN_getSpectrum_1(&gvn, out); }, "GVN.getSpectrum()" + spectrum + "[]"},
        {"QTM7500USB_getSpectrum", [&] { QTM7500USB_getSpectrum(&qtm, &argument, out); },
         "QTM7500USB.getSpectrum(" + spectrum + ")"},
        {"QTM7500USB_getSpectrum_1", [&] { QTM7500USB_getSpectrum_1(&qtm, out); },
         "QTM7500USB.getSpectrum()" + spectrum + "[]"},
        {"QTM7500Channel_getSpectrum", [&] { QTM7500Channel_getSpectrum(&qtmChannel, &argument, out); },
         "QTM7500Channel.getSpectrum(" + spectrum + ")"},
        {"QTM7500Channel_getSpectrum_1", [&] { QTM7500Channel_getSpectrum_1(&qtmChannel, out); },
         "QTM7500Channel.getSpectrum()" + spectrum + "[]"},
        // A channel class's own member uses its own identifier; the base's flat function the base's.
        {"GVNChannel_setCoefficients", [&] { GVNChannel_setCoefficients(&gvnChannel); },
         "GVNChannel.setCoefficients()V[]"},
        {"SpectrometerChannel_setCoefficients on a GVNChannel",
         [&] { SpectrometerChannel_setCoefficients(&gvnChannel, &coefficients); },
         "GVNChannel.setCoefficients(Lcom/brevant/kalvador/spectrometer/Coefficients;)V"},
        {"GVNChannel_getEndingWavelength", [&] { GVNChannel_getEndingWavelength(&gvnChannel); },
         "GVNChannel.getEndingWavelength()D[]"},
        {"SpectrometerChannel_getEndingWavelength on a GVNChannel",
         [&] { SpectrometerChannel_getEndingWavelength(&gvnChannel); }, "GVNChannel.getEndingWavelength()D[]"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(lastCallHas(c.javaMethod)) << c.flat << ": " << standinLastCall();
    }
    Spectrum_Destroy(out);

    // Coefficients' stand-in keeps its values: the two setStrayLight overloads are told apart.
    Coefficients_setStrayLight_1(&coefficients, 2.0, 0.25);
    Coefficients_setStrayLight(&coefficients, 1.0);
    EXPECT_EQ(Coefficients_getStrayLight(&coefficients), 1.0);
    EXPECT_EQ(Coefficients_getStrayLightSlope(&coefficients), 0.25);
}

// ---- scalars ----

TEST_F(SpectrometerMembers, ScalarsReachJavaUnchangedAndAnyNonzeroBooleanIsTrue) {
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    Coefficients coefficients;
    QTM7500USB qtm;
    QTM7500Channel qtmChannel(device, coefficients, 1);
    SpectrometerChannel channel(device, coefficients, 0);
    SpectrometerAssembly assembly(device);
    Detector detector;
    KW6000 kw;
    ZLT370 zlt;
    RawData raw(5);
    CharArray bytes = bvx::testing::arrayOf<CharArray>({-1, 2, -128});
    CharArray bytesRead;
    DoubleArray factors;

    struct Case {
        std::function<void()> call;
        std::string recorded;
    } cases[] = {
        {[&] { QTM7500USB_setChannelPresent(&qtm, 2, 7); }, "setChannelPresent(IZ)V[2, true]"},
        {[&] { QTM7500USB_setDeepWell(&qtm, 2); }, "setDeepWell(Z)V[true]"},
        {[&] { QTM7500USB_setDeepWell(&qtm, 0); }, "setDeepWell(Z)V[false]"},
        {[&] { QTM7500Channel_setEnabled(&qtmChannel, 255); }, "setEnabled(Z)V[true]"},
        {[&] { SpectrometerAssembly_setSaturationState(&assembly, 1, 7); }, "setSaturationState(IZ)V[1, true]"},
        {[&] { Detector_setLensInstalled(&detector, 2); }, "setLensInstalled(Z)V[true]"},
        {[&] { SpectrometerChannel_setPollingInterval(&channel, (1LL << 33) + 5); },
         "setPollingInterval(J)V[8589934597]"},
        {[&] { RawData_setStartTime(&raw, 3000000000LL); }, "setStartTime(J)V[3000000000]"},
        {[&] { RawData_setEndTime(&raw, -1); }, "setEndTime(J)V[-1]"},
        {[&] { KW6000_setI2CBytes(&kw, -3, 4, &bytes); }, "setI2CBytes(BB[B)I[-3, 4, [-1, 2, -128]]"},
        {[&] { KW6000_getI2CBytes(&kw, -128, 127, &bytesRead); }, "getI2CBytes(BB)[B[-128, 127]"},
        {[&] { ZLT370_setStrayLight(&zlt, 0.25, 1); }, "setStrayLight(DI)V[0.25, 1]"},
        {[&] { ZLT370_setCollectionArea(&zlt, 1.5); }, "setCollectionArea(D)V[1.5]"},
        // The Linux form of the irradiance pair: a leading byte, passed on unchanged.
        {[&] { ZLT370_getIrradianceCalibrationFactors(&zlt, -2, &factors); },
         "getIrradianceCalibrationFactors(B)[D[-2]"},
        {[&] { ZLT370_setIrradianceCalibrationFactors(&zlt, 3, nullptr); },
         "setIrradianceCalibrationFactors(B[D)V[3, []]"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(lastCallHas(c.recorded)) << standinLastCall();
    }
}

// ---- value arrays ----

TEST_F(SpectrometerMembers, ValueArraysCrossAsCopies) {
    QTM7500USB qtm;
    // A Java boolean[] comes back as an IntArray of 1 and 0, one element per channel.
    struct Booleans {
        std::vector<bool> java;
        std::vector<int> native;
    } flags[] = {{{true, false, true}, {1, 0, 1}}, {{}, {}}, {{false}, {0}}};
    for (const Booleans& b : flags) {
        answer("getChannelsPresent", bvx::testing::newJavaBooleans(b.java));
        IntArray present;
        QTM7500USB_getChannelsPresent(&qtm, &present);
        EXPECT_EQ(values(present), b.native);
    }

    // Signed bytes in order; 2048 wavelengths of a channel; the caller's arrays stay as they were.
    KW6000 kw;
    answer("getI2CBytes", bvx::testing::newJavaBytes({-1, 0, 127, -128}));
    EXPECT_EQ(values(kw.getI2CBytes(1, 4)), (std::vector<char>{-1, 0, 127, -128}));

    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    Coefficients coefficients;
    SpectrometerChannel channel(device, coefficients, 0);
    std::vector<double> axis(2048);
    for (size_t i = 0; i < axis.size(); ++i) axis[i] = 200.0 + 0.5 * static_cast<double>(i);
    answer("getAllWavelengths", bvx::testing::newJavaDoubles(axis));
    DoubleArray wavelengths;
    SpectrometerChannel_getAllWavelengths(&channel, &wavelengths);
    EXPECT_EQ(values(wavelengths), axis);

    ZLT370 zlt;
    DoubleArray factors = bvx::testing::arrayOf<DoubleArray>({0.5, -1.25, 3.0});
    zlt.setIrradianceCalibrationFactors(0, factors);
    EXPECT_TRUE(lastCallHas("[0, [0.5, -1.25, 3.0]]")) << standinLastCall();
    EXPECT_EQ(values(factors), (std::vector<double>{0.5, -1.25, 3.0}));
    CharArray empty;
    zlt.getSPIBytes(empty, 0);
    EXPECT_TRUE(lastCallHas("getSPIBytes([BI)[B[[], 0]")) << standinLastCall();
    answer("getSPIBytes", bvx::testing::newJavaBytes({9, -9}));
    EXPECT_EQ(values(zlt.getSPIBytes(empty, 0)), (std::vector<char>{9, -9}));

    USBSpectrometer_setSerialNumber(&device, nullptr);  // a null string pointer stands for no text
    JString abc = bvx::testing::jstring("abc");
    ZLT6000 model;
    USBSpectrometer_setSerialNumber(&model, &abc);
    EXPECT_TRUE(lastCallHas("ZLT6000.setSerialNumber(Ljava/lang/String;)V[abc]")) << standinLastCall();
    JString empty_text = bvx::testing::jstring("");
    JString* version = JString_Create();
    Spectrometer_getCodeVersion(&model, &empty_text, version);
    EXPECT_TRUE(lastCallHas("getCodeVersion(Ljava/lang/String;)Ljava/lang/String;[]")) << standinLastCall();
    EXPECT_GT(JString_getLength(version), 0);  // the stand-in's answer, copied into the caller's string
    JString_Destroy(version);
}

// ---- arrays of wrappers ----

TEST_F(SpectrometerMembers, ArraysOfWrappersCarryTheVeryJavaObjectsInOrder) {
    ZLT6000 model;
    std::vector<jobject> sets;
    for (int i = 0; i < 3; ++i) sets.push_back(newJavaObject(kCoefficients, "()V", {}));
    answer("getWavelengthCalibrationCoefficients", newJavaArray(kCoefficients, sets));

    // Element i wraps Java element i ...
    CoefficientsArray got = model.getWavelengthCalibrationCoefficients();
    ASSERT_EQ(got.getLength(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameObject(got.getObjects()[i].getObject(), sets[i])) << i;
    // ... and handed straight back, Java receives the same objects in the same order.
    ZLT6000_setWavelengthCalibrationCoefficients(&model, &got);
    EXPECT_TRUE(lastArrayArgumentIs(0, sets));
    // Through one of them a change reaches the Java object that the model holds.
    Coefficients_setNlCoef3(&got.getObjects()[1], 0.5);
    EXPECT_EQ(bvx::testing::callDouble(sets[1], "getNlCoef3"), 0.5);

    // An empty array reaches every writer as a Java array of length 0; an unbound element as null.
    CoefficientsArray none;
    using Writer = void (*)(ZLT6000*, CoefficientsArray*);
    for (Writer write : {ZLT6000_writeNonlinearityCoefficientsToSpectrometer, ZLT6000_setNonlinearityCoefficients,
                         ZLT6000_writeWavelengthCoefficientsToSpectrometer, ZLT6000_setWavelengthCalibrationCoefficients,
                         ZLT6000_writeStrayLightCoefficientToSpectrometer, ZLT6000_setStrayLightCorrectionCoefficient}) {
        write(&model, &none);
        EXPECT_TRUE(lastArrayArgumentIs(0, {}));
    }
    Coefficients* elements[2] = {&got.getObjects()[2], Coefficients_Create()};
    CoefficientsArray* withUnbound = CoefficientsArray_Create_1(elements, 2);
    withUnbound->getObjects()[1].setObjectFirstTime(nullptr);
    ZLT6000_setNonlinearityCoefficients(&model, withUnbound);
    EXPECT_TRUE(lastArrayArgumentIs(0, {sets[2], nullptr}));
    CoefficientsArray_Destroy(withUnbound);
    Coefficients_Destroy(elements[1]);

    // A spectrometer's channels, and a channel array handed to the QTM7500.
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    std::vector<jobject> channels;
    for (int i = 0; i < 2; ++i)
        channels.push_back(newJavaObject("com/brevant/kalvador/spectrometer/SpectrometerChannel",
                                         "(Lcom/brevant/kalvador/spectrometer/Spectrometer;Lcom/brevant/kalvador/spectrometer/Coefficients;I)V",
                                         {jvalue{}, jvalue{}, intValue(i)}));
    ZLT370 zlt;
    answer("getChannels", newJavaArray("com/brevant/kalvador/spectrometer/SpectrometerChannel", channels));
    SpectrometerChannelArray* theirs = SpectrometerChannelArray_Create();
    Spectrometer_getChannels(&zlt, theirs);  // the base's member: ZLT370's Java getChannels answers either way
    ASSERT_EQ(SpectrometerChannelArray_getLength(theirs), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(sameObject(theirs->getObjects()[i].getObject(), channels[i])) << i;
    QTM7500USB qtm;
    QTM7500USB_setChannels(&qtm, theirs);
    EXPECT_TRUE(lastArrayArgumentIs(0, channels));
    EXPECT_TRUE(lastCallHas("setChannels([Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;)V"));
    SpectrometerChannelArray_Destroy(theirs);

    for (jobject o : sets) deleteGlobal(o);
    for (jobject o : channels) deleteGlobal(o);
}

TEST_F(SpectrometerMembers, AModelsMembersOnAnotherModelsObjectAnswerDefaultsAndCallNothing) {
    // Callers cast status and model objects into the class they expect; a cast into the wrong
    // model must not run that model's methods on the other's object.
    ZLT6000* zlt = ZLT6000_Create();
    KW8000* asKw = KW8000_Create();
    BaseJavaClass_castInto(nullptr, zlt, asKw);
    ASSERT_TRUE(sameObject(asKw->getObject(), zlt->getObject()));
    int calls = standinCallCount();
    JString name;
    KW8000_getName(asKw, &name);
    EXPECT_EQ(name.getASCII(), nullptr);
    EXPECT_EQ(KW8000_isVRDEnabled(asKw), 0);
    KW8000_enableVRD(asKw, 1);
    EXPECT_EQ(asKw->getVRDI2CBytes(1, 2).getLength(), 0);
    EXPECT_EQ(standinCallCount(), calls);

    // The members of the classes both models derive from still run on the object.
    USBSpectrometer_getName(asKw, &name);
    EXPECT_EQ(standinLastCall(), "com.brevant.kalvador.spectrometer.zlt6000.ZLT6000.getName()Ljava/lang/String;[]");
    ZLT6000_getName(zlt, &name);
    EXPECT_EQ(standinCallCount(), calls + 2);
    KW8000_Destroy(asKw);
    ZLT6000_Destroy(zlt);
}

TEST_F(SpectrometerMembers, TheFactoryCallsItsStaticMethodsWithoutAnObject) {
    SpectrometerFactory* factory = SpectrometerFactory_Create();
    ASSERT_EQ(factory->isWrappedObjectNull(), 1);
    std::vector<jobject> known = {newJavaObject("com/brevant/kalvador/spectrometer/zlt6000/ZLT6000", "()V", {}),
                                  newProxyDevice()};
    answer("getAllSpectrometers", newJavaArray("com/brevant/kalvador/spectrometer/Spectrometer", known));
    SpectrometerArray* all = SpectrometerArray_Create();
    SpectrometerFactory_getAllSpectrometers(factory, all);
    ASSERT_EQ(SpectrometerArray_getLength(all), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(sameObject(all->getObjects()[i].getObject(), known[i])) << i;
    // Each element is a Spectrometer whatever its Java class, and reaches that object's methods.
    SpectrumProducerBase_getNumberOfPixels(&all->getObjects()[0]);
    EXPECT_TRUE(lastCallHas("zlt6000.ZLT6000.getNumberOfPixels()I[]")) << standinLastCall();

    SpectrometerFactory_closeSpectrometer(factory, &all->getObjects()[1]);
    EXPECT_TRUE(lastArgumentIs(0, known[1]));
    EXPECT_TRUE(lastCallHas("com.brevant.kalvador.spectrometer.SpectrometerFactory.closeSpectrometer(")) << standinLastCall();

    // No spectrometer known: an empty array, whichever list.
    answer("getAllUnclaimedSpectrometers", newJavaArray("com/brevant/kalvador/spectrometer/Spectrometer", {}));
    SpectrometerFactory_getAllUnclaimedSpectrometers(factory, all);
    EXPECT_EQ(SpectrometerArray_getLength(all), 0);

    SpectrometerArray_Destroy(all);
    SpectrometerFactory_Destroy(factory);
    for (jobject o : known) deleteGlobal(o);
}

// ---- null and throwing Java methods ----

TEST_F(SpectrometerMembers, NullAndThrowingResultsGiveEmptyValues) {
    ZLT140 model;
    Coefficients coefficients;
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    SpectrometerChannel channel(device, coefficients, 0);
    CharArray none;
    bvx::testing::expectEmptyResults(
        {
            {"getIrradianceCalibrationFactors", [&] { return model.getIrradianceCalibrationFactors(0).getLength() == 0; }},
            {"getSPIBytes", [&] { return model.getSPIBytes(none, 1).getLength() == 0; }},
            {"toString", [&] { return model.toString().getLength() == 0; }},
            {"getChannels", [&] { return model.getChannels().getLength() == 0; }},
            {"getPlugIns", [&] { return model.getPlugIns().getLength() == 0; }},
            {"getStatus", [&] { return model.getStatus().isWrappedObjectNull() == 1; }},
            {"getAutonullingConfiguration", [&] { return model.getAutonullingConfiguration().isWrappedObjectNull() == 1; }},
            {"getEndpoint", [&] { return model.getEndpoint(2).isWrappedObjectNull() == 1; }},
            {"getCoefficients", [&] { return channel.getCoefficients().isWrappedObjectNull() == 1; }},
            {"readIntegrationTime", [&] { return model.readIntegrationTime() == 0; }},
            {"hasCollectionArea", [&] { return model.hasCollectionArea() == 0; }},
            {"getCollectionArea", [&] { return model.getCollectionArea() == 0.0; }},
        },
        [&] { model.getNumberOfPixels(); }, "ZLT140.getNumberOfPixels()I[]");

    // A flat function given a null result leaves the caller's wrapper unbound, releasing what it held.
    SpectrometerStatus* status = SpectrometerStatus_Create();
    ASSERT_EQ(status->isWrappedObjectNull(), 0);
    int before = liveReferences();
    bvx::testing::standinAnswerNull("getStatus", true);
    ZLT140_getStatus(&model, status);
    EXPECT_EQ(status->isWrappedObjectNull(), 1);
    EXPECT_EQ(liveReferences(), before - 1);
    SpectrometerStatus_Destroy(status);
}

// ---- object results bound to what Java returns ----

TEST_F(SpectrometerMembers, ObjectResultsAreBoundToTheJavaObjectsReturned) {
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    Configuration configuration(device);

    // The caller's bench gives up its own Java bench and takes the configuration's.
    jobject javaBench = newJavaObject("com/brevant/kalvador/spectrometer/Bench", "()V", {});
    standinAnswer("getBench", javaBench);
    Bench* bench = Bench_Create();
    int before = liveReferences();
    Configuration_getBench(&configuration, bench);
    EXPECT_TRUE(sameObject(bench->getObject(), javaBench));
    EXPECT_EQ(liveReferences(), before);  // one object released, one held
    // Twice the same bench: two native benches share it; destroying one leaves the other bound.
    {
        Bench again = configuration.getBench();
        EXPECT_TRUE(sameObject(again.getObject(), bench->getObject()));
    }
    EXPECT_EQ(bench->isWrappedObjectNull(), 0);
    Bench_setSlitSize(bench, nullptr);
    EXPECT_TRUE(lastCallHas("Bench.setSlitSize(Ljava/lang/String;)V[null]")) << standinLastCall();
    Bench_Destroy(bench);
    deleteGlobal(javaBench);

    // An autonulling configuration got, changed and set back is the very Java object the model gave.
    ZLT140 model;
    AutonullingConfiguration settings = model.getAutonullingConfiguration();
    ASSERT_EQ(settings.isWrappedObjectNull(), 0);
    settings.setEnabled(1);
    model.setAutonullingConfiguration(settings);
    EXPECT_TRUE(lastArgumentIs(0, settings.getObject()));

    // The flat getEndpoint rebinds a descriptor that held a Java object already, releasing that one.
    jobject javaEndpoint = newJavaObject("com/brevant/harrowel/USBEndpointDescriptor", "()V", {});
    standinAnswer("getEndpoint", javaEndpoint);
    USBEndpointDescriptor* endpoint = USBEndpointDescriptor_Create();
    before = liveReferences();
    ZLT140_getEndpoint(&model, 1, endpoint);
    EXPECT_TRUE(sameObject(endpoint->getObject(), javaEndpoint));
    EXPECT_EQ(liveReferences(), before);
    EXPECT_TRUE(lastCallHas("ZLT140.getEndpoint(I)Lcom/brevant/harrowel/USBEndpointDescriptor;[1]"));
    USBEndpointDescriptor_Destroy(endpoint);
    deleteGlobal(javaEndpoint);

    // The model's Java status object, whatever its class, behind a plain SpectrometerStatus.
    jobject javaStatus = newJavaObject("com/brevant/kalvador/spectrometer/SpectrometerStatus", "()V", {});
    standinAnswer("getStatus", javaStatus);
    GVN gvn;
    SpectrometerStatus* status = SpectrometerStatus_Create();
    GVN_getStatus(&gvn, status);
    EXPECT_TRUE(sameObject(status->getObject(), javaStatus));
    SpectrometerStatus_isFailed(status);
    EXPECT_TRUE(lastCallHas("SpectrometerStatus.isFailed()Z[]"));
    SpectrometerStatus_Destroy(status);
    deleteGlobal(javaStatus);
}

// ---- constants read from the Java classes ----

#define CONSTANT(object, field) BVX_JAVA_CONSTANT(object, field)

std::vector<JavaConstant> coefficientConstants(const Coefficients& c) {
    return {CONSTANT(c, WL_INTERCEPT), CONSTANT(c, WL_FIRST), CONSTANT(c, WL_SECOND), CONSTANT(c, WL_THIRD),
            CONSTANT(c, STRAY_LIGHT),  CONSTANT(c, NL_0),     CONSTANT(c, NL_1),      CONSTANT(c, NL_2),
            CONSTANT(c, NL_3),         CONSTANT(c, NL_4),     CONSTANT(c, NL_5),      CONSTANT(c, NL_6),
            CONSTANT(c, NL_7),         CONSTANT(c, NL_ORDER)};
}

TEST_F(SpectrometerMembers, ConstantsAreTheJavaClassesOwnReadByEveryObject) {
    Coefficients original;
    Coefficients* copy = Coefficients_Create_1(&original);
    expectJavaConstants(kCoefficients, coefficientConstants(original), false);
    expectJavaConstants(kCoefficients, coefficientConstants(*copy), false);
    // The copy shares the Java object: a change through one is seen through the other.
    Coefficients_setNlCoef3(copy, 0.5);
    EXPECT_EQ(original.getNlCoef3(), 0.5);
    Coefficients_Destroy(copy);
    EXPECT_EQ(original.getNlCoef3(), 0.5);

    // An unbound handler has its constants too.
    SpectrumHandler* handler = SpectrumHandler_Create_1(1, 2);
    ASSERT_EQ(handler->isWrappedObjectNull(), 1);
    expectJavaConstants("com/brevant/kalvador/spectrometer/SpectrumHandler",
                     {CONSTANT((*handler), PROCESS_ALL), CONSTANT((*handler), PROCESS_ONLY_LATEST),
                      CONSTANT((*handler), BOUNDED_QUEUE)},
                     false);
    SpectrumHandler_Destroy(handler);

    FPGARegisters r;
    FPGARegisters copied(r);
    for (const FPGARegisters* f : {&r, &copied}) {
        const FPGARegisters& o = *f;
        expectJavaConstants("com/brevant/kalvador/spectrometer/FPGARegisters",
                         {CONSTANT(o, FPGA_MASTER_CLOCK), CONSTANT(o, FPGA_FIRMWARE), CONSTANT(o, FPGA_CSTROBE_INT),
                          CONSTANT(o, FPGA_CSTROBE_CLOCK), CONSTANT(o, FPGA_INT_BASE_CLOCK), CONSTANT(o, FPGA_INT_CLOCK),
                          CONSTANT(o, FPGA_SHUTTER_CLOCK), CONSTANT(o, FPGA_HARDWARE_TRIG_DELAY),
                          CONSTANT(o, FPGA_HARDWARE_TRIG_MODE), CONSTANT(o, FPGA_INTERRUPT_COUNT),
                          CONSTANT(o, FPGA_SINGLE_STROBE_HIGH), CONSTANT(o, FPGA_SINGLE_STROBE_LOW),
                          CONSTANT(o, FPGA_STROBE_ENABLE), CONSTANT(o, FPGA_GPIO_MUX), CONSTANT(o, FPGA_GPIO_ENABLE),
                          CONSTANT(o, FPGA_GPIO_DATA_REG), CONSTANT(o, FPGA_ADC_TRIGGER_DELAY), CONSTANT(o, INPUT),
                          CONSTANT(o, OUTPUT)},
                         true);
    }

    QTM7500USB first(0), second;
    const char* qtm = "com/brevant/kalvador/spectrometer/qtm7500usb/QTM7500USB";
    expectJavaConstants(qtm, {CONSTANT(first, DW_INFO_SLOT), CONSTANT(second, DW_INFO_SLOT)}, true);
}

}  // namespace
