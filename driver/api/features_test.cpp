// The facade's feature controllers: each feature's test and getter, through the members and the
// flat functions, on a spectrometer that has most features and on one that has none.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JavaInspector.h"
#include "JavaValues.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "Wrapper.h"

namespace {

using bvx::testing::sameObject;

// What one feature's members gave for one spectrometer.
struct Observed {
    // Both results start at -1, which is neither answer of a feature test, so a field that the
    // probe failed to fill cannot pass for a 0 or a 1.
    int supported = -1;
    int flatSupported = -1;
    bool bound = false;
    bool flatBound = false;
    bool oneJavaObject = false;  // two member calls and the flat call gave the same Java object
    bool implementsTheInterface = false;
};

using Probe = std::function<Observed(Wrapper&, int spectrometer)>;

// Binds the four entry points of one feature into a function that runs them on a given facade. F
// is deduced from the member getter and from the flat getter together, so pairing functions of two
// different controllers does not compile. The lambda copies the pointers and can outlive this
// call.
template <class F>
Probe probe(F (Wrapper::*get)(int), unsigned char (Wrapper::*test)(int), void (*flatGet)(Wrapper*, int, F*),
            unsigned char (*flatTest)(Wrapper*, int)) {
    return [=](Wrapper& w, int spectrometer) {
        Observed o;
        o.supported = (w.*test)(spectrometer);
        o.flatSupported = flatTest(&w, spectrometer);
        F first = (w.*get)(spectrometer);
        F second = (w.*get)(spectrometer);
        // A new controller is unbound, so a bound one after the flat getter was bound by that
        // call.
        F* out = new F();
        flatGet(&w, spectrometer, out);
        o.bound = !first.isWrappedObjectNull();
        o.flatBound = !out->isWrappedObjectNull();
        // The bound test comes first and cuts the expression short, so null objects are not
        // compared. With an unbound controller the field stays false, which is what the tests
        // expect for a missing feature.
        o.oneJavaObject = o.bound && sameObject(first.getObject(), second.getObject()) &&
                          sameObject(first.getObject(), out->getObject());
        // JNI's IsInstanceOf answers true for a null object, whatever the class. Without the bound
        // test an unbound controller would count as implementing the interface.
        o.implementsTheInterface = o.bound && bvx::testing::withJava([&](JNIEnv* env) {
            return env->IsInstanceOf(first.getObject(), first.getClass()) == JNI_TRUE;
        });
        delete out;
        return o;
    };
}

// Builds one table entry by pasting the feature's name onto four function names: FEATURE(GPIO)
// reads getFeatureControllerGPIO and isFeatureSupportedGPIO, as members and as Wrapper_ functions.
// The argument is the suffix of those functions, not always the controller's class name, hence the
// leading underscore in _UV_VIS_LightSource.
#define FEATURE(F)                                                                                    \
    Feature {                                                                                         \
        #F, probe(&Wrapper::getFeatureController##F, &Wrapper::isFeatureSupported##F,                \
                  Wrapper_getFeatureController##F, Wrapper_isFeatureSupported##F)                     \
    }

struct Feature {
    const char* name;
    Probe observe;
};

// The table is built on the first call and shared by the tests. A feature is covered only once it
// has an entry here.
const std::vector<Feature>& allFeatures() {
    static const std::vector<Feature> features = {
        FEATURE(GPIO), FEATURE(SaturationThreshold), FEATURE(SPIBus), FEATURE(SingleStrobe),
        FEATURE(ContinuousStrobe), FEATURE(CurrentOut), FEATURE(BoardTemperature), FEATURE(DetectorTemperature),
        FEATURE(AnalogIn), FEATURE(AnalogOut), FEATURE(ExternalTriggerDelay), FEATURE(I2CBus),
        FEATURE(HighGainMode), FEATURE(IrradianceCalibrationFactor), FEATURE(RQ730), FEATURE(_UV_VIS_LightSource),
        FEATURE(NonlinearityCorrectionProvider), FEATURE(StrayLightCorrection), FEATURE(Version),
        FEATURE(WavelengthCalibrationProvider), FEATURE(ThermoElectric), FEATURE(Loxa),
    };
    return features;
}

struct FeaturesTest : ::testing::Test {
    Wrapper wrapper;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can rely on
    // spectrometers 0 and 1.
    void SetUp() override { ASSERT_EQ(wrapper.openAllSpectrometers(), 2); }
};

TEST_F(FeaturesTest, ASupportedFeatureGivesOneBoundControllerAndAMissingOneAnUnboundOne) {
    // Guards the table itself: an entry dropped by mistake would otherwise go unnoticed, since the
    // loop would just run fewer times.
    ASSERT_EQ(allFeatures().size(), 22u);
    for (const Feature& f : allFeatures()) {
        SCOPED_TRACE(f.name);
        const bool expected = std::string(f.name) != "Loxa";  // the first device lacks the I/O module
        Observed o = f.observe(wrapper, 0);
        EXPECT_EQ(o.supported, expected ? 1 : 0);
        EXPECT_EQ(o.flatSupported, o.supported);
        EXPECT_EQ(o.bound, expected);
        EXPECT_EQ(o.flatBound, expected);
        EXPECT_EQ(o.oneJavaObject, expected);
        EXPECT_EQ(o.implementsTheInterface, expected);

        Observed none = f.observe(wrapper, 1);  // the second device has no optional feature
        EXPECT_EQ(none.supported, 0);
        EXPECT_EQ(none.flatSupported, 0);
        EXPECT_FALSE(none.bound);
        EXPECT_FALSE(none.flatBound);
    }
}

TEST_F(FeaturesTest, AnUnboundControllerAnswersDefaultsWithoutACrash) {
    GPIO gpio = wrapper.getFeatureControllerGPIO(1);
    ASSERT_EQ(gpio.isWrappedObjectNull(), 1);
    // Copying and assigning have to carry the unbound state along, without a Java object to refer
    // to.
    GPIO copy(gpio);
    GPIO assigned;
    assigned = copy;
    EXPECT_EQ(assigned.isWrappedObjectNull(), 1);
    EXPECT_EQ(wrapper.getFeatureControllerLoxa(7).isWrappedObjectNull(), 1);  // no such spectrometer
    EXPECT_EQ(wrapper.isFeatureSupportedGPIO(7), 0);

    // A flat getter with nothing to give leaves the caller's controller unbound, bound before or not.
    GPIO* out = GPIO_Create();
    Wrapper_getFeatureControllerGPIO(&wrapper, 0, out);
    ASSERT_EQ(out->isWrappedObjectNull(), 0);
    Wrapper_getFeatureControllerGPIO(&wrapper, 1, out);
    EXPECT_EQ(out->isWrappedObjectNull(), 1);
    GPIO_Destroy(out);
    Wrapper_getFeatureControllerGPIO(&wrapper, 0, nullptr);  // no out object: nothing happens
    GPIO_Destroy(nullptr);
}

TEST(FeatureControllers, OutliveTheFacadeThatGaveThemAndLeakNothing) {
    Version version;
    I2CBus bus;
    {
        Wrapper facade;
        facade.openAllSpectrometers();
        // Taken once the spectrometers are open, so what the open facade itself holds is in both
        // counts and only references left by the probes can make a difference.
        int baseline = bvx::testing::liveReferences();
        // The 50 rounds alternate between the spectrometers, 25 each, so bound and unbound
        // controllers both pass through creation and destruction. A single leaked reference per
        // probe would show as 1100 extra.
        for (int i = 0; i < 50; ++i)
            for (const Feature& f : allFeatures()) f.observe(facade, i % 2);
        EXPECT_EQ(bvx::testing::liveReferences(), baseline);
        // These two live in the outer scope. The facade is destroyed at the closing brace, and the
        // controllers must keep their Java objects by themselves.
        version = facade.getFeatureControllerVersion(0);
        bus = facade.getFeatureControllerI2CBus(0);
    }
    ASSERT_EQ(version.isWrappedObjectNull(), 0);
    EXPECT_EQ(bvx::testing::javaToString(version.getObject()), "Version of SIM-2048, 0 listener(s)");
    WrapperExtensions extensions;
    extensions.getI2CBytes(bus, 80, 2);  // the controller crosses as its Java object
    EXPECT_EQ(bvx::testing::standinLastCall(),
              "com.brevant.kalvador.api.wrapper.WrapperExtensions.getI2CBytes"
              "(Lcom/brevant/kalvador/features/i2cbus/I2CBus;BB)[B"
              "[com.brevant.kalvador.features.i2cbus.I2CBus stand-in, 80, 2]");
}

}  // namespace
