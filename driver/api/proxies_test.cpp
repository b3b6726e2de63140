// The interface proxies over a test device whose Java class implements every device interface
// (standin.fixture.ProxyDevice) and a Java listener that records what reaches it
// (standin.fixture.RecordingDriverListener): unbound proxies answer defaults without Java, a cast
// binds a proxy, array results bind one wrapper per Java element, and listener calls arrive.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BindingInspector.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"

namespace {

using bvx::testing::arrayOf;
using bvx::testing::javaToString;
using bvx::testing::jstring;
using bvx::testing::sameObject;
using bvx::testing::text;
using bvx::testing::texts;
using bvx::testing::values;

// Gives a proxy of class P bound to the Java object of the wrapper. P appears only in the result,
// so the caller has to name it. The proxy starts unbound, the cast binds it, and it is returned by
// value with a hold of its own on the object.
template <class P>
P castFrom(BaseJavaClass& wrapper) {
    P proxy;
    BaseJavaClass_castInto(nullptr, &wrapper, &proxy);
    return proxy;
}

// A test device, the proxies of its interfaces, and a recording Java listener with its proxies;
// what a test makes beyond these is gone when it ends.
struct ProxiesTest : bvx::testing::RecorderTest {
    // Declared before the proxy that is cast from it: members are initialised in the order of
    // declaration, and the cast reads this one.
    USBSpectrometer device = bvx::testing::boundTo<USBSpectrometer>(bvx::testing::newProxyDevice());
    BaseSpecFunctionality spectrometer = castFrom<BaseSpecFunctionality>(device);
    BaseJavaClass recorder = bvx::testing::boundTo<BaseJavaClass>(
        bvx::testing::newJavaObject("standin/fixture/RecordingDriverListener", "()V", {}));

    // What the recording listener received so far, and the device's record of state-only calls.
    std::string heard() { return javaToString(recorder.getObject()); }
    // The device lists only some of its calls, those that no getter can confirm, separated by
    // semicolons in the order of arrival.
    std::string deviceLog() { return javaToString(device.getObject()); }
};

// ---- unbound proxies ----

TEST(UnboundProxies, AnswerDefaultsWithoutCallingJava) {
    // Read before any proxy exists, so creating, calling and destroying the proxies are all
    // covered by the comparison at the end.
    int calls = bvx::testing::standinCallCount();
    Spectrum spectrum(4, 0);
    // Shared by the cases that ask for a text; they expect it to hold a null text afterwards.
    JString s;
    USBEndpointDescriptor endpoint;
    // Each case makes its own proxy with the flat functions, calls it unbound, destroys it, and
    // returns whether the answers were defaults: 0, an empty array, an unbound object or no text.
    // Where a call returns nothing, the proxy still being unbound is the check.
    struct Case {
        const char* proxy;
        std::function<bool()> answersDefault;
    } cases[] = {
        {"AcquisitionListener", [&] { AcquisitionListener* p = AcquisitionListener_Create(); Spectrometer x; AcquisitionListener_pauseSpectrometerAcquisitions(p, &x); bool u = p->isWrappedObjectNull(); AcquisitionListener_Destroy(p); return u; }},
        {"AcquisitionPropertiesListener", [&] { AcquisitionPropertiesListener* p = AcquisitionPropertiesListener_Create(); AcquisitionPropertiesListener_acquisitionPropertiesChange(p); bool u = p->isWrappedObjectNull(); AcquisitionPropertiesListener_Destroy(p); return u; }},
        {"BaseSpecFunctionality", [&] { BaseSpecFunctionality* p = BaseSpecFunctionality_Create(); SpectrometerChannelArray channels; BaseSpecFunctionality_getChannels(p, &channels); Spectrum got; BaseSpecFunctionality_getSpectrum(p, &spectrum, &got); bool d = BaseSpecFunctionality_getMaxIntensity(p) == 0 && channels.getLength() == 0 && got.isWrappedObjectNull(); BaseSpecFunctionality_getName(p, &s); BaseSpecFunctionality_Destroy(p); return d && !s.getASCII(); }},
        {"ConfigureFromFile", [&] { ConfigureFromFile* p = ConfigureFromFile_Create(); bool u = p->isWrappedObjectNull() && p->getClass(); ConfigureFromFile_Destroy(p); return u; }},
        {"ExposureImageable", [&] { ExposureImageable* p = ExposureImageable_Create(); SpectrometerExposure e; ExposureImageable_getLastExposure(p, &e); bool d = ExposureImageable_getCcdWidth(p) == 0 && ExposureImageable_is1DMode(p) == 0 && e.isWrappedObjectNull(); ExposureImageable_Destroy(p); return d; }},
        {"FPGA", [&] { FPGA* p = FPGA_Create(); IntArray all; FPGA_getAllFPGA(p, &all); bool d = FPGA_getFPGA(p, 1) == 0 && all.getLength() == 0; FPGA_Destroy(p); return d; }},
        {"Feature", [&] { Feature* p = Feature_Create(); Feature_getFeatureName(p, &s); Feature_Destroy(p); return !s.getASCII(); }},
        {"FeatureEvent", [&] { FeatureEvent* p = FeatureEvent_Create(); bool d = FeatureEvent_getLifespan(p) == 0 && FeatureEvent_getID(p) == 0; FeatureEvent_Destroy(p); return d; }},
        {"FeatureListener", [&] { FeatureListener* p = FeatureListener_Create(); FeatureEvent e; FeatureListener_addToStatusBar(p, &e, 5); FeatureListener_clearStatusBar(p); bool u = p->isWrappedObjectNull(); FeatureListener_Destroy(p); return u; }},
        {"FeatureProvider", [&] { FeatureProvider* p = FeatureProvider_Create(); GUIProviderArray a; FeatureProvider_getGUIFeatures(p, &a); bool d = a.getLength() == 0; FeatureProvider_Destroy(p); return d; }},
        {"GUIProvider", [&] { GUIProvider* p = GUIProvider_Create(); JStringArray a; GUIProvider_getFeatureGUIClassnames(p, &a); bool d = a.getLength() == 0; GUIProvider_Destroy(p); return d; }},
        {"IntegrationTimeChangeListener", [&] { IntegrationTimeChangeListener* p = IntegrationTimeChangeListener_Create(); IntegrationTimeChangeListener_integrationTimeChanged(p, 5); bool u = p->isWrappedObjectNull(); IntegrationTimeChangeListener_Destroy(p); return u; }},
        {"MasterClockDivisorListener", [&] { MasterClockDivisorListener* p = MasterClockDivisorListener_Create(); MasterClockDivisorListener_masterClockChanged(p, 5); bool u = p->isWrappedObjectNull(); MasterClockDivisorListener_Destroy(p); return u; }},
        {"KalvadorDispatchListener", [&] { KalvadorDispatchListener* p = KalvadorDispatchListener_Create(); ErrorCode e(1); KalvadorDispatchListener_dispatchError(p, &e, 5); bool u = p->isWrappedObjectNull(); KalvadorDispatchListener_Destroy(p); return u; }},
        {"SpectrumConsumer", [&] { SpectrumConsumer* p = SpectrumConsumer_Create(); SpectrumProducer source; SpectrumConsumer_setSource(p, &source); bool u = p->isWrappedObjectNull(); SpectrumConsumer_Destroy(p); return u; }},
        {"SpectrumListener", [&] { SpectrumListener* p = SpectrumListener_Create(); SpectrumListener_newSpectrum(p, &spectrum); bool u = p->isWrappedObjectNull(); SpectrumListener_Destroy(p); return u; }},
        {"SpectrumProducer", [&] { SpectrumProducer* p = SpectrumProducer_Create(); Spectrum got; SpectrumProducer_getSpectrumRaw(p, &spectrum, &got); bool d = SpectrumProducer_getNumberOfPixels(p) == 0 && got.isWrappedObjectNull(); SpectrumProducer_Destroy(p); return d; }},
        {"USBEndpointDevice", [&] { USBEndpointDevice* p = USBEndpointDevice_Create(); USBEndpointDescriptor e; USBEndpointDevice_getEndpoint(p, 1, &e); bool d = e.isWrappedObjectNull(); USBEndpointDevice_Destroy(p); return d; }},
        {"USBInterface", [&] { USBInterface* p = USBInterface_Create(); CharArray in; USBInterface_getInputBuffer(p, &in); bool d = in.getLength() == 0 && USBInterface_isUSB2Mode(p) == 0 && USBInterface_setTimeout(p, &endpoint, 5) == 0; USBInterface_Destroy(p); return d; }},
        {"UV_VIS_LightSourceQIVCompatible", [&] { UV_VIS_LightSourceQIVCompatible* p = UV_VIS_LightSourceQIVCompatible_Create(); ShortArray pots; UV_VIS_LightSourceQIVCompatible_getPOTValues(p, &pots); bool d = pots.getLength() == 0; UV_VIS_LightSourceQIVCompatible_Destroy(p); return d; }},
    };
    // The calls happen here and not while the table is built. EXPECT lets the remaining proxies
    // run after a failure, and the name tells which one failed.
    for (const Case& c : cases) EXPECT_TRUE(c.answersDefault()) << c.proxy;
    EXPECT_EQ(bvx::testing::standinCallCount(), calls);
}

// ---- binding by cast ----

TEST_F(ProxiesTest, ACastBindsAProxyToADeviceThatImplementsItsInterface) {
    // Created unbound; the question whether a cast is possible leaves it so, and only castInto
    // binds it.
    BaseSpecFunctionality* proxy = BaseSpecFunctionality_Create();
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, &device, proxy), 1);
    Coefficients notADevice;
    EXPECT_EQ(BaseJavaClass_canCastInto(nullptr, &notADevice, proxy), 0);
    BaseJavaClass_castInto(nullptr, &device, proxy);
    // The cast makes no new Java object: the proxy and the device refer to the same one.
    EXPECT_TRUE(sameObject(proxy->getObject(), device.getObject()));

    JString s;
    BaseSpecFunctionality_getName(proxy, &s);
    EXPECT_EQ(text(s), "PROXY-512");
    BaseSpecFunctionality_getSerialNumber(proxy, &s);
    EXPECT_EQ(text(s), "PRX00042");
    BaseSpecFunctionality_getFirmwareVersion(proxy, &s);
    EXPECT_EQ(text(s), "2.0.7");
    BaseSpecFunctionality_getClassName(proxy, &s);  // the Java method, not the wrapper's class name
    EXPECT_EQ(text(s), "standin.fixture.ProxyDevice");
    // The interface has a Java method of the same name, whose member hides the wrapper's own
    // getClassName. The cast to the base class reaches the hidden one, which answers the
    // interface's name with slashes.
    EXPECT_STREQ(static_cast<BaseJavaClass*>(proxy)->getClassName(), "com/brevant/kalvador/interfaces/BaseSpecFunctionality");
    // The number carries the digits of the version text in hexadecimal: 2.0.7 is 0x0207, or 519.
    EXPECT_EQ(BaseSpecFunctionality_getFirmwareVersionNumber(proxy), 0x0207);
    EXPECT_EQ(BaseSpecFunctionality_getMaxIntensity(proxy), 65535);
    EXPECT_EQ(BaseSpecFunctionality_getIntegrationTimeMinimum(proxy), 1000);
    EXPECT_EQ(BaseSpecFunctionality_getIntegrationTimeMaximum(proxy), 65000000);
    EXPECT_EQ(BaseSpecFunctionality_getIntegrationTimeIncrement(proxy), 10);
    EXPECT_EQ(BaseSpecFunctionality_getIntegrationTimeBase(proxy), 1);

    // Setters read back through getters.
    BaseSpecFunctionality_setIntegrationTime(proxy, 123456);
    EXPECT_EQ(BaseSpecFunctionality_getActualIntegrationTime(proxy), 123456);
    // The flag is passed as 2 and read back as 1, since Java keeps only a boolean.
    BaseSpecFunctionality_setStabilityScan(proxy, 2);
    EXPECT_EQ(BaseSpecFunctionality_isStabilityScan(proxy), 1);
    // A negative index shows that the sign survives both directions.
    BaseSpecFunctionality_openSpectrometer(proxy, -3);
    EXPECT_EQ(BaseSpecFunctionality_getDeviceIndex(proxy), -3);
    // A delay of 5 is read back as enabled, the value 1, not as the number.
    BaseSpecFunctionality_setStrobeDelay(proxy, 5);
    EXPECT_EQ(BaseSpecFunctionality_isStrobeDelayEnabled(proxy), 1);
    JString note = jstring("cuvette 2");
    BaseSpecFunctionality_setInfo(proxy, 3, &note);
    BaseSpecFunctionality_getInfo(proxy, 3, &s);
    EXPECT_EQ(text(s), "cuvette 2");
    // The string still holds the text of slot 3, so the result also shows that a Java null clears
    // what was there.
    BaseSpecFunctionality_getInfo(proxy, 4, &s);  // Java null: no text
    EXPECT_EQ(text(s), "<no text>");

    // These calls have no getter to read back, so their arrival is checked in the device's log,
    // which also fixes their order.
    BaseSpecFunctionality_initialize(proxy);
    BaseSpecFunctionality_openNextUnclaimed(proxy);
    BaseSpecFunctionality_getCoefficientsFromSpectrometer(proxy);
    BaseSpecFunctionality_getConfigurationFromSpectrometer(proxy);
    BaseSpecFunctionality_setCoefficients(proxy);
    BaseSpecFunctionality_setConfiguration(proxy);
    // Any nonzero byte stands for true; 255 is logged as true.
    BaseSpecFunctionality_setStrobeEnable(proxy, 255);
    BaseSpecFunctionality_closeSpectrometer(proxy);
    // The setters further up do not appear here; their effect was read back through the getters.
    EXPECT_EQ(deviceLog(),
              "initialize(); openNextUnclaimed(); getCoefficientsFromSpectrometer(); getConfigurationFromSpectrometer(); "
              "setCoefficients(); setConfiguration(); setStrobeEnable(true); closeSpectrometer()");

    // The proxy outlives its source, and assignment binds another proxy of the same class.
    BaseSpecFunctionality assigned;
    // The assignment gives the second proxy its own hold on the Java device, so the first can be
    // destroyed and the device still answers.
    assigned = *proxy;
    BaseSpecFunctionality_Destroy(proxy);
    EXPECT_EQ(assigned.getMaxIntensity(), 65535);
}

// ---- array results ----

TEST_F(ProxiesTest, ArrayResultsBindOneWrapperPerJavaElement) {
    // The channels, each bound to the Java channel at its place.
    SpectrometerChannelArray* channels = SpectrometerChannelArray_Create_1(nullptr, 0);
    BaseSpecFunctionality_getChannels(&spectrometer, channels);
    ASSERT_EQ(SpectrometerChannelArray_getLength(channels), 2);
    // Fetches the same channels directly through JNI as an independent reference. The local
    // references made in here are used only inside the callback.
    bvx::testing::withJava([&](JNIEnv* env) {
        // The method is looked up on the runtime class of the device, which has it whatever
        // interface the wrappers use.
        jclass cls = env->GetObjectClass(device.getObject());
        auto javaChannels = static_cast<jobjectArray>(env->CallObjectMethod(
            device.getObject(), env->GetMethodID(cls, "getChannels", "()[Lcom/brevant/kalvador/spectrometer/SpectrometerChannel;")));
        // A pending Java exception has to be dealt with before further JNI calls, so the check
        // stands between the call and the reading of the elements.
        bvx::testing::checkJava(env, "getChannels");
        for (int i = 0; i < 2; ++i) {
            jobject element = env->GetObjectArrayElement(javaChannels, i);
            // Two references to one object can have different values, so identity is asked of the
            // JVM and not compared with ==.
            EXPECT_TRUE(env->IsSameObject(element, channels->getObjects()[i].getObject())) << i;
        }
        return 0;
    });

    // The GUI providers; an element handed out reaches its own Java provider.
    FeatureProvider provider = castFrom<FeatureProvider>(device);
    // The array comes back by value, and the wrappers copied out of it belong to the test, which
    // destroys them below.
    GUIProviderArray features = provider.getGUIFeatures();
    ASSERT_EQ(features.getLength(), 2);
    GUIProvider* copied[2] = {};
    ASSERT_EQ(GUIProviderArray_copyObjectsInto(&features, copied, 2), 2);
    JStringArray names;
    // The two providers answer different lists, two names and one, so an element bound to the
    // wrong provider would show. The second call also replaces the earlier names instead of adding
    // to them.
    GUIProvider_getFeatureGUIClassnames(copied[0], &names);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"standin.gui.StrobePanel", "standin.gui.LampPanel"}));
    GUIProvider_getFeatureGUIClassnames(copied[1], &names);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"standin.gui.FpgaPanel"}));
    for (GUIProvider* g : copied) GUIProvider_Destroy(g);

    // Value arrays: the registers written so far (none at first), the four potentiometers.
    FPGA fpga = castFrom<FPGA>(device);
    IntArray registers;
    FPGA_getAllFPGA(&fpga, &registers);
    EXPECT_EQ(registers.getLength(), 0);
    FPGA_setFPGA(&fpga, 3, -5);
    // The values come back ordered by register number and not by time of writing: register -7 with
    // 70000 precedes register 3 with -5.
    FPGA_setFPGA(&fpga, -7, 70000);
    EXPECT_EQ(FPGA_getFPGA(&fpga, -7), 70000);
    FPGA_getAllFPGA(&fpga, &registers);
    EXPECT_EQ(values(registers), (std::vector<int>{70000, -5}));

    UV_VIS_LightSourceQIVCompatible lamp = castFrom<UV_VIS_LightSourceQIVCompatible>(device);
    EXPECT_EQ(values(lamp.getPOTValues()), (std::vector<short>{0, 0, 0, 0}));
    // Gives the potentiometers their power-up values; afterwards only the one at index 2 is
    // changed, to 300. Index 9 lies outside the four, so the final list differs from the power-up
    // one in a single place.
    UV_VIS_LightSourceQIVCompatible_setPowerUpPOTValues(&lamp);
    UV_VIS_LightSourceQIVCompatible_setPOTValue(&lamp, 2, 300);
    UV_VIS_LightSourceQIVCompatible_setPOTValue(&lamp, 9, 1);  // Java refuses: nothing changes
    ShortArray pots;
    UV_VIS_LightSourceQIVCompatible_getPOTValues(&lamp, &pots);
    EXPECT_EQ(values(pots), (std::vector<short>{128, 128, 300, 64}));

    SpectrometerChannelArray_Destroy(channels);
}

// ---- spectra and listeners ----

TEST_F(ProxiesTest, AProducerFillsSpectraAndTellsItsJavaListeners) {
    SpectrumProducer producer = castFrom<SpectrumProducer>(device);
    // The listener is a proxy of the Java recorder; registering it hands the Java object over, not
    // the proxy.
    SpectrumListener listener = castFrom<SpectrumListener>(recorder);
    EXPECT_EQ(SpectrumProducer_getNumberOfPixels(&producer), 512);
    EXPECT_EQ(SpectrumProducer_getNumberOfDarkPixels(&producer), 8);

    SpectrumProducer_addSpectrumListener(&producer, &listener);
    // Made with the producer's 512 pixels and 8 dark pixels, so the device can fill it instead of
    // making a new one.
    Spectrum request(512, 8);
    Spectrum* got = Spectrum_Create();
    SpectrumProducer_getSpectrum(&producer, &request, got);
    EXPECT_TRUE(sameObject(got->getObject(), request.getObject()));  // the Java side filled the given one
    // The device writes each pixel's index as its value, so the first and last pixels show that
    // the whole range was filled: 0 and 511.
    EXPECT_EQ(request.getSpectrum()[0], 0.0);
    EXPECT_EQ(request.getSpectrum()[511], 511.0);
    // The raw spectrum starts at 100 where the processed one starts at 0, so the two calls cannot
    // be confused.
    SpectrumProducer_getSpectrumRaw(&producer, &request, got);
    EXPECT_EQ(got->getSpectrum()[0], 100.0);
    EXPECT_EQ(heard(), "newSpectrum(512 pixels)");  // the raw spectrum is not announced

    // A spectrum of another size is replaced by a new Java spectrum; none gives an unbound result.
    Spectrum small(4, 0);
    Spectrum replaced = spectrometer.getSpectrum(small);
    EXPECT_FALSE(sameObject(replaced.getObject(), small.getObject()));
    EXPECT_EQ(replaced.getSpectrum().getLength(), 512);
    // An unbound spectrum crosses as null, and the null that comes back unbinds the result, which
    // was bound until then.
    Spectrum none;
    SpectrumProducer_getSpectrum(&producer, &none, got);
    EXPECT_EQ(got->isWrappedObjectNull(), 1);

    // The registration is the Java listener's: destroying a proxy of it does not end it.
    SpectrumListener* another = SpectrumListener_Create();
    *another = listener;
    SpectrumListener_Destroy(another);
    producer.getSpectrum(request);
    // One entry for each getSpectrum so far: the first request, the replaced small spectrum, the
    // null one, and the request after the second proxy was destroyed. The raw call is absent.
    const std::string all = "newSpectrum(512 pixels); newSpectrum(512 pixels); newSpectrum(null); newSpectrum(512 pixels)";
    EXPECT_EQ(heard(), all);
    // Removal works through the Java object behind the proxy, so the next spectrum leaves the
    // record unchanged.
    SpectrumProducer_removeSpectrumListener(&producer, &listener);
    producer.getSpectrum(request);
    EXPECT_EQ(heard(), all);
    Spectrum_Destroy(got);
}

TEST_F(ProxiesTest, ListenerCallsArriveAtTheJavaListenerInOrder) {
    Spectrum spectrum(3, 0);
    // Left unbound on purpose: it has to reach the listener as null.
    Spectrometer unboundSpectrometer;
    ErrorCode errors(6);
    ExposureImageable imaging = castFrom<ExposureImageable>(device);
    SpectrometerExposure exposure(imaging);
    // The time is what the listener prints for the exposure, 2500 us.
    exposure.setExposureTime(2500);
    // Built in Java with null texts and the number 7, which the listener prints as #7. The command
    // text is set afterwards through the flat setter.
    FeatureEvent event = bvx::testing::boundTo<FeatureEvent>(bvx::testing::newJavaObject(
        "com/brevant/kalvador/interfaces/FeatureEvent", "(Ljava/lang/String;ILjava/lang/String;)V",
        {bvx::testing::nullValue(), bvx::testing::intValue(7), bvx::testing::nullValue()}));
    JString command = jstring("lamp on");
    FeatureEvent_setFeatureCommand(&event, &command);
    JString done = jstring("done");
    SpectrumProducer producer = castFrom<SpectrumProducer>(device);

    // These nine proxies are all cast from the one recorder, so their calls end up in a single
    // record and their order can be checked.
    auto spectra = castFrom<SpectrumListener>(recorder);
    auto exposures = castFrom<ExposureListener>(recorder);
    auto features = castFrom<FeatureListener>(recorder);
    auto times = castFrom<IntegrationTimeChangeListener>(recorder);
    auto clocks = castFrom<MasterClockDivisorListener>(recorder);
    auto dispatch = castFrom<KalvadorDispatchListener>(recorder);
    auto acquisitions = castFrom<AcquisitionListener>(recorder);
    auto properties = castFrom<AcquisitionPropertiesListener>(recorder);
    auto consumer = castFrom<SpectrumConsumer>(recorder);

    // Each call is paired with the entry it must add. Two numbers need more than 32 bits: 1LL <<
    // 33 is 8589934592 and would be cut to 0, and (1LL << 40) + 5 is 1099511627781 and would be
    // cut to 5.
    struct Case {
        std::function<void()> call;
        const char* heard;
    } cases[] = {
        {[&] { SpectrumListener_newSpectrum(&spectra, &spectrum); }, "newSpectrum(3 pixels)"},
        {[&] { exposures.newSpectrometerExposure(exposure); }, "newSpectrometerExposure(2500 us)"},
        {[&] { FeatureListener_addToStatusBar(&features, &event, 1LL << 33); }, "addToStatusBar(#7 lamp on, 8589934592)"},
        {[&] { FeatureListener_addToStatusBar_1(&features, &event); }, "addToStatusBar(#7 lamp on)"},
        {[&] { FeatureListener_updateStatusText(&features, &event); }, "updateStatusText(#7 lamp on)"},
        {[&] { FeatureListener_clearStatusBar(&features); }, "clearStatusBar()"},
        {[&] { FeatureListener_clearStatusText(&features, &done); }, "clearStatusText(done)"},
        {[&] { IntegrationTimeChangeListener_integrationTimeChanged(&times, -5); }, "integrationTimeChanged(-5)"},
        {[&] { MasterClockDivisorListener_masterClockChanged(&clocks, (1LL << 40) + 5); }, "masterClockChanged(1099511627781)"},
        {[&] { KalvadorDispatchListener_dispatchError(&dispatch, &errors, 42); }, "dispatchError(6, 42)"},
        {[&] { AcquisitionListener_pauseSpectrometerAcquisitions(&acquisitions, &device); }, "pause(ProxyDevice)"},
        {[&] { AcquisitionListener_resumeSpectrometerAcquisitions(&acquisitions, &unboundSpectrometer); }, "resume(null)"},
        {[&] { AcquisitionPropertiesListener_acquisitionPropertiesChange(&properties); }, "acquisitionPropertiesChange()"},
        {[&] { SpectrumConsumer_setSource(&consumer, &producer); }, "setSource(512 pixels)"},
    };
    std::string expected;
    for (const Case& c : cases) {
        c.call();
        // The expected record grows by one entry a round, with a separator before each but the
        // first.
        expected += (expected.empty() ? "" : "; ") + std::string(c.heard);
        // Comparing the whole record after each call catches a lost, doubled, misplaced or altered
        // entry at the call that caused it.
        EXPECT_EQ(heard(), expected);
    }
}

TEST_F(ProxiesTest, DevicesCallTheJavaListenersRegisteredThroughProxies) {
    ExposureImageable imaging = castFrom<ExposureImageable>(device);
    Feature feature = castFrom<Feature>(device);
    auto exposures = castFrom<ExposureListener>(recorder);
    auto times = castFrom<IntegrationTimeChangeListener>(recorder);
    auto features = castFrom<FeatureListener>(recorder);

    // The listeners are registered through the ExposureImageable and Feature proxies, while two of
    // the changes below come through the BaseSpecFunctionality proxy. They refer to one device, so
    // the listeners hear of those as well.
    ExposureImageable_addExposureListener(&imaging, &exposures);
    ExposureImageable_addIntegrationTimeChangeListener(&imaging, &times);
    Feature_addFeatureListener(&feature, &features);
    // The three changes each cause one notification: the exposure with its 2500 us, the new
    // integration time, and the power-off status text.
    ExposureImageable_set2DMode(&imaging, 2500);
    spectrometer.setIntegrationTime(20000);
    spectrometer.setPowerState(0);
    EXPECT_EQ(heard(), "newSpectrometerExposure(2500 us); integrationTimeChanged(20000); updateStatusText(#0 power off)");

    // The modes exclude each other: entering 2D mode ends 1D mode, and the call below turns that
    // round.
    EXPECT_EQ(ExposureImageable_is2DMode(&imaging), 1);
    EXPECT_EQ(ExposureImageable_is1DMode(&imaging), 0);
    EXPECT_EQ(ExposureImageable_get2DintegrationTime(&imaging), 2500);
    SpectrometerExposure last;
    ExposureImageable_getLastExposure(&imaging, &last);
    EXPECT_EQ(last.getExposureTime(), 2500);
    // Switches to 1D mode although the argument is 0, so the argument is not an on/off flag.
    ExposureImageable_set1DMode(&imaging, 0);
    EXPECT_EQ(ExposureImageable_is1DMode(&imaging), 1);
    EXPECT_EQ(ExposureImageable_has1DMode(&imaging), 1);
    EXPECT_EQ(ExposureImageable_getCcdWidth(&imaging), 1024);
    EXPECT_EQ(ExposureImageable_getCcdHeight(&imaging), 64);
    JString name;
    Feature_getFeatureName(&feature, &name);
    EXPECT_EQ(text(name), "Power");

    // Once removed, the listener hears nothing more.
    std::string before = heard();
    // The listeners are removed through the same proxies that registered them, and then the same
    // three kinds of change are made again with other values.
    ExposureImageable_removeExposureListener(&imaging, &exposures);
    ExposureImageable_removeIntegrationTimeChangeListener(&imaging, &times);
    Feature_removeFeatureListener(&feature, &features);
    ExposureImageable_set2DMode(&imaging, 10);
    spectrometer.setIntegrationTime(30000);
    spectrometer.setPowerState(1);
    // The record is compared with its state before the removal, so a single late notification
    // would fail the test.
    EXPECT_EQ(heard(), before);
}

TEST_F(ProxiesTest, FeatureEventsKeepWhatTheyAreGiven) {
    JString serial = jstring("PRX00042");
    // The constructor receives null for both texts and 1 as the number. The number is replaced
    // below, while the serial number stays null and is read as no text at the end.
    FeatureEvent event = bvx::testing::boundTo<FeatureEvent>(bvx::testing::newJavaObject(
        "com/brevant/kalvador/interfaces/FeatureEvent", "(Ljava/lang/String;ILjava/lang/String;)V",
        {bvx::testing::nullValue(), bvx::testing::intValue(1), bvx::testing::nullValue()}));
    // (1LL << 35) + 1 is 34359738369; cut to 32 bits it would read back as 1.
    FeatureEvent_setLifespan(&event, (1LL << 35) + 1);
    EXPECT_EQ(FeatureEvent_getLifespan(&event), (1LL << 35) + 1);
    FeatureEvent_setID(&event, -9);
    EXPECT_EQ(FeatureEvent_getID(&event), -9);
    JString command = jstring("strobe 5 ms");
    FeatureEvent_setFeatureCommand(&event, &command);
    JString s;
    FeatureEvent_getFeatureCommand(&event, &s);
    EXPECT_EQ(text(s), "strobe 5 ms");
    // 2^32 milliseconds are about 50 days, so any present-day clock is far beyond it, and a value
    // cut to 32 bits could not pass.
    EXPECT_GT(FeatureEvent_getBirthTime(&event), 1LL << 32);  // milliseconds since 1970, 64 bits wide
    FeatureEvent_getSerialNumber(&event, &s);
    EXPECT_EQ(text(s), "<no text>");
}

// ---- USB ----

TEST_F(ProxiesTest, TheUsbInterfaceLoopsBulkTransfersBackIntoTheCallersBuffer) {
    // The transfers and the endpoint descriptors come from two interfaces of the same device.
    USBInterface usb = castFrom<USBInterface>(device);
    USBEndpointDevice endpoints = castFrom<USBEndpointDevice>(device);
    USBEndpointDescriptor out = endpoints.getEndpoint(1);
    USBEndpointDescriptor* in = USBEndpointDescriptor_Create();
    USBEndpointDevice_getEndpoint(&endpoints, 2, in);
    EXPECT_EQ(out.getEndpointAddress(), 0x01);
    // In a USB endpoint address the top bit marks the direction and the low bits the number, so
    // 0x82 is endpoint 2 towards the host and 0x01 is endpoint 1 away from it. The value has to
    // arrive as 130; as a signed byte it would be -126.
    EXPECT_EQ(in->getEndpointAddress(), 0x82);
    USBEndpointDescriptor none;
    // The device has no endpoint 5, and the descriptor stays unbound.
    USBEndpointDevice_getEndpoint(&endpoints, 5, &none);
    EXPECT_EQ(none.isWrappedObjectNull(), 1);

    CharArray sent = arrayOf<CharArray>({'h', 'e', 'l', 'l', 'o'});
    USBInterface_bulkOut(&usb, &out, &sent, 5);
    // Filled with dots to show which bytes the transfer touches: the five sent arrive at the front
    // and the last three dots remain, although eight were asked for.
    CharArray received = arrayOf<CharArray>(std::vector<char>(8, '.'));
    USBInterface_bulkIn(&usb, in, &received, 8);
    EXPECT_EQ(std::string(received.begin(), received.end()), std::string("hello...", 8));
    CharArray buffer;
    USBInterface_getOutputBuffer(&usb, &buffer);
    // Only the first five bytes are compared, since the device's buffer is not cut to the length
    // of the message.
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "hello");
    USBInterface_getInputBuffer(&usb, &buffer);
    EXPECT_EQ(buffer.getLength(), 64);
    // The input buffer grows from 64 to 128 bytes. The arrays read earlier are copies of the old
    // state, so the sizes are fetched again.
    USBInterface_increaseInputBufferSize(&usb, 128);
    USBInterface_increaseOutputBufferSize(&usb, 256);
    EXPECT_EQ(usb.getInputBuffer().getLength(), 128);
    EXPECT_EQ(usb.getOutputBuffer().getLength(), 256);

    // Returns the timeout that was set before: 0 at first, then the 250 from the first call.
    EXPECT_EQ(USBInterface_setTimeout(&usb, in, 250), 0);
    EXPECT_EQ(USBInterface_setTimeout(&usb, in, 500), 250);
    EXPECT_EQ(USBInterface_isUSB2Mode(&usb), 1);
    JString s;
    USBInterface_getUSBStringDescriptor(&usb, 3, &s);
    EXPECT_EQ(text(s), "PRX00042");
    // 0x2F1A is 12058 in the log, and -1 shows that a negative argument arrives unchanged. The log
    // holds only this call and the close; transfers and timeouts leave no entry.
    USBInterface_openDevice(&usb, 0x2F1A, -1, 2);
    USBInterface_closeDevice(&usb);
    EXPECT_EQ(deviceLog(), "openDevice(12058, -1, 2); closeDevice()");
    USBEndpointDescriptor_Destroy(in);
}

// ---- threads ----

TEST_F(ProxiesTest, OperationsLeaveTheThreadAsTheirKindSays) {
    using bvx::testing::Attachment;
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    const auto A = Attachment::Attached, D = Attachment::Detached;
    // Creating a proxy leaves the thread attached in each of the three runs. Calling a member ends
    // detached in the first two and attached in the third, so an operation that changes kind shows
    // up here.
    bvx::testing::expectThreadEndings({
        {"BaseSpecFunctionality_Create", [&] { made.push_back(BaseSpecFunctionality_Create()); }, A, A, A},
        {"ConfigureFromFile_Create", [&] { made.push_back(ConfigureFromFile_Create()); }, A, A, A},
        {"a member", [&] { spectrometer.getMaxIntensity(); }, D, D, A},
    });
    // Deleted on the test's own thread, after the endings have been checked, so the destructors
    // cannot influence them.
    for (BaseJavaClass* w : made) delete w;
}

// ---- identifiers ----

TEST(Identifiers, TheValueInformationArrayAndProxyClassesResolve) {
    using bvx::testing::expectEveryIdentifierResolves;
    // Only the classes named in this list are checked, so a new proxy or value class has to be
    // added to it.
    expectEveryIdentifierResolves<Spectrum, AnnotatedSpectrum, KalvSpectrum, SpectrometerExposure,
                                  SpectrometerReconstruction, SpectrometerInfo, SpectrometerChannelInfo,
                                  SpectrometerChannelInfoQiv, AcquisitionListener, AcquisitionPropertiesListener,
                                  BaseSpecFunctionality, ConfigureFromFile, ExposureImageable, FPGA, Feature,
                                  FeatureEvent, FeatureListener, FeatureProvider, GUIProvider,
                                  IntegrationTimeChangeListener, MasterClockDivisorListener,
                                  KalvadorDispatchListener, SpectrumConsumer, SpectrumListener, SpectrumProducer,
                                  USBEndpointDevice, USBInterface, UV_VIS_LightSourceQIVCompatible>();
}

TEST(Identifiers, TheNeighbourClassesResolve) {
    using bvx::testing::expectEveryIdentifierResolves;
    // These classes serve the tests as elements, arguments or bases of others, and the lists above
    // do not name them.
    expectEveryIdentifierResolves<Spectrometer, USBSpectrometer, SpectrometerChannel, ExposureListener,
                                  KMTTriggerMode, Laser, LoxaCurrentSample, LoxaVoltageSample, SpectrometerPlugIn,
                                  SpectrumCertificate>();
}

}  // namespace
