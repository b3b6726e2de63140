// The device-feature classes as a whole: every class finds its Java class and members, mirrors the
// Java hierarchy, and makes (or does not make) its Java object as its kind says, leaving the thread
// attached or detached accordingly; copies and assignments share one Java object.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "ClassFacts.h"
#include "FeatureClasses.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "DriverTypesForTests.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::Attachment;
using bvx::testing::Bound;
using bvx::testing::boundTo;
using bvx::testing::ClassFacts;
using bvx::testing::Construction;
using bvx::testing::factsOf;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::standinInstance;
using bvx::testing::Unbound;

// ---- identifiers, hierarchy and default construction ----

// The classes whose default constructor makes a Java object of the class; every other one makes
// none.
const std::set<std::string> kDefaultMakesObject = {
    "USBImpl", "WavelengthCalibrationTableModel", "AutonullingConfiguration",
    "KMT", "QTM7500USB", "ZLT6000", "SpectrometerStatus", "RQ730Coefficients"};

// Checked while compiling, so a wrong base in a list stops the build instead of failing a test.
// The list gives the class first and the trait wants the base first: X(KMT, BaseJavaClass) becomes
// static_assert(std::is_base_of_v<BaseJavaClass, KMT>, "KMT derives from BaseJavaClass"). An
// indirect base passes as well, so this does not prove that B is the immediate one. The semicolon
// belongs to the macro because the lists put nothing between their entries.
#define BVX_DERIVES(C, B) static_assert(std::is_base_of_v<B, C>, #C " derives from " #B);
BVX_CLASSES_OF_DRIVER_FEATURES(BVX_DERIVES)
BVX_FEATURE_NEIGHBOUR_CLASSES(BVX_DERIVES)
#undef BVX_DERIVES

TEST(FeatureClasses, EveryClassResolvesExtendsItsJavaBaseAndMakesItsObjectAsItsKindSays) {
    // Taken before the first wrapper exists, so that the count at the end shows whether gathering
    // and checking the facts gave back each Java reference it took.
    int baseline = liveReferences();
// The trailing comma makes each entry one element of the braced list below. It also joins the two
// class lists, which stand side by side there without a separator, and C++ allows the comma left
// over at the end.
#define BVX_FACTS(C, B) factsOf<C, B>(#C),
    const std::vector<ClassFacts> classes = {BVX_CLASSES_OF_DRIVER_FEATURES(BVX_FACTS) BVX_FEATURE_NEIGHBOUR_CLASSES(BVX_FACTS)};
#undef BVX_FACTS
    // The names in kDefaultMakesObject have to be spelled as the class is in the lists, since #C
    // turns that spelling into the name. When a default constructor starts or stops making a Java
    // object, the set has to change with it.
    bvx::testing::expectFactsOfEach(classes, kDefaultMakesObject);
    // The facts are still in scope here, so they must not keep a Java reference of their own, or
    // the count would stay above the baseline.
    EXPECT_EQ(liveReferences(), baseline);
}

// What an argument constructor is given: bound stand-ins of every kind of argument.
struct Arguments {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    ZLT6000 zlt;
    QTM7500USB board;
    KMT kmt;
    USBEndpointDescriptor endpoint;
    MorvatexNetwork morvatex =
        boundTo<MorvatexNetwork>(standinInstance("com/brevant/kalvador/spectrometer/morvatex/MorvatexNetwork"));
    RQ730_Functions lightSource =
        boundTo<RQ730_Functions>(standinInstance("com/brevant/kalvador/features/rq730functions/RQ730_Functions"));
    SpectrometerPlugIn plugIn = boundTo<SpectrometerPlugIn>(standinInstance("com/brevant/kalvador/plugin/SpectrometerPlugIn"));
    UV_VIS_LightSourceQIVCompatible qiv = boundTo<UV_VIS_LightSourceQIVCompatible>(
        standinInstance("com/brevant/kalvador/interfaces/UV_VIS_LightSourceQIVCompatible"));
    ExternalTriggerModeArray modes;
    KMTTriggerModeArray kmtModes;
};

// Every constructor with arguments, through its flat function. Those of the abstract bases make no
// Java object and detach the thread; every other one makes its object and leaves the thread
// attached.
std::vector<Construction> argumentConstructors(Arguments& a) {
    // The names are matched to the fields of Arguments by position, and a different number of them
    // does not compile, so a new field needs a name at the same place here. The lambdas below run
    // after this function has returned. They refer to the caller's Arguments through these names,
    // so that object must outlive the returned list.
    auto& [usb, zlt, board, kmt, endpoint, morvatex, lightSource, plugIn, qiv, modes, kmtModes] = a;
    // An entry holds the label shown on failure, the call, and whether a Java object is expected.
    // The last value also decides the expected thread state: AnalogOutImpl_Create_1 is Unbound and
    // must detach the thread, while AnalogOutImpl_PSOC_Create_1, given the same argument, is Bound
    // and must leave it attached. The numbers passed, such as 3 and 2.5, only fill the parameters;
    // no check here looks at them.
    return {
        {"AdvancedIntegrationClockImpl_Create_1", [&] { return AdvancedIntegrationClockImpl_Create_1(&usb); }, Bound},
        {"AdvancedVersionImpl_Create_1", [&] { return AdvancedVersionImpl_Create_1(&usb); }, Bound},
        {"AdvancedVersionImpl_LTF_Create_1", [&] { return AdvancedVersionImpl_LTF_Create_1(&usb); }, Bound},
        {"AnalogInImpl_Create_1", [&] { return AnalogInImpl_Create_1(&usb); }, Bound},
        {"AnalogOutImpl_Create_1", [&] { return AnalogOutImpl_Create_1(&usb); }, Unbound},
        {"AnalogOutImpl_QTM7500_Create_1", [&] { return AnalogOutImpl_QTM7500_Create_1(&usb, 3, 3); }, Bound},
        {"AnalogOutImpl_PSOC_Create_1", [&] { return AnalogOutImpl_PSOC_Create_1(&usb); }, Bound},
        {"AutonullingConfiguration_Create_1", [&] { return AutonullingConfiguration_Create_1(3, 3, 3, 2.5); }, Bound},
        {"AutonullingImpl_Create_1", [&] { return AutonullingImpl_Create_1(&usb); }, Bound},
        {"AutonullingImpl_Qiv_Create_1", [&] { return AutonullingImpl_Qiv_Create_1(&usb, 3); }, Bound},
        {"BoardTemperatureImpl_Create_1", [&] { return BoardTemperatureImpl_Create_1(&usb); }, Bound},
        {"BoardTemperatureImpl_JX38000_Create_1", [&] { return BoardTemperatureImpl_JX38000_Create_1(&usb); }, Bound},
        {"BoardTemperatureImpl_KMT_Create_1", [&] { return BoardTemperatureImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"ContinuousStrobeImpl_Create_1", [&] { return ContinuousStrobeImpl_Create_1(&usb); }, Unbound},
        {"ContinuousStrobeImpl_QTM7500_Create_1", [&] { return ContinuousStrobeImpl_QTM7500_Create_1(&usb); }, Bound},
        {"ContinuousStrobeImpl_FPGA_Create_1", [&] { return ContinuousStrobeImpl_FPGA_Create_1(&usb); }, Bound},
        {"ContinuousStrobeImpl_KMT_Create_1", [&] { return ContinuousStrobeImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"CurrentOutImpl_RQ730_Create_1", [&] { return CurrentOutImpl_RQ730_Create_1(&usb, &endpoint); }, Bound},
        {"DetectorTemperatureImpl_Create_1", [&] { return DetectorTemperatureImpl_Create_1(&usb); }, Unbound},
        {"DetectorTemperatureImpl_KMT_Create_1", [&] { return DetectorTemperatureImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"DeepWellErrorProviderImpl_Create_1", [&] { return DeepWellErrorProviderImpl_Create_1(&usb, &zlt); }, Bound},
        {"GatingErrorProviderImpl_Create_1", [&] { return GatingErrorProviderImpl_Create_1(&usb, &zlt); }, Bound},
        {"ExposureImageImpl_Create_1", [&] { return ExposureImageImpl_Create_1(&zlt); }, Bound},
        {"ExternalTemperatureImpl_RQ730_Create_1", [&] { return ExternalTemperatureImpl_RQ730_Create_1(&usb, &lightSource); }, Unbound},
        {"ExternalTemperatureImpl_RQ730_6000_Create_1", [&] { return ExternalTemperatureImpl_RQ730_6000_Create_1(&usb, &lightSource); }, Bound},
        {"ExternalTemperatureImpl_RQ730_8000_Create_1", [&] { return ExternalTemperatureImpl_RQ730_8000_Create_1(&usb, &lightSource); }, Bound},
        {"ExternalTriggerDelayImpl_Create_1", [&] { return ExternalTriggerDelayImpl_Create_1(&usb); }, Bound},
        {"ExternalTriggerDelayImpl_KW6kp_Create_1", [&] { return ExternalTriggerDelayImpl_KW6kp_Create_1(&usb); }, Bound},
        {"ExternalTriggerDelayImpl_KMT_Create_1", [&] { return ExternalTriggerDelayImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"USBFeature_Create_1", [&] { return USBFeature_Create_1(&usb); }, Unbound},
        {"FPGAImpl_Create_1", [&] { return FPGAImpl_Create_1(&usb); }, Unbound},
        {"FlGatedImpl_Create_1", [&] { return FlGatedImpl_Create_1(&usb, &zlt); }, Bound},
        {"GPIOImpl_Create_1", [&] { return GPIOImpl_Create_1(&usb, 3); }, Bound},
        {"GPIOImpl_KMT_Create_1", [&] { return GPIOImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"GainImpl_Create_1", [&] { return GainImpl_Create_1(&usb, &morvatex); }, Bound},
        {"HardwareTriggerImpl_Create_1", [&] { return HardwareTriggerImpl_Create_1(&usb, &modes); }, Unbound},
        {"HardwareTriggerImplFPGA_Create_1", [&] { return HardwareTriggerImplFPGA_Create_1(&usb, &modes); }, Bound},
        {"HardwareTriggerImplNonFPGA_Create_1", [&] { return HardwareTriggerImplNonFPGA_Create_1(&usb, &modes); }, Bound},
        {"HardwareTriggerImpl_KMT_Create_1", [&] { return HardwareTriggerImpl_KMT_Create_1(&kmt, &usb, &kmtModes); }, Bound},
        {"HighGainModeImpl_Create_1", [&] { return HighGainModeImpl_Create_1(&usb, &zlt); }, Bound},
        {"HighGainModeImpl_LTFRowan_Create_1", [&] { return HighGainModeImpl_LTFRowan_Create_1(&usb, &zlt); }, Bound},
        {"I2CBusImpl_Create_1", [&] { return I2CBusImpl_Create_1(&usb); }, Unbound},
        {"I2CBusImplFPGA_Create_1", [&] { return I2CBusImplFPGA_Create_1(&usb); }, Bound},
        {"I2CBusImplNonFPGA_Create_1", [&] { return I2CBusImplNonFPGA_Create_1(&usb); }, Bound},
        {"I2CBusImpl_VRD_Create_1", [&] { return I2CBusImpl_VRD_Create_1(&usb, &zlt); }, Bound},
        {"IrradianceCalibrationFactorImpl_Create_1", [&] { return IrradianceCalibrationFactorImpl_Create_1(&usb); }, Unbound},
        {"IrradianceCalibrationFactorImplFPGA_Create_1", [&] { return IrradianceCalibrationFactorImplFPGA_Create_1(&usb); }, Bound},
        {"IrradianceCalibrationFactorImplNonFPGA_Create_1", [&] { return IrradianceCalibrationFactorImplNonFPGA_Create_1(&usb); }, Bound},
        {"IrradianceCalibrationFactorImpl_KMT_Create_1", [&] { return IrradianceCalibrationFactorImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"MasterClockDivisorImpl_Create_1", [&] { return MasterClockDivisorImpl_Create_1(&usb); }, Bound},
        {"MasterClockRateImpl_Create_1", [&] { return MasterClockRateImpl_Create_1(&usb); }, Unbound},
        {"MasterClockRateImpl_6000_Create_1", [&] { return MasterClockRateImpl_6000_Create_1(&usb); }, Bound},
        {"MasterClockRateImpl_ADC_Create_1", [&] { return MasterClockRateImpl_ADC_Create_1(&usb); }, Bound},
        {"MultiChannelImpl_Create_1", [&] { return MultiChannelImpl_Create_1(&usb, &board, 3); }, Bound},
        {"NetworkSourceImpl_Create_1", [&] { return NetworkSourceImpl_Create_1(&usb, &morvatex); }, Bound},
        {"NonlinearityCorrectionImpl_Create_1", [&] { return NonlinearityCorrectionImpl_Create_1(&usb, &zlt); }, Bound},
        {"PlugInProviderImpl_Create_1", [&] { return PlugInProviderImpl_Create_1(&usb, &zlt); }, Unbound},
        {"PlugInProviderImplFPGA_Create_1", [&] { return PlugInProviderImplFPGA_Create_1(&usb, &zlt); }, Bound},
        {"PlugInProviderImplNonFPGA_Create_1", [&] { return PlugInProviderImplNonFPGA_Create_1(&usb, &zlt); }, Bound},
        {"RQ730_FunctionsImpl_Create_1", [&] { return RQ730_FunctionsImpl_Create_1(&usb, &plugIn); }, Unbound},
        {"RQ730_FunctionsImpl_6000_Create_1", [&] { return RQ730_FunctionsImpl_6000_Create_1(&usb, &plugIn); }, Bound},
        {"RQ730_FunctionsImpl_8000_Create_1", [&] { return RQ730_FunctionsImpl_8000_Create_1(&usb, &plugIn); }, Bound},
        {"SPIBusImpl_Create_1", [&] { return SPIBusImpl_Create_1(&usb); }, Unbound},
        {"SPIBusImplFPGA_Create_1", [&] { return SPIBusImplFPGA_Create_1(&usb); }, Bound},
        {"SPIBusImplNonFPGA_Create_1", [&] { return SPIBusImplNonFPGA_Create_1(&usb); }, Bound},
        {"SaturationThresholdImpl_Create_1", [&] { return SaturationThresholdImpl_Create_1(&zlt, &usb); }, Bound},
        {"ShutterClockImpl_Create_1", [&] { return ShutterClockImpl_Create_1(&usb); }, Bound},
        {"SingleStrobeImpl_Create_1", [&] { return SingleStrobeImpl_Create_1(&usb); }, Bound},
        {"SingleStrobeImpl_KMT_Create_1", [&] { return SingleStrobeImpl_KMT_Create_1(&kmt, &usb); }, Bound},
        {"StopSpectrumImpl_Create_1", [&] { return StopSpectrumImpl_Create_1(&usb); }, Bound},
        {"StrayLightCorrectionImpl_Create_1", [&] { return StrayLightCorrectionImpl_Create_1(&usb, &zlt); }, Bound},
        {"ThermoElectricImpl_Create_1", [&] { return ThermoElectricImpl_Create_1(&usb); }, Unbound},
        {"ThermoElectricImpl_LTF_Create_1", [&] { return ThermoElectricImpl_LTF_Create_1(&usb); }, Bound},
        {"ThermoElectricImpl_JX38000_Create_1", [&] { return ThermoElectricImpl_JX38000_Create_1(&usb); }, Bound},
        {"ThermoElectricImpl_LTFRowan_Create_1", [&] { return ThermoElectricImpl_LTFRowan_Create_1(&usb); }, Bound},
        {"UV_VIS_LightSourceImpl_Create_1", [&] { return UV_VIS_LightSourceImpl_Create_1(&usb); }, Unbound},
        {"UV_VIS_LightSourceImpl_6000_Create_1", [&] { return UV_VIS_LightSourceImpl_6000_Create_1(&usb); }, Bound},
        {"UV_VIS_LightSourceImpl_8000_Create_1", [&] { return UV_VIS_LightSourceImpl_8000_Create_1(&usb); }, Bound},
        {"UV_VIS_LightSourceImpl_QIV_Create_1", [&] { return UV_VIS_LightSourceImpl_QIV_Create_1(&usb, &qiv); }, Bound},
        {"VRDImpl_Create_1", [&] { return VRDImpl_Create_1(&usb, &zlt); }, Bound},
        {"VersionImpl_Create_1", [&] { return VersionImpl_Create_1(&usb, &zlt); }, Bound},
        {"WavelengthCalibrationImpl_Create_1", [&] { return WavelengthCalibrationImpl_Create_1(&usb, &zlt); }, Bound},
    };
}

// Works in two passes. The first runs each constructor under the thread check and only collects
// the wrappers; the second looks into them and deletes them. Inspecting or deleting inside a case
// would disturb the thread state being measured, because a destructor leaves the thread attached.
TEST(FeatureClasses, ArgumentConstructorsMakeTheirObjectUnlessTheClassIsAnAbstractBase) {
    Arguments arguments;
    // Must not grow or be reordered from here on: the cases and the collected pairs point at its
    // elements.
    std::vector<Construction> constructors = argumentConstructors(arguments);
    std::vector<std::pair<const Construction*, BaseJavaClass*>> made;
    std::vector<bvx::testing::ThreadEndingCase> cases;
    const auto A = Attachment::Attached, D = Attachment::Detached;
    for (const Construction& c : constructors) {
        // Bound gives attached and Unbound gives detached for the first two expected endings. The
        // third is attached for both kinds.
        Attachment after = c.made == Bound ? A : D;
        // The lambda runs long after this loop step. Capturing c by reference still works, because
        // c is itself a reference to an element of constructors, not a local copy. The expected
        // endings are copied into the case.
        cases.push_back({c.what, [&made, &c] { made.emplace_back(&c, c.make()); }, after, after, A});
    }
    // The constructors run here; until this call made is empty.
    bvx::testing::expectThreadEndings(cases);
    // Each case is run three times and each run adds one wrapper, so ten constructors would give
    // thirty entries. Without this check, cases that never ran would leave the loop below with
    // nothing to look at and the test would pass.
    ASSERT_EQ(made.size(), 3 * constructors.size());
    for (auto& [c, object] : made) {
        // isWrappedObjectNull answers with an int, 1 for a wrapper without a Java object, hence
        // the comparison with 0 or 1.
        EXPECT_EQ(object->isWrappedObjectNull(), c->made == Bound ? 0 : 1) << c->what;
        // An Unbound wrapper has no Java object whose class could be asked for. For the others the
        // object must be an instance of the class that the wrapper itself names.
        if (c->made == Bound) {
            EXPECT_TRUE(bvx::testing::isInstanceOf(object->getObject(), object->getClassName())) << c->what;
        }
        // Deleted through the base class pointer, which requires BaseJavaClass to have a virtual
        // destructor.
        delete object;
    }
}

// Whether the thread stays attached does not follow from whether an object was made.
// Version_Create makes no Java object and yet leaves the thread attached, whereas the Unbound
// constructors with arguments detach it. A default constructor can also detach, as
// ContinuousStrobeImpl_Qiv_Create does.
TEST(FeatureClasses, OtherConstructionsLeaveTheThreadAsTheirKindSays) {
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    Arguments a;
    // Built from a bound argument, so it holds a Java object for the copy, the assignment and the
    // member call to work with.
    AnalogOutImpl_PSOC source(a.usb);
    // Starts without a Java object. Only the first run of the assignment case fills an empty
    // target; later runs assign the object it already shares.
    AnalogOutImpl_PSOC target;
    const auto A = Attachment::Attached, D = Attachment::Detached;
    // The first two endings agree in each row and the third is attached throughout, as in the
    // constructor test above. The objects made go into the list and not straight to delete, so
    // that the state seen is the one the constructor left.
    bvx::testing::expectThreadEndings({
        {"an interface's default constructor", [&] { made.push_back(Version_Create()); }, A, A, A},
        {"an implementation's default constructor", [&] { made.push_back(VersionImpl_Create()); }, A, A, A},
        {"a GUI provider's default constructor", [&] { made.push_back(VersionGUIProvider_Create()); }, A, A, A},
        {"USBImpl_Create", [&] { made.push_back(USBImpl_Create()); }, A, A, A},
        {"ContinuousStrobeImpl_Qiv_Create", [&] { made.push_back(ContinuousStrobeImpl_Qiv_Create()); }, D, D, A},
        {"ContinuousStrobeImpl_QTM7500_Create", [&] { made.push_back(ContinuousStrobeImpl_QTM7500_Create()); }, A, A, A},
        {"a copy", [&] { made.push_back(new AnalogOutImpl_PSOC(source)); }, D, D, A},
        {"an assignment", [&] { target = source; }, D, D, A},
        {"a member", [&] { source.getDACPins(); }, D, D, A},
    });
    for (BaseJavaClass* w : made) delete w;
}

// ---- copies and assignment ----

TEST(FeatureClasses, CopiesAndAssignmentsShareOneJavaObjectAndReleaseWhatTheyHeld) {
    Arguments a;
    // Counted after the arguments are made, since they stay alive to the end of the test and so
    // weigh equally on both counts. The inner block destroys the wrappers under test before the
    // second count.
    int baseline = liveReferences();
    {
        // On the heap so that the original can be destroyed while its copy is still in scope.
        auto* board = new AnalogOutImpl_QTM7500(a.usb, 3, 7);
        ASSERT_EQ(board->isWrappedObjectNull(), 0);
        AnalogOutImpl_QTM7500 copy(*board);
        EXPECT_TRUE(sameObject(copy.getObject(), board->getObject()));
        delete board;  // the copy keeps the Java object
        EXPECT_EQ(bvx::testing::javaToString(copy.getObject()).empty(), false);
        copy.setDACCounts(1, 2);
        // The recorded call shows the Java class and method, the signature and the arguments:
        // (II)V is two ints in and nothing back, and [1, 2] are the values passed. It proves that
        // the copy reaches the Java object after the original wrapper is gone.
        EXPECT_EQ(bvx::testing::standinLastCall(),
                  "com.brevant.kalvador.features.analogout.AnalogOutImpl_QTM7500.setDACCounts(II)V[1, 2]");

        // An assignment that released its own object before taking over the source's would leave
        // the wrapper empty here.
        copy = copy;  // self-assignment changes nothing
        EXPECT_EQ(copy.isWrappedObjectNull(), 0);
        AnalogOutImpl_QTM7500 unbound;
        copy = unbound;  // the former object is released
        EXPECT_EQ(copy.isWrappedObjectNull(), 1);
    }
    // Fails if the copy, the self-assignment or the assignment from an empty wrapper took a
    // reference without giving it back.
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(FeatureClasses, AGUIClassNameListOutlivesTheFeatureThatGaveIt) {
    Arguments a;
    // Declared outside the block, so that it is still there when the feature it was filled from
    // has been destroyed.
    JStringArray names;
    {
        StopSpectrumImpl feature(a.usb);
        names = feature.getFeatureGUIClassnames();
    }
    // Also keeps the loop below from passing on an empty list.
    ASSERT_EQ(names.getLength(), 3);  // the stand-in's answer: three strings
    // rfind with position 0 looks for the prefix only at the start: "answer 5" gives 0, while "an
    // answer 5" gives npos.
    for (int i = 0; i < names.getLength(); ++i) EXPECT_EQ(bvx::testing::text(names.getObjects()[i]).rfind("answer ", 0), 0u);
}

// Goes through the flat functions with a null in each role: the object to destroy, the object to
// ask, a constructor argument and the place for a result.
TEST(FeatureClasses, FlatFunctionsTolerateNullObjectsAndArguments) {
    Version_Destroy(nullptr);
    EXPECT_EQ(Version_isAdvancedVersion(nullptr), 0);
    JString version;
    Version_getFirmwareVersion(nullptr, &version);
    // The result object is left without text: a null pointer, not an empty string.
    EXPECT_EQ(version.getASCII(), nullptr);
    // A null argument still yields a wrapper, which the caller has to destroy. It holds no Java
    // object, but USBFeature_Create_1 makes none for a bound argument either.
    USBFeature* feature = USBFeature_Create_1(nullptr);
    EXPECT_EQ(feature->isWrappedObjectNull(), 1);
    USBFeature_Destroy(feature);
    VersionImpl* impl = VersionImpl_Create_1(nullptr, nullptr);  // null wrappers pass Java nulls
    ASSERT_NE(impl, nullptr);
    // The Java constructor is really called, with a null for each missing wrapper. The record also
    // pins the overload chosen, the one taking a USBInterface and a Spectrometer.
    EXPECT_EQ(bvx::testing::standinLastCall(),
              "com.brevant.kalvador.features.version.VersionImpl.<init>"
              "(Lcom/brevant/kalvador/interfaces/USBInterface;Lcom/brevant/kalvador/spectrometer/Spectrometer;)V[null, null]");
    VersionImpl_getFirmwareVersion(impl, nullptr);  // no result object: nothing happens
    VersionImpl_Destroy(impl);
}

}  // namespace
