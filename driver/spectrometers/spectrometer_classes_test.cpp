// The spectrometer base, value and classic model classes as a whole: every identifier resolves
// against the Java side, the native classes stand in the Java inheritance chain, each constructor
// makes a Java object (through the Java constructor its kind names) or none, and each kind of
// operation leaves the calling thread as it should.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "BindingInspector.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_classes.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::Bound;
using bvx::testing::boundTo;
using bvx::testing::expectConstructions;
using bvx::testing::expectEveryIdentifierResolves;
using bvx::testing::lastArgumentIs;
using bvx::testing::newProxyDevice;
using bvx::testing::standinCallCount;
using bvx::testing::standinCalls;
using bvx::testing::standinLastCall;
using bvx::testing::Unbound;

TEST(SpectrometerClasses, EveryIdentifierResolves) {
    expectEveryIdentifierResolves<SpectrumProducerBase, Spectrometer, USBSpectrometer, NetworkSpectrometer,
                                  SpectrumHandler, SpectrometerChannel, SpectrometerAssembly, SpectrometerFactory,
                                  Coefficients, Bench, Detector, Configuration, FPGARegisters, RawData,
                                  SpectrometerStatus, USBLogicalPortStatus>();
    expectEveryIdentifierResolves<GVN, GVNChannel, QTM7500USB, QTM7500Channel, ZLT6000, KW6000, ZLT370, ZLT190,
                                  ZLT140, ZLT280>();
    expectEveryIdentifierResolves<AutonullingConfiguration, GateDelayListener, MultiChannelListener,
                                  SpectralProcessor>();
}

// ---- the Java inheritance chain ----

template <class Derived, class... Bases>
constexpr bool derivesFromAll = (std::is_base_of_v<Bases, Derived> && ...);

static_assert(derivesFromAll<NetworkSpectrometer, USBSpectrometer, Spectrometer, SpectrumProducerBase, BaseJavaClass>);
static_assert(derivesFromAll<SpectrometerChannel, SpectrumHandler, SpectrumProducerBase, BaseJavaClass>);
static_assert(derivesFromAll<GVNChannel, SpectrometerChannel>);
static_assert(derivesFromAll<QTM7500Channel, SpectrometerChannel>);
static_assert(derivesFromAll<SpectralProcessor, SpectrumHandler>);
template <class... Models>
constexpr bool allUsbSpectrometers = (std::is_base_of_v<USBSpectrometer, Models> && ...);
static_assert(allUsbSpectrometers<GVN, QTM7500USB, ZLT6000, KW6000, ZLT370, ZLT190, ZLT140, ZLT280>);
// The USB model command set is declared by each model, not inherited from a native base.
static_assert(!std::is_base_of_v<ZLT370, ZLT140> && !std::is_base_of_v<ZLT370, ZLT190>);

TEST(SpectrometerClasses, AModelPassesWhereItsBasesAreTaken) {
    ZLT370 model(2);
    Coefficients coefficients;
    // Java receives the model's own object where a Spectrometer is asked for. (The recorder's text of
    // a call shows its arguments' own text, which a model's stand-in records as one more call: the
    // arguments are looked at first.)
    SpectrometerChannel channel(model, coefficients, 1);
    EXPECT_TRUE(lastArgumentIs(0, model.getObject()));
    EXPECT_NE(standinLastCall().find(".SpectrometerChannel.<init>("), std::string::npos) << standinLastCall();
    Configuration configuration(model);
    EXPECT_EQ(configuration.isWrappedObjectNull(), 0);
    EXPECT_TRUE(lastArgumentIs(0, model.getObject()));

    // A member of a base, reached through the base's flat function with the model's pointer, calls
    // the Java method on the model's object: the same method the model's own member reaches.
    SpectrumProducerBase_getNumberOfPixels(&model);
    std::string throughBase = standinLastCall();
    ZLT370_getNumberOfPixels(&model);
    EXPECT_EQ(standinLastCall(), throughBase);
    EXPECT_NE(throughBase.find("zlt370.ZLT370.getNumberOfPixels()I[]"), std::string::npos) << throughBase;
    // USBSpectrometer's own getNumberOfPixels(int) is another Java method.
    USBSpectrometer_getNumberOfPixels(&model, 3);
    EXPECT_NE(standinLastCall().find("ZLT370.getNumberOfPixels(I)I[3]"), std::string::npos) << standinLastCall();
}

// ---- constructors: a Java object or none, through which Java constructor ----

TEST(SpectrometerClasses, EachConstructorMakesTheJavaObjectOfItsKind) {
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    Coefficients coefficients;
    const char* kChannel = "(Lcom/brevant/kalvador/spectrometer/Spectrometer;Lcom/brevant/kalvador/spectrometer/Coefficients;I)V";
    expectConstructions({
        {"SpectrumProducerBase_Create", [] { return SpectrumProducerBase_Create(); }, Unbound},
        {"SpectrumProducerBase_Create_1(5, 6)", [] { return SpectrumProducerBase_Create_1(5, 6); }, Unbound},
        {"SpectrumHandler_Create_1(1, 2)", [] { return SpectrumHandler_Create_1(1, 2); }, Unbound},
        {"Spectrometer_Create", [] { return Spectrometer_Create(); }, Unbound},
        {"NetworkSpectrometer_Create", [] { return NetworkSpectrometer_Create(); }, Unbound},
        {"SpectrometerChannel_Create", [] { return SpectrometerChannel_Create(); }, Unbound},
        {"SpectrometerAssembly_Create", [] { return SpectrometerAssembly_Create(); }, Unbound},
        {"SpectrometerFactory_Create", [] { return SpectrometerFactory_Create(); }, Unbound},
        {"Configuration_Create", [] { return Configuration_Create(); }, Unbound},
        {"RawData_Create", [] { return RawData_Create(); }, Unbound},
        {"GVNChannel_Create", [] { return GVNChannel_Create(); }, Unbound},
        {"QTM7500Channel_Create", [] { return QTM7500Channel_Create(); }, Unbound},
        {"SpectralProcessor_Create", [] { return SpectralProcessor_Create(); }, Unbound},
        {"Bench_Create", [] { return Bench_Create(); }, Bound, "Bench.<init>()V[]"},
        {"Detector_Create", [] { return Detector_Create(); }, Bound, "Detector.<init>()V[]"},
        {"FPGARegisters_Create", [] { return FPGARegisters_Create(); }, Bound, "FPGARegisters.<init>()V[]"},
        {"RawData_Create_1(5)", [] { return RawData_Create_1(5); }, Bound, "RawData.<init>(I)V[5]"},
        {"SpectrometerStatus_Create", [] { return SpectrometerStatus_Create(); }, Bound, "SpectrometerStatus.<init>()V[]"},
        {"USBLogicalPortStatus_Create", [] { return USBLogicalPortStatus_Create(); },
         Bound, "USBLogicalPortStatus.<init>()V[]"},
        {"GVN_Create", [] { return GVN_Create(); }, Bound, "gvn.GVN.<init>()V[]"},
        {"GVN_Create_1(0)", [] { return GVN_Create_1(0); }, Bound, "gvn.GVN.<init>(I)V[0]"},
        {"QTM7500USB_Create(3)", [] { return QTM7500USB_Create(3); }, Bound, "qtm7500usb.QTM7500USB.<init>(I)V[3]"},
        {"QTM7500USB_Create_1", [] { return QTM7500USB_Create_1(); }, Bound, "qtm7500usb.QTM7500USB.<init>()V[]"},
        {"ZLT6000_Create", [] { return ZLT6000_Create(); }, Bound, "zlt6000.ZLT6000.<init>()V[]"},
        {"ZLT6000_Create_1(5)", [] { return ZLT6000_Create_1(5); }, Bound, "zlt6000.ZLT6000.<init>(I)V[5]"},
        {"KW6000_Create_1(0)", [] { return KW6000_Create_1(0); }, Bound, "kw6000.KW6000.<init>(I)V[0]"},
        {"ZLT370_Create_1(-1)", [] { return ZLT370_Create_1(-1); }, Bound, "zlt370.ZLT370.<init>(I)V[-1]"},
        {"ZLT190_Create", [] { return ZLT190_Create(); }, Bound, "zlt190.ZLT190.<init>()V[]"},
        {"ZLT140_Create_1(7)", [] { return ZLT140_Create_1(7); }, Bound, "zlt140.ZLT140.<init>(I)V[7]"},
        {"ZLT280_Create_1(8)", [] { return ZLT280_Create_1(8); }, Bound, "zlt280.ZLT280.<init>(I)V[8]"},
        {"AutonullingConfiguration_Create_1", [] { return AutonullingConfiguration_Create_1(1, 0, 3, 0.5); },
         Bound, "autonulling.AutonullingConfiguration.<init>(IIID)V[1, 0, 3, 0.5]"},
        {"SpectrometerAssembly_Create_1", [&] { return SpectrometerAssembly_Create_1(&device); },
         Bound, "SpectrometerAssembly.<init>(Lcom/brevant/kalvador/spectrometer/Spectrometer;)V", {device.getObject()}},
        {"Configuration_Create_1", [&] { return Configuration_Create_1(&device); },
         Bound, "Configuration.<init>(Lcom/brevant/kalvador/spectrometer/Spectrometer;)V", {device.getObject()}},
        {"SpectrometerChannel_Create_1", [&] { return SpectrometerChannel_Create_1(&device, &coefficients, 2); },
         Bound, "spectrometer.SpectrometerChannel.<init>", {device.getObject()}},
        {"GVNChannel_Create_1", [&] { return GVNChannel_Create_1(&device, &coefficients, 1); },
         Bound, "gvn.GVNChannel.<init>", {device.getObject()}},
        {"QTM7500Channel_Create_1", [&] { return QTM7500Channel_Create_1(&device, &coefficients, 2); },
         Bound, "qtm7500usb.QTM7500Channel.<init>", {device.getObject()}},
    });

    // A channel class's constructor runs the base channel's default constructor: the one Java
    // object made is the channel class's own, built from the two wrappers' objects and the index.
    // (The recorder notes each Java constructor of the chain, the bases' argument-free ones too.)
    bvx::testing::standinReset();
    QTM7500Channel channel(device, coefficients, 2);
    int withArguments = 0;
    for (const std::string& call : standinCalls()) withArguments += call.find(kChannel) != std::string::npos;
    EXPECT_EQ(withArguments, 1);
    const std::string last = standinLastCall();
    EXPECT_NE(last.find(std::string("QTM7500Channel.<init>") + kChannel), std::string::npos) << last;
    EXPECT_EQ(last.substr(last.size() - 4), ", 2]") << last;
}

TEST(SpectrometerClasses, ACopyOfAModelSharesItsJavaObjectAndMakesNone) {
    ZLT6000 model(4);
    bvx::testing::standinReset();
    {
        ZLT6000 copy(model);
        EXPECT_EQ(standinCallCount(), 0);
        EXPECT_TRUE(bvx::testing::sameObject(copy.getObject(), model.getObject()));
        ZLT6000 assigned;
        assigned = model;
        EXPECT_TRUE(bvx::testing::sameObject(assigned.getObject(), model.getObject()));
        assigned = assigned;  // self-assignment changes nothing
        EXPECT_TRUE(bvx::testing::sameObject(assigned.getObject(), model.getObject()));
    }
    // Destroying the copies leaves the source bound and usable.
    ASSERT_EQ(model.isWrappedObjectNull(), 0);
    model.setGateFrequency(12);
    EXPECT_NE(standinLastCall().find("ZLT6000.setGateFrequency(I)V[12]"), std::string::npos) << standinLastCall();
}

// ---- how each kind of operation leaves the thread ----

TEST(SpectrometerClasses, OperationsLeaveTheThreadAsTheirKindSays) {
    using bvx::testing::Attachment;
    USBSpectrometer device = boundTo<USBSpectrometer>(newProxyDevice());
    Coefficients coefficients;
    ZLT370 model;
    ZLT370 other(model);
    SpectrometerFactory factory;
    SpectrometerChannel channel(device, coefficients, 1);
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    std::vector<std::unique_ptr<SpectrometerArray>> arrays;
    auto keep = [&](BaseJavaClass* w) { made.push_back(w); };
    SpectrometerStatus* status = SpectrometerStatus_Create();
    keep(status);

    const auto A = Attachment::Attached, D = Attachment::Detached;
    bvx::testing::expectThreadEndings({
        // The abstract bases detach a thread that they attached, whichever constructor.
        {"SpectrumProducerBase_Create", [&] { keep(SpectrumProducerBase_Create()); }, D, D, A},
        {"SpectrumProducerBase_Create_1", [&] { keep(SpectrumProducerBase_Create_1(3, 4)); }, D, D, A},
        {"SpectrumHandler_Create", [&] { keep(SpectrumHandler_Create()); }, D, D, A},
        {"SpectrumHandler_Create_1", [&] { keep(SpectrumHandler_Create_1(3, 4)); }, D, D, A},
        {"NetworkSpectrometer_Create", [&] { keep(NetworkSpectrometer_Create()); }, D, D, A},
        // Every other constructor leaves it attached, whether it makes a Java object or not.
        {"SpectrometerChannel_Create_1", [&] { keep(SpectrometerChannel_Create_1(&device, &coefficients, 0)); },
         A, A, A},
        {"SpectrometerAssembly_Create", [&] { keep(SpectrometerAssembly_Create()); }, A, A, A},
        {"SpectrometerFactory_Create", [&] { keep(SpectrometerFactory_Create()); }, A, A, A},
        {"Configuration_Create", [&] { keep(Configuration_Create()); }, A, A, A},
        {"RawData_Create_1", [&] { keep(RawData_Create_1(1)); }, A, A, A},
        {"FPGARegisters_Create", [&] { keep(FPGARegisters_Create()); }, A, A, A},
        {"ZLT370_Create (abstract bases inside)", [&] { keep(ZLT370_Create()); }, A, A, A},
        {"QTM7500USB_Create", [&] { keep(QTM7500USB_Create(1)); }, A, A, A},
        {"GVNChannel_Create", [&] { keep(GVNChannel_Create()); }, A, A, A},
        {"SpectralProcessor_Create", [&] { keep(SpectralProcessor_Create()); }, A, A, A},
        // Copies, assignments and members detach; so does a member that makes abstract-base
        // wrappers for its result.
        {"a model's copy constructor", [&] { keep(new ZLT370(model)); }, D, D, A},
        {"an assignment", [&] { other = model; }, D, D, A},
        {"a member", [&] { model.getActualIntegrationTime(); }, D, D, A},
        // (A result made straight into a new object is not destroyed: destroying it would attach.)
        {"SpectrometerFactory::getAllSpectrometers",
         [&] { arrays.emplace_back(new SpectrometerArray(factory.getAllSpectrometers())); }, D, D, A},
        {"a member returning a Spectrometer", [&] { keep(new Spectrometer(channel.getSpectrometer())); }, D, D, A},
        // A flat function that binds the caller's wrapper leaves the thread attached.
        {"ZLT370_getStatus", [&] { ZLT370_getStatus(&model, status); }, A, A, A},
    });
    for (BaseJavaClass* w : made) delete w;
}

}  // namespace
