// The FPGA-generation model classes as a whole: every identifier resolves against the Java side,
// the native classes stand in the Java inheritance chain, each constructor makes the Java object of
// its kind (or none), the ZLT6kp part serves the ZLT6000Plus and Marlo objects, the status classes
// keep their own Java object, the trigger modes read their values at every construction, and each
// kind of operation leaves the calling thread as it should.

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
using bvx::testing::expectConstructions;
using bvx::testing::expectEveryIdentifierResolves;
using bvx::testing::isInstanceOf;
using bvx::testing::lastCallHas;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::standinCallCount;
using bvx::testing::standinCalls;
using bvx::testing::standinLastCall;
using bvx::testing::Unbound;

TEST(FpgaModelClasses, EveryIdentifierResolves) {
    expectEveryIdentifierResolves<ZLT6kp, ZLT6000Plus, Marlo, KW6000Plus, KW8000, VeskPro6000, JX38000, Vesk6000,
                                  ZLT8000, T4619>();
    expectEveryIdentifierResolves<ZLT6000PlusStatus, KW6000PlusStatus, KW8000Status, ZLT8000Status, T4619Status,
                                  KW6000PlusTriggerMode, JX38000TriggerMode, USBFeature, VRDChannel>();
}

// ---- the Java inheritance chain ----

template <class Base, class... Derived>
constexpr bool allDeriveFrom = (std::is_base_of_v<Base, Derived> && ...);

static_assert(allDeriveFrom<USBSpectrometer, ZLT6kp, KW6000Plus, KW8000, VeskPro6000, JX38000, Vesk6000, ZLT8000,
                            T4619>);
static_assert(allDeriveFrom<ZLT6kp, ZLT6000Plus, Marlo>);
static_assert(allDeriveFrom<SpectrometerStatus, ZLT6000PlusStatus, KW6000PlusStatus, KW8000Status, ZLT8000Status,
                            T4619Status>);
static_assert(allDeriveFrom<ExternalTriggerMode, KW6000PlusTriggerMode, JX38000TriggerMode>);
static_assert(allDeriveFrom<SpectrometerChannel, VRDChannel>);
// The command sets are declared by each model, not inherited from a native base; the VeskPro6000 is
// a class of its own, not a Vesk6000.
static_assert(!std::is_base_of_v<Vesk6000, VeskPro6000> && !std::is_base_of_v<ZLT8000, T4619>);
static_assert(!std::is_base_of_v<ZLT6000Plus, Marlo> && !std::is_base_of_v<Marlo, ZLT6000Plus>);

// ---- constructors: a Java object or none, through which Java constructor ----

TEST(FpgaModelClasses, EachConstructorMakesTheJavaObjectOfItsKind) {
#define JAVA(path) "com/brevant/kalvador/spectrometer/" path
    expectConstructions({
        {"ZLT6kp_Create", [] { return ZLT6kp_Create(); }, Unbound},
        {"KW6000PlusTriggerMode_Create", [] { return KW6000PlusTriggerMode_Create(); }, Unbound},
        {"JX38000TriggerMode_Create", [] { return JX38000TriggerMode_Create(); }, Unbound},
        {"USBFeature_Create", [] { return USBFeature_Create(); }, Unbound},
        {"VRDChannel_Create", [] { return VRDChannel_Create(); }, Unbound},
        {"ZLT6000Plus_Create", [] { return ZLT6000Plus_Create(); },
         Bound, "ZLT6000Plus.<init>()V[]", {}, JAVA("zlt6000plus/ZLT6000Plus")},
        {"ZLT6000Plus_Create_1(5)", [] { return ZLT6000Plus_Create_1(5); },
         Bound, "ZLT6000Plus.<init>(I)V[5]", {}, JAVA("zlt6000plus/ZLT6000Plus")},
        {"Marlo_Create", [] { return Marlo_Create(); }, Bound, "marlo.Marlo.<init>()V[]", {}, JAVA("marlo/Marlo")},
        {"Marlo_Create_1(-1)", [] { return Marlo_Create_1(-1); },
         Bound, "marlo.Marlo.<init>(I)V[-1]", {}, JAVA("marlo/Marlo")},
        {"KW6000Plus_Create", [] { return KW6000Plus_Create(); },
         Bound, "KW6000Plus.<init>()V[]", {}, JAVA("kw6000plus/KW6000Plus")},
        {"KW6000Plus_Create_1(2)", [] { return KW6000Plus_Create_1(2); },
         Bound, "KW6000Plus.<init>(I)V[2]", {}, JAVA("kw6000plus/KW6000Plus")},
        {"KW8000_Create", [] { return KW8000_Create(); }, Bound, "KW8000.<init>()V[]", {}, JAVA("kw8000/KW8000")},
        {"KW8000_Create_1(3)", [] { return KW8000_Create_1(3); },
         Bound, "KW8000.<init>(I)V[3]", {}, JAVA("kw8000/KW8000")},
        {"VeskPro6000_Create", [] { return VeskPro6000_Create(); },
         Bound, "VeskPro6000.<init>()V[]", {}, JAVA("veskpro6000/VeskPro6000")},
        {"VeskPro6000_Create_1(4)", [] { return VeskPro6000_Create_1(4); },
         Bound, "VeskPro6000.<init>(I)V[4]", {}, JAVA("veskpro6000/VeskPro6000")},
        {"JX38000_Create", [] { return JX38000_Create(); }, Bound, "JX38000.<init>()V[]", {}, JAVA("jx38000/JX38000")},
        {"JX38000_Create_1(5)", [] { return JX38000_Create_1(5); },
         Bound, "JX38000.<init>(I)V[5]", {}, JAVA("jx38000/JX38000")},
        {"Vesk6000_Create", [] { return Vesk6000_Create(); },
         Bound, "Vesk6000.<init>()V[]", {}, JAVA("vesk6000/Vesk6000")},
        {"Vesk6000_Create_1(6)", [] { return Vesk6000_Create_1(6); },
         Bound, "Vesk6000.<init>(I)V[6]", {}, JAVA("vesk6000/Vesk6000")},
        {"ZLT8000_Create", [] { return ZLT8000_Create(); }, Bound, "ZLT8000.<init>()V[]", {}, JAVA("zlt8000/ZLT8000")},
        {"ZLT8000_Create_1(0)", [] { return ZLT8000_Create_1(0); },
         Bound, "ZLT8000.<init>(I)V[0]", {}, JAVA("zlt8000/ZLT8000")},
        {"T4619_Create", [] { return T4619_Create(); },
         Bound, "t4619Prototype.T4619.<init>()V[]", {}, JAVA("t4619Prototype/T4619")},
        {"T4619_Create_1(7)", [] { return T4619_Create_1(7); },
         Bound, "t4619Prototype.T4619.<init>(I)V[7]", {}, JAVA("t4619Prototype/T4619")},
        {"KW6000PlusTriggerMode_Create_1(2)", [] { return KW6000PlusTriggerMode_Create_1(2); },
         Bound, "KW6000PlusTriggerMode.<init>(I)V[2]", {}, JAVA("kw6000plus/KW6000PlusTriggerMode")},
        {"JX38000TriggerMode_Create_1(-9)", [] { return JX38000TriggerMode_Create_1(-9); },
         Bound, "JX38000TriggerMode.<init>(I)V[-9]", {}, JAVA("jx38000/JX38000TriggerMode")},
        {"ZLT6000PlusStatus_Create", [] { return ZLT6000PlusStatus_Create(); },
         Bound, "ZLT6000PlusStatus.<init>()V[]", {}, JAVA("zlt6000plus/ZLT6000PlusStatus")},
        {"KW6000PlusStatus_Create", [] { return KW6000PlusStatus_Create(); },
         Bound, "KW6000PlusStatus.<init>()V[]", {}, JAVA("kw6000plus/KW6000PlusStatus")},
        {"KW8000Status_Create", [] { return KW8000Status_Create(); },
         Bound, "KW8000Status.<init>()V[]", {}, JAVA("kw8000/KW8000Status")},
        {"ZLT8000Status_Create", [] { return ZLT8000Status_Create(); },
         Bound, "ZLT8000Status.<init>()V[]", {}, JAVA("zlt8000/ZLT8000Status")},
        {"T4619Status_Create", [] { return T4619Status_Create(); },
         Bound, "T4619Status.<init>()V[]", {}, JAVA("t4619Prototype/T4619Status")},
    });
#undef JAVA
}

TEST(FpgaModelClasses, AStatusMakesTheBaseJavaStatusFirstAndKeepsItsOwn) {
    // Registrations held by a plain status wrapper: its Java object and class.
    SpectrometerStatus* plain = SpectrometerStatus_Create();
    const int baseline = liveReferences();
    SpectrometerStatus_Destroy(plain);

    using Make = SpectrometerStatus* (*)();
    const std::pair<Make, const char*> statuses[] = {
        {[]() -> SpectrometerStatus* { return ZLT6000PlusStatus_Create(); }, "zlt6000plus.ZLT6000PlusStatus"},
        {[]() -> SpectrometerStatus* { return KW6000PlusStatus_Create(); }, "kw6000plus.KW6000PlusStatus"},
        {[]() -> SpectrometerStatus* { return KW8000Status_Create(); }, "kw8000.KW8000Status"},
        {[]() -> SpectrometerStatus* { return ZLT8000Status_Create(); }, "zlt8000.ZLT8000Status"},
        {[]() -> SpectrometerStatus* { return T4619Status_Create(); }, "t4619Prototype.T4619Status"},
    };
    for (const auto& [make, javaClass] : statuses) {
        SCOPED_TRACE(javaClass);
        bvx::testing::standinReset();
        SpectrometerStatus* status = make();
        std::vector<std::string> calls = standinCalls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.front(), "com.brevant.kalvador.spectrometer.SpectrometerStatus.<init>()V[]");
        EXPECT_EQ(calls.back(), std::string("com.brevant.kalvador.spectrometer.") + javaClass + ".<init>()V[]");
        // The base's Java status is released again: one object is held, as by a plain status.
        EXPECT_EQ(liveReferences(), baseline);
        delete status;
    }
}

TEST(FpgaModelClasses, ACopyOfAModelSharesItsJavaObjectAndMakesNone) {
    auto expectSharedCopy = [](auto& model) {
        using Model = std::remove_reference_t<decltype(model)>;
        bvx::testing::standinReset();
        {
            Model copy(model);
            EXPECT_EQ(standinCallCount(), 0) << standinLastCall();
            EXPECT_TRUE(sameObject(copy.getObject(), model.getObject()));
            copy.setStrobeDelay(3);  // the copy reaches the source's Java object
        }
        EXPECT_EQ(model.isWrappedObjectNull(), 0);
        model.setStrobeDelay(4);
        EXPECT_TRUE(lastCallHas(".setStrobeDelay(I)V[4]")) << standinLastCall();
    };
    ZLT6000Plus plus;
    Marlo marlo(1);
    KW6000Plus kw6000Plus;
    KW8000 kw8000;
    VeskPro6000 veskPro;
    JX38000 jx;
    Vesk6000 vesk;
    ZLT8000 zlt8000;
    T4619 t4619;
    expectSharedCopy(plus);
    expectSharedCopy(marlo);
    expectSharedCopy(kw6000Plus);
    expectSharedCopy(kw8000);
    expectSharedCopy(veskPro);
    expectSharedCopy(jx);
    expectSharedCopy(vesk);
    expectSharedCopy(zlt8000);
    expectSharedCopy(t4619);

    ZLT8000Status status;
    bvx::testing::standinReset();
    ZLT8000Status copied(status);
    EXPECT_TRUE(sameObject(copied.getObject(), status.getObject()));
    EXPECT_TRUE(isInstanceOf(copied.getObject(), "com/brevant/kalvador/spectrometer/zlt8000/ZLT8000Status"));
}

// ---- the ZLT6kp part serves the ZLT6000Plus and Marlo objects ----

TEST(FpgaModelClasses, TheZlt6kpPartServesTheModelsObjects) {
    ZLT6000Plus plus(0);
    Marlo marlo;

    // An unbound ZLT6kp until a model is assigned to it; destroying it leaves the model usable.
    ZLT6kp* base = ZLT6kp_Create();
    EXPECT_EQ(base->isWrappedObjectNull(), 1);
    *base = plus;
    EXPECT_TRUE(sameObject(base->getObject(), plus.getObject()));
    ZLT6kp_setStrobeDelay(base, 9);
    EXPECT_TRUE(lastCallHas("zlt6000plus.ZLT6000Plus.setStrobeDelay(I)V[9]")) << standinLastCall();
    ZLT6kp_Destroy(base);
    plus.setStrobeDelay(10);
    EXPECT_TRUE(lastCallHas("zlt6000plus.ZLT6000Plus.setStrobeDelay(I)V[10]")) << standinLastCall();

    // The ZLT6kp flat functions take the models' pointers and reach their Java objects.
    ZLT6kp_setStrobeDelay(&marlo, 11);
    EXPECT_TRUE(lastCallHas("marlo.Marlo.setStrobeDelay(I)V[11]")) << standinLastCall();
    DoubleArray* wavelengths = DoubleArray_Create();
    ZLT6kp_getWavelengths(&plus, 0, wavelengths);
    EXPECT_TRUE(lastCallHas("zlt6000plus.ZLT6000Plus.getWavelengths(I)[D[0]")) << standinLastCall();
    EXPECT_EQ(DoubleArray_getLength(wavelengths), 3);  // what the stand-in answered
    ZLT6000Plus_getWavelengths(&plus, 1, wavelengths);  // the model's own member, on Linux
    EXPECT_TRUE(lastCallHas("zlt6000plus.ZLT6000Plus.getWavelengths(I)[D[1]")) << standinLastCall();
    DoubleArray_Destroy(wavelengths);
    ZLT6kp_getCollectionArea(&plus);
    EXPECT_TRUE(lastCallHas("zlt6000plus.ZLT6000Plus.getCollectionArea()D[]")) << standinLastCall();

    // The model's own openSpectrometer and the ZLT6kp one reach the same Java method.
    bvx::testing::standinReset();
    plus.openSpectrometer(0);
    static_cast<ZLT6kp&>(plus).openSpectrometer(0);
    Marlo_openSpectrometer(&marlo, 0);
    ZLT6kp_openSpectrometer(&marlo, 0);
    EXPECT_EQ(standinCalls(), (std::vector<std::string>{
                                  "com.brevant.kalvador.spectrometer.zlt6000plus.ZLT6000Plus.openSpectrometer(I)V[0]",
                                  "com.brevant.kalvador.spectrometer.zlt6000plus.ZLT6000Plus.openSpectrometer(I)V[0]",
                                  "com.brevant.kalvador.spectrometer.marlo.Marlo.openSpectrometer(I)V[0]",
                                  "com.brevant.kalvador.spectrometer.marlo.Marlo.openSpectrometer(I)V[0]"}));

    // A ZLT6kp copied out of a Marlo is a second wrapper of the Marlo's Java object.
    ZLT6kp copy(marlo);
    EXPECT_TRUE(sameObject(copy.getObject(), marlo.getObject()));
}

// ---- trigger modes ----

void setStaticInt(const char* className, const char* field, int value) {
    bvx::testing::withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass(className);
        bvx::testing::checkJava(env, "FindClass");
        jfieldID id = env->GetStaticFieldID(cls, field, "I");
        bvx::testing::checkJava(env, "GetStaticFieldID");
        env->SetStaticIntField(cls, id, value);
        return 0;
    });
}

TEST(FpgaModelClasses, TriggerModesReadTheirValuesAtEveryConstruction) {
    const char* kw = "com/brevant/kalvador/spectrometer/kw6000plus/KW6000PlusTriggerMode";
    const char* jx = "com/brevant/kalvador/spectrometer/jx38000/JX38000TriggerMode";
    KW6000PlusTriggerMode unbound;
    EXPECT_EQ(unbound.isWrappedObjectNull(), 1);
    EXPECT_EQ(unbound.KW6KP_TRIGGER_MODE_LEVEL, 2);
    EXPECT_EQ(unbound.KW6KP_TRIGGER_MODE_EDGE, 4);
    EXPECT_EQ(unbound.EXTERNAL_TRIGGER_HARDWARE, 3);  // the base's values too
    JX38000TriggerMode jxMode(1);
    EXPECT_EQ(jxMode.JX38000_TRIGGER_MODE_SYNC, 2);

    // Every constructor reads the Java values as they are now; objects made before keep theirs.
    setStaticInt(kw, "KW6KP_TRIGGER_MODE_SYNC", 33);
    setStaticInt(jx, "JX38000_TRIGGER_MODE_EDGE", 44);
    KW6000PlusTriggerMode made(2);
    KW6000PlusTriggerMode copied(made);
    KW6000PlusTriggerMode* flat = KW6000PlusTriggerMode_Create();
    for (const KW6000PlusTriggerMode* mode : {&made, &copied, flat})
        EXPECT_EQ(mode->KW6KP_TRIGGER_MODE_SYNC, 33);
    EXPECT_EQ(unbound.KW6KP_TRIGGER_MODE_SYNC, 3);
    JX38000TriggerMode jxCopy(jxMode);
    EXPECT_EQ(jxCopy.JX38000_TRIGGER_MODE_EDGE, 44);
    EXPECT_EQ(jxMode.JX38000_TRIGGER_MODE_EDGE, 3);
    setStaticInt(kw, "KW6KP_TRIGGER_MODE_SYNC", 3);
    setStaticInt(jx, "JX38000_TRIGGER_MODE_EDGE", 3);
    KW6000PlusTriggerMode_Destroy(flat);

    // The inherited getters act on the trigger mode's own Java object; toString is the model's.
    EXPECT_EQ(made.getExternalTriggerMode(), 2);
    EXPECT_EQ(bvx::testing::text(made.toString()), "KW6000Plus trigger mode 2");
    JString* text = JString_Create();
    JX38000TriggerMode_toString(&jxCopy, text);
    EXPECT_EQ(bvx::testing::text(*text), "JX38000 trigger mode 1");
    ExternalTriggerMode_toString(&jxCopy, text);  // Java dispatch reaches the same method
    EXPECT_EQ(bvx::testing::text(*text), "JX38000 trigger mode 1");
    JString_Destroy(text);
    // An unbound trigger mode answers its defaults without calling Java.
    EXPECT_EQ(unbound.getExternalTriggerMode(), 0);
    EXPECT_EQ(unbound.toString().getLength(), 0);
}

// ---- how each kind of operation leaves the thread ----

TEST(FpgaModelClasses, OperationsLeaveTheThreadAsTheirKindSays) {
    using bvx::testing::Attachment;
    ZLT8000 model;
    JX38000 jx;
    ZLT8000Status status;
    KW6000PlusTriggerMode mode(1);
    BitSet* bits = BitSet_Create();
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    auto keep = [&](BaseJavaClass* w) { made.push_back(w); };

    const auto A = Attachment::Attached, D = Attachment::Detached;
    bvx::testing::expectThreadEndings({
        // Constructors called by the caller leave the thread attached, whether they make a Java
        // object or not (the abstract bases inside detach, and the model attaches again).
        {"ZLT6kp_Create", [&] { keep(ZLT6kp_Create()); }, A, A, A},
        {"ZLT6000Plus_Create", [&] { keep(ZLT6000Plus_Create()); }, A, A, A},
        {"KW8000_Create_1", [&] { keep(KW8000_Create_1(1)); }, A, A, A},
        {"ZLT8000Status_Create", [&] { keep(ZLT8000Status_Create()); }, A, A, A},
        {"KW6000PlusTriggerMode_Create", [&] { keep(KW6000PlusTriggerMode_Create()); }, A, A, A},
        {"JX38000TriggerMode_Create_1", [&] { keep(JX38000TriggerMode_Create_1(2)); }, A, A, A},
        {"USBFeature_Create", [&] { keep(USBFeature_Create()); }, A, A, A},
        // Copies and members detach, a member that makes a model wrapper for its result too.
        {"a model's copy constructor", [&] { keep(new ZLT8000(model)); }, D, D, A},
        {"a status's copy constructor", [&] { keep(new ZLT8000Status(status)); }, D, D, A},
        {"a trigger mode's copy constructor", [&] { keep(new KW6000PlusTriggerMode(mode)); }, D, D, A},
        {"a member", [&] { model.getValueBit(1); }, D, D, A},
        {"JX38000::getSpectrometer", [&] { keep(new JX38000(jx.getSpectrometer())); }, D, D, A},
        // A flat function that binds the caller's wrapper leaves the thread attached.
        {"ZLT8000_getValueBits", [&] { ZLT8000_getValueBits(&model, bits); }, A, A, A},
    });
    for (BaseJavaClass* w : made) delete w;
    BitSet_Destroy(bits);
}

}  // namespace
