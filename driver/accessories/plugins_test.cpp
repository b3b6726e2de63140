// The plug-ins of a spectrometer, the RQ730 light source with its coefficient set, the spectral
// processor and the spectrum certificates: what crosses to Java and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTypesForTests.h"
#include "JavaConstantMarks.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"

namespace {

using bvx::testing::answer;
using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::lastArgumentIs;
using bvx::testing::boundTo;
using bvx::testing::jstring;
using bvx::testing::newJavaObject;
using bvx::testing::sameObject;
using bvx::testing::standinCallCount;
using bvx::testing::standinInstance;
using bvx::testing::standinLastCall;
using bvx::testing::text;
using bvx::testing::values;

// These prefixes are in the recorder's dotted spelling and end in a dot: a class name follows the
// first, a method name the second.
const std::string kPlugIn = "com.brevant.kalvador.plugin.";
const std::string kProcessor = "com.brevant.spectralprocessing.SpectralProcessor.";

struct PlugInTest : bvx::testing::RecorderTest {
    USBSpectrometer spectrometer = boundTo<USBSpectrometer>(bvx::testing::newProxyDevice());
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
};

// ---- plug-ins ----

TEST_F(PlugInTest, TheNamesOfAPlugInIdentifierNeedNoJavaObject) {
    SpectrometerPlugIn* unbound = SpectrometerPlugIn_Create();
    ASSERT_EQ(unbound->isWrappedObjectNull(), 1);
    JString name;
    SpectrometerPlugIn_getName(unbound, 7, &name);
    // The method with an index is static in Java, so the class is enough for the call. Its
    // namesake without an argument, tried further down, is an instance method.
    EXPECT_EQ(standinLastCall(), kPlugIn + "SpectrometerPlugIn.getName(I)Ljava/lang/String;[7]");
    EXPECT_EQ(text(name).rfind("answer ", 0), 0u);
    // With an argument this is the plug-in's Java method. The wrapper's own getClassName() takes
    // none.
    EXPECT_EQ(text(unbound->getClassName(7)).rfind("answer ", 0), 0u);
    EXPECT_EQ(standinLastCall(), kPlugIn + "SpectrometerPlugIn.getClassName(I)Ljava/lang/String;[7]");
    int calls = standinCallCount();
    SpectrometerPlugIn_getName_1(unbound, &name);  // the plug-in's own name needs its object: no call
    EXPECT_EQ(standinCallCount(), calls);
    SpectrometerPlugIn_Destroy(unbound);

    // A derived plug-in answers through the base's members and flat functions: the static method on
    // its own class, the instance method on its object.
    USB_WJQ wjq(spectrometer, usb);
    // The temporary on the right holds no Java object, which the static method doesn't need. Texts
    // are compared here, so the derived class must give the same answer as the base.
    EXPECT_EQ(text(wjq.getName(3)), text(SpectrometerPlugIn().getName(3)));
    SpectrometerPlugIn_getName_1(&wjq, &name);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ.getName()Ljava/lang/String;[]");
}

TEST_F(PlugInTest, ThePlugInsPassTheirSpectrometerAndInterfaceAndReturnTheirSpectrometer) {
    USB_WJQ_UV* lamp = USB_WJQ_UV_Create_1(&spectrometer, &usb);
    EXPECT_TRUE(lastArgumentIs(0, spectrometer.getObject()));
    EXPECT_TRUE(lastArgumentIs(1, usb.getObject()));
    // The answer is set by method name and stays in force, so it serves both the member call and
    // the flat call below.
    answer("getUSBSpectrometer", bvx::testing::newProxyDevice());
    USBSpectrometer on = lamp->getUSBSpectrometer();
    EXPECT_EQ(on.isWrappedObjectNull(), 0);
    EXPECT_TRUE(bvx::testing::isInstanceOf(on.getObject(), "standin/fixture/ProxyDevice"));
    USBSpectrometer* flat = USBSpectrometer_Create();
    SpectrometerPlugIn_getUSBSpectrometer(lamp, flat);
    EXPECT_EQ(flat->isWrappedObjectNull(), 0);
    USBSpectrometer_Destroy(flat);
    USB_WJQ_UV_Destroy(lamp);
}

TEST_F(PlugInTest, LampIntensitiesAreShortsAndLampSwitchesBooleans) {
    USB_WJQ_UV lamp(spectrometer, usb);
    // The S in the signature marks a Java short. The values cover a negative number and 32767, the
    // largest a short can hold.
    lamp.setVisLampIntensity(-1);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ_UV.setVisLampIntensity(S)V[-1]");
    USB_WJQ_UV_setUVLampIntensity(&lamp, 32767);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ_UV.setUVLampIntensity(S)V[32767]");
    // A Java boolean is either true or false, so any non-zero number has to become true: 2 is
    // recorded as [true], not as 2.
    lamp.setLampOn(2);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ_UV.setLampOn(Z)V[true]");
    USB_WJQ_UV_setVisLampOn(&lamp, 0);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ_UV.setVisLampOn(Z)V[false]");
    USB_WJQ_UV_setPOTValue(&lamp, 1, -7);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ_UV.setPOTValue(II)V[1, -7]");
    answerBoxed("isLampOn", true);
    EXPECT_EQ(lamp.isLampOn(), 1);
    answerBoxed("isLampOn", false);
    EXPECT_EQ(USB_WJQ_UV_isLampOn(&lamp), 0);
    // The cast selects the type of the boxed answer. The method returns a short, and a plain -2
    // would be an int.
    answerBoxed("getUVLampIntensity", static_cast<short>(-2));
    EXPECT_EQ(USB_WJQ_UV_getUVLampIntensity(&lamp), -2);

    // The answer holds both ends of the signed byte range and a zero in the middle, which must
    // count as an element and not as an end.
    answer("getPOTValues", bvx::testing::newJavaBytes({-128, 0, 127}));
    EXPECT_EQ(values(lamp.getPOTValues()), (std::vector<char>{-128, 0, 127}));
    answer("getPOTValues", bvx::testing::newJavaBytes({}));
    // The array has two old elements beforehand, so a length of 0 shows that an empty Java array
    // replaces the content instead of leaving it.
    CharArray held = arrayOf<CharArray>({1, 2});
    USB_WJQ_UV_getPOTValues(&lamp, &held);
    EXPECT_EQ(held.getLength(), 0);
}

TEST_F(PlugInTest, GUIFeaturesHoldOneProviderPerJavaElementInOrder) {
    USB_WJQ wjq(spectrometer, usb);
    jobject first = standinInstance("com/brevant/kalvador/interfaces/GUIProvider");
    jobject second = standinInstance("com/brevant/kalvador/interfaces/GUIProvider");
    // The first provider stands in the array twice. Three elements must come back for two objects,
    // so duplicates are neither merged nor dropped.
    answer("getGUIFeatures", bvx::testing::newJavaArray("com/brevant/kalvador/interfaces/GUIProvider", {first, second, first}));
    GUIProviderArray features = wjq.getGUIFeatures();
    ASSERT_EQ(features.getLength(), 3);
    EXPECT_TRUE(sameObject(features.getObjects()[0].getObject(), first));
    EXPECT_TRUE(sameObject(features.getObjects()[1].getObject(), second));
    EXPECT_TRUE(sameObject(features.getObjects()[2].getObject(), first));
    GUIProviderArray flat;
    USB_RQ730 light(spectrometer, usb);
    // The answer set for getGUIFeatures is tied to the name and not to a class, so the light
    // source gets the same array of three.
    USB_RQ730_getGUIFeatures(&light, &flat);
    EXPECT_EQ(flat.getLength(), 3);
    // The references are released at the end because the comparisons above still use them.
    bvx::testing::deleteGlobal(first);
    bvx::testing::deleteGlobal(second);
}

TEST_F(PlugInTest, AnotherPlugInsMembersOnAWjqAnswerDefaultsAndCallNothing) {
    USB_WJQ wjq(spectrometer, usb);
    USB_RQ730 asLight;  // makes no Java object
    // castInto is called here without asking canCastInto first. The target adopts the object even
    // though the Java classes are siblings, which gives a light source wrapper around a WJQ.
    BaseJavaClass_castInto(nullptr, &wjq, &asLight);
    ASSERT_TRUE(sameObject(asLight.getObject(), wjq.getObject()));
    int calls = standinCallCount();
    // The calls from here to the count check name methods that a WJQ lacks. They must leave no
    // trace in the log and hand back defaults: nothing for the void call, a null text and an empty
    // array.
    asLight.setLEDMode(1);
    JString info;
    USB_RQ730_getRQ730Info(&asLight, 2, &info);
    EXPECT_EQ(info.getASCII(), nullptr);
    EXPECT_EQ(asLight.getO2ProbeCalibrationCoefficients().getLength(), 0);
    EXPECT_EQ(standinCallCount(), calls);

    // The plug-in base's members still reach the WJQ.
    JString name;
    // getName() is declared by the plug-in base, so it exists on the WJQ too and the call goes
    // through, recorded under the object's real class.
    SpectrometerPlugIn_getName_1(&asLight, &name);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ.getName()Ljava/lang/String;[]");
}

TEST_F(PlugInTest, AnElementOfAPlugInArrayCastsIntoItsOwnClassOnly) {
    USB_WJQ_UV lamp(spectrometer, usb);
    // Copying into the base wrapper loses the C++ type but keeps the Java object, and with it the
    // knowledge of what the plug-in really is.
    SpectrometerPlugIn element(lamp);  // as a plug-in array holds it: a plug-in wrapper of a UV lamp
    SpectrometerPlugInArray plugIns(&element, 1);
    SpectrometerPlugIn held = plugIns.getElementAt(0);
    USB_WJQ_UV asLamp;
    USB_WJQ asWjq;
    // The decision rests on the class of the Java object, since the source wrapper has the same
    // C++ type in both questions. The targets are empty and serve to name the class asked about.
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, &held, &asLamp), 1);
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, &held, &asWjq), 0);
    BaseJavaClass_castInto(nullptr, &held, &asLamp);
    EXPECT_TRUE(sameObject(asLamp.getObject(), lamp.getObject()));
    asLamp.setPowerUpPOTValues();
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_WJQ_UV.setPowerUpPOTValues()V[]");
}

// ---- the RQ730 light source ----

using Getter = double (RQ730Coefficients::*)();
using Setter = void (RQ730Coefficients::*)(double);
// The slot is a pointer to a member and not a number, because the numbers are known only once a
// coefficient object has been constructed.
struct Slot {
    const char* name;
    Getter get;
    Setter set;
    int RQ730Coefficients::*slot;
};
// The accessor part and the constant are given separately because their spelling differs in case,
// as in IO_No and O2_PROBE_IO_NO.
#define BVX_O2(V, CONSTANT) {#V, &RQ730Coefficients::geto2_##V, &RQ730Coefficients::seto2_##V, &RQ730Coefficients::CONSTANT}
// The order of the rows matters: the test writes by row and checks by slot number, so row i must
// describe slot i. Temperature 1 therefore comes before temperature 0, in rows 0 and 1, and the
// probe values fill rows 2 to 17.
const Slot kSlots[] = {
    {"temperature 1", &RQ730Coefficients::getTemperatureCalibrationConstant1,
     &RQ730Coefficients::setTemperatureCalibrationConstant1, &RQ730Coefficients::TEMP_CAL_COEF_1},
    {"temperature 0", &RQ730Coefficients::getTemperatureCalibrationConstant0,
     &RQ730Coefficients::setTemperatureCalibrationConstant0, &RQ730Coefficients::TEMP_CAL_COEF_0},
    BVX_O2(IO_No, O2_PROBE_IO_NO), BVX_O2(IO_0, O2_PROBE_IO_0), BVX_O2(IO_1, O2_PROBE_IO_1), BVX_O2(IO_2, O2_PROBE_IO_2),
    BVX_O2(K_No, O2_PROBE_K_NO),   BVX_O2(K_0, O2_PROBE_K_0),   BVX_O2(K_1, O2_PROBE_K_1),   BVX_O2(K_2, O2_PROBE_K_2),
    BVX_O2(K1_No, O2_PROBE_K1_NO), BVX_O2(K1_0, O2_PROBE_K1_0), BVX_O2(K1_1, O2_PROBE_K1_1), BVX_O2(K1_2, O2_PROBE_K1_2),
    BVX_O2(K2_No, O2_PROBE_K2_NO), BVX_O2(K2_0, O2_PROBE_K2_0), BVX_O2(K2_1, O2_PROBE_K2_1), BVX_O2(K2_2, O2_PROBE_K2_2),
};
#undef BVX_O2

TEST_F(PlugInTest, EachCoefficientAccessorReachesTheSlotOfItsPairedConstant) {
    RQ730Coefficients* made = RQ730Coefficients_Create();
    ASSERT_EQ(made->isWrappedObjectNull(), 0);
    RQ730Coefficients* shared = RQ730Coefficients_Create_1(made);  // the same Java object
    ASSERT_TRUE(sameObject(shared->getObject(), made->getObject()));
    ASSERT_EQ(shared->NUM_SLOTS, 18);  // the two temperature constants and the sixteen oxygen-probe values
    // Every slot gets its own value, so two accessors that reach the same slot or swap slots are
    // noticed. Row 3, the setter for IO_0, writes 103.
    for (int i = 0; i < 18; ++i) (made->*kSlots[i].set)(100.0 + i);
    // The array is fetched after all the setters have run, since it is compared with the values
    // they wrote.
    DoubleArray probe = shared->getO2ProbeCalibrationCoefficients();  // the sixteen slots from O2_PROBE_IO_NO on
    ASSERT_EQ(probe.getLength(), 16);
    for (const Slot& s : kSlots) {
        // The slot number is read from the shared wrapper, while the values were written through
        // the other one. For IO_0 it is 3, so the getter must return 103.
        const int slot = shared->*s.slot;
        EXPECT_EQ((shared->*s.get)(), 100.0 + slot) << s.name;  // set through one, read through the other
        // The two temperature slots lie below the first probe slot and are not part of the array.
        // For the others the index starts again at zero: slot 3 is probe[1] and slot 17 is
        // probe[15].
        if (slot >= shared->O2_PROBE_IO_NO) {
            EXPECT_EQ(probe.getDoubleValues()[slot - shared->O2_PROBE_IO_NO], 100.0 + slot) << s.name;
        }
    }
    // The first wrapper goes away while the second is still in use. The calls after it show that
    // the Java object lives on through the remaining wrapper.
    RQ730Coefficients_Destroy(made);
    RQ730Coefficients_seto2_K2_2(shared, -1.5);
    EXPECT_EQ(RQ730Coefficients_geto2_K2_2(shared), -1.5);

    DoubleArray none;
    RQ730Coefficients_setO2ProbeCalibrationCoefficients(shared, &none);
    EXPECT_EQ(standinLastCall(), kPlugIn + "RQ730Coefficients.setO2ProbeCalibrationCoefficients([D)V[[]]");
    RQ730Coefficients_Destroy(shared);
}

// The values are members of the wrapper passed in, so the callers below build the list while that
// wrapper still exists.
std::vector<bvx::testing::JavaConstant> slotConstantsOf(const RQ730Coefficients& c) {
#define BVX_SLOT(NAME) BVX_JAVA_CONSTANT(c, NAME)
    return {BVX_SLOT(TEMP_CAL_COEF_1), BVX_SLOT(TEMP_CAL_COEF_0), BVX_SLOT(O2_PROBE_IO_NO), BVX_SLOT(O2_PROBE_IO_0),
            BVX_SLOT(O2_PROBE_IO_1),   BVX_SLOT(O2_PROBE_IO_2),   BVX_SLOT(O2_PROBE_K_NO),  BVX_SLOT(O2_PROBE_K_0),
            BVX_SLOT(O2_PROBE_K_1),    BVX_SLOT(O2_PROBE_K_2),    BVX_SLOT(O2_PROBE_K1_NO), BVX_SLOT(O2_PROBE_K1_0),
            BVX_SLOT(O2_PROBE_K1_1),   BVX_SLOT(O2_PROBE_K1_2),   BVX_SLOT(O2_PROBE_K2_NO), BVX_SLOT(O2_PROBE_K2_0),
            BVX_SLOT(O2_PROBE_K2_1),   BVX_SLOT(O2_PROBE_K2_2),   BVX_SLOT(NUM_SLOTS)};
#undef BVX_SLOT
}

// The slot numbers are the Java library's, none given here: the default and the copy constructor
// read each of the nineteen constants from the field of its name.
TEST_F(PlugInTest, TheSlotNumbersAreReadFromTheirFieldsAtEveryConstruction) {
    const std::string cls = "com/brevant/kalvador/plugin/RQ730Coefficients";
    RQ730Coefficients original;
    bvx::testing::expectConstantsReadFromTheirFields(cls.c_str(), 'I', [] {
        // The object is constructed inside the lambda so that its constants are read while the
        // check is running, and not beforehand.
        RQ730Coefficients made;
        return slotConstantsOf(made);
    });
    bvx::testing::expectConstantsReadFromTheirFields(cls.c_str(), 'I', [&] {
        // The source was constructed before the check began. A copy that took over its numbers
        // would not have read the fields, and that is what this check tells apart.
        RQ730Coefficients copy(original);
        return slotConstantsOf(copy);
    });
}

TEST_F(PlugInTest, TheLightSourcePassesSlotsAndCoefficientsAndAdoptsTheCoefficientsItReturns) {
    USB_RQ730 light(spectrometer, usb);
    JString info = jstring("Lamp 2");
    USB_RQ730_setRQ730Info(&light, -5, &info);  // any slot number passes unchecked
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_RQ730.setRQ730Info(ILjava/lang/String;)V[-5, Lamp 2]");
    // The result is dropped because the argument is the point: 1 << 30 is 1073741824, a large slot
    // number that must cross unchanged.
    light.getRQ730Info(1 << 30);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_RQ730.getRQ730Info(I)Ljava/lang/String;[1073741824]");
    // The mode is a boolean in Java, so 2 arrives as true.
    light.setLEDMode(2);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_RQ730.setLEDMode(Z)V[true]");

    RQ730Coefficients coefficients;
    coefficients.setTemperatureCalibrationConstant0(0.125);
    USB_RQ730_setAllRQ730Info(&light, &coefficients);
    // The coefficients' own Java object is passed and no copy of it, so Java code sees values set
    // earlier through the wrapper.
    EXPECT_TRUE(lastArgumentIs(0, coefficients.getObject()));
    answer("getAllRQ730Info", newJavaObject("com/brevant/kalvador/plugin/RQ730Coefficients", "()V", {}));
    {
        // The result wrapper starts with a Java object of its own, which it must give up for the
        // answer. The comparisons below check that it now holds the same object as a second call
        // returns, and not the one passed in above.
        RQ730Coefficients* out = RQ730Coefficients_Create();
        USB_RQ730_getAllRQ730Info(&light, out);  // the caller's object adopts the Java answer
        RQ730Coefficients again = light.getAllRQ730Info();
        EXPECT_TRUE(sameObject(out->getObject(), again.getObject()));
        EXPECT_FALSE(sameObject(out->getObject(), coefficients.getObject()));
        EXPECT_EQ(out->NUM_SLOTS, 18);
        RQ730Coefficients_Destroy(out);
    }

    bvx::testing::standinAnswerThrowing("getRQ730Coefficients", true);
    EXPECT_EQ(light.getRQ730Coefficients().isWrappedObjectNull(), 1);  // its own Java object released
    DoubleArray weights = arrayOf<DoubleArray>({0.5, -0.25});
    // This call comes after the exception on purpose: it can reach Java as usual only if nothing
    // of the exception is left pending.
    light.setO2ProbeCalibrationCoefficients(weights);
    EXPECT_EQ(standinLastCall(), kPlugIn + "USB_RQ730.setO2ProbeCalibrationCoefficients([D)V[[0.5, -0.25]]");
}

// ---- the spectral processor ----

TEST_F(PlugInTest, TheProcessorIsMadeForAChannelAndConvertsItsBooleans) {
    SpectrometerChannel channel = boundTo<SpectrometerChannel>(
        newJavaObject("com/brevant/kalvador/spectrometer/SpectrometerChannel", "()V", {}));
    SpectralProcessor* processor = SpectralProcessor_Create_1(&channel, 2);
    EXPECT_TRUE(lastArgumentIs(0, channel.getObject()));
    EXPECT_NE(standinLastCall().find("SpectralProcessor.<init>(Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;Z)V"),
              std::string::npos);
    // The text ", true]" is seven characters long. It shows the 2 given as second argument
    // arriving as a boolean.
    EXPECT_EQ(standinLastCall().substr(standinLastCall().size() - 7), ", true]");
    EXPECT_TRUE(sameObject(processor->getSpectrometerChannel().getObject(), channel.getObject()));

    processor->setParameters(5, 1, 0, 2, 3, 100, 0, 7, 1, static_cast<unsigned char>(-1));
    EXPECT_EQ(standinLastCall(), kProcessor + "setParameters(IZZZIIZIIZ)V[5, true, false, true, 3, 100, false, 7, 1, true]");
    // The flat name with the suffix takes two flags and the one without it takes a single flag.
    // The recorded (ZZ) and (Z) tell them apart.
    SpectralProcessor_setCorrectForElectricalDark_1(processor, 1, 0);
    EXPECT_EQ(standinLastCall(), kProcessor + "setCorrectForElectricalDark(ZZ)V[true, false]");
    SpectralProcessor_setCorrectForElectricalDark(processor, 1);
    EXPECT_EQ(standinLastCall(), kProcessor + "setCorrectForElectricalDark(Z)V[true]");
    EXPECT_EQ(SpectralProcessor_isCorrectForElectricalDark(processor), 1);
    // The 7 passes through a Java boolean, so reading it back gives 1.
    processor->setStrobeEnable(7);
    EXPECT_EQ(processor->getStrobeEnable(), 1);
    SpectralProcessor_setAutoToggleStrobeLampEnable(processor, 0);
    EXPECT_EQ(SpectralProcessor_getAutoToggleStrobeLampEnable(processor), 0);
    // The result is the timeout that was set before: 0 at the first call, then 250 when 500 is
    // set.
    EXPECT_EQ(SpectralProcessor_setTimeout(processor, 250), 0);
    EXPECT_EQ(processor->setTimeout(500), 250);  // the Java int result

    // These weights are exact in binary, so the values read back can be compared for equality.
    DoubleArray weights = arrayOf<DoubleArray>({0.25, 0.5, 0.25});
    SpectralProcessor_setSmoothingWindowWeights(processor, &weights);
    EXPECT_EQ(values(processor->getSmoothingWindowWeights()), (std::vector<double>{0.25, 0.5, 0.25}));
    DoubleArray none;
    processor->setSmoothingWindowWeights(none);
    EXPECT_EQ(standinLastCall(), kProcessor + "setSmoothingWindowWeights([D)V[[]]");

    // The count is taken before the wrapper is destroyed, so that a finalize or any other Java
    // call made on the way out would be noticed.
    int calls = standinCallCount();
    SpectralProcessor_Destroy(processor);  // lets go of the Java processor and calls nothing
    EXPECT_EQ(standinCallCount(), calls);
}

TEST_F(PlugInTest, TheProcessorPassesItsSpectraAndSourceAndReturnsNewWrappers) {
    SpectralProcessor processor = boundTo<SpectralProcessor>(standinInstance("com/brevant/spectralprocessing/SpectralProcessor"));
    // The two empty jvalues stand for the int parameters of the constructor and are both zero.
    Spectrum spectrum = boundTo<Spectrum>(newJavaObject("com/brevant/kalvador/spectra/Spectrum", "(II)V", {jvalue{}, jvalue{}}));
    Spectrum processed = processor.getSpectrum(spectrum);
    EXPECT_TRUE(sameObject(processed.getObject(), spectrum.getObject()));  // the stand-in processes in place
    Spectrum raw;
    // The flat form fills a wrapper supplied by the caller. It starts empty and must come back
    // holding the same Java spectrum that was passed in.
    SpectralProcessor_getSpectrumRaw(&processor, &spectrum, &raw);
    EXPECT_TRUE(sameObject(raw.getObject(), spectrum.getObject()));
    processor.boxcarAverage(spectrum);
    EXPECT_TRUE(lastArgumentIs(0, spectrum.getObject()));
    SpectralProcessor_correctForStrayLightRaw(&processor, &spectrum);
    EXPECT_TRUE(lastArgumentIs(0, spectrum.getObject()));

    KalvSpectrum dark = boundTo<KalvSpectrum>(
        newJavaObject("com/brevant/kalvador/spectra/KalvSpectrum", "(Lcom/brevant/kalvador/spectra/SpectrometerChannelInfo;)V", {jvalue{}}));
    SpectralProcessor_setDarkSpectrum(&processor, &dark);
    KalvSpectrum held;
    SpectralProcessor_getKalvSpectrum(&processor, &held);
    // The getter without a result object is not used here; the caller's wrapper must adopt the
    // dark spectrum stored just before.
    EXPECT_TRUE(sameObject(held.getObject(), dark.getObject()));

    SpectrometerChannel source;
    processor.attachSource(source);  // an unbound handler passes a Java null
    EXPECT_EQ(standinLastCall(), kProcessor + "attachSource(Lcom/brevant/kalvador/spectrometer/SpectrumHandler;)V[null]");
    // This is an ordinary forwarded call and shows up in the log, in contrast to destroying the
    // wrapper.
    SpectralProcessor_finalize(&processor);
    EXPECT_EQ(standinLastCall(), kProcessor + "finalize()V[]");
}

// ---- certificates ----

TEST_F(PlugInTest, CertificatesHoldAJavaObjectOnlyByTheBooleanConstructorOrByAdoption) {
    // The flag is converted like the other booleans: 0 becomes false and 9 becomes true. Either
    // way a Java certificate is constructed, which the form without arguments does not do.
    NodeGraphCertificate* no = NodeGraphCertificate_Create_1(0);
    EXPECT_EQ(standinLastCall(), "com.brevant.spectralprocessing.NodeGraphCertificate.<init>(Z)V[false]");
    NodeGraphCertificate* yes = NodeGraphCertificate_Create_1(9);
    EXPECT_EQ(standinLastCall(), "com.brevant.spectralprocessing.NodeGraphCertificate.<init>(Z)V[true]");
    NodeGraphCertificate* unbound = NodeGraphCertificate_Create();
    EXPECT_EQ(unbound->isWrappedObjectNull(), 1);
    NodeGraphCertificate_Destroy(unbound);
    NodeGraphCertificate_Destroy(no);
    NodeGraphCertificate_Destroy(yes);

    SpectrumCertificate* empty = SpectrumCertificate_Create();
    EXPECT_EQ(empty->isWrappedObjectNull(), 1);
    SpectrumCertificate held = boundTo<SpectrumCertificate>(standinInstance("com/brevant/spectralprocessing/SpectrumCertificate"));
    // The copy shares the Java certificate with its source, and both wrappers hold it
    // independently.
    SpectrumCertificate* second = SpectrumCertificate_Create_2(&held);
    EXPECT_TRUE(sameObject(second->getObject(), held.getObject()));
    // A null source gives no wrapper at all, so there is nothing to destroy afterwards.
    EXPECT_EQ(SpectrumCertificate_Create_2(nullptr), nullptr);

    answer("getTimestamp", newJavaObject("com/brevant/highrestiming/HighResTimeStamp", "()V", {}));
    HighResTimeStamp stamp = second->getTimestamp();
    HighResTimeStamp* flat = HighResTimeStamp_Create();
    // The answer stays set, so the flat call must make its result adopt the same time stamp that
    // the member call returned.
    SpectrumCertificate_getTimestamp(second, flat);
    EXPECT_TRUE(sameObject(flat->getObject(), stamp.getObject()));
    HighResTimeStamp_Destroy(flat);
    // The wrapper without an object answers with the default for a number, 0, instead of failing.
    EXPECT_EQ(SpectrumCertificate_getSourceID(empty), 0);  // no object: no call
    SpectrumCertificate_Destroy(second);
    SpectrumCertificate_Destroy(empty);
}

}  // namespace
