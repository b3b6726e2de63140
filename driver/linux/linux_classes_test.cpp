// The Linux-edition classes as a whole: every class finds its Java class and members and stands in
// the Java inheritance chain; each constructor makes the Java object of its kind (through the Java
// constructor it names, with its arguments in order) or none, and leaves the thread attached or
// detached as its kind says; copies and assignments share one Java object.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ClassFacts.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_class_lists.h"
#include "Kalvador_flat.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::Attachment;
using bvx::testing::boundTo;
using bvx::testing::Bound;
using bvx::testing::Construction;
using bvx::testing::expectConstructions;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::standinInstance;
using bvx::testing::standinLastCall;
using bvx::testing::Unbound;

// ---- identifiers and the Java inheritance chain ----

#define BVX_DERIVES(C, B) static_assert(std::is_base_of_v<B, C>, #C " derives from " #B);
// Runs at compile time, once for each pair in the list. is_base_of also accepts an indirect base,
// so this proves that the class descends from its listed base, not that it does so directly.
BVX_CLASSES_OF_DRIVER_LINUX(BVX_DERIVES)
#undef BVX_DERIVES
// The feature interfaces whose members these classes repeat are no native bases of theirs.
static_assert(!std::is_base_of_v<Autonulling, QivUSB> && !std::is_base_of_v<MultiChannelProvider, QivNetwork>);
// The network board stands apart from MultiChannelImpl_QivUSB, which is a USB feature: its
// constructor takes a QivNetwork and no USB interface, so it must not be accepted where a
// USBFeature is expected.
static_assert(!std::is_base_of_v<USBFeature, MultiChannelImpl_QivNetwork>);
// The Impl wrappers do not convert to their interface wrappers in C++, even where the names
// suggest it. Code that needs the interface cannot simply pass the Impl by base reference.
static_assert(!std::is_base_of_v<Calibration, CalibrationImpl> && !std::is_base_of_v<Firmware, FirmwareImpl>);
static_assert(!std::is_base_of_v<BadPixelRemoval, BadPixelRemovalImpl>);
// Completes the chain for DXVRaman, whose direct base this is: through it the module can be used
// as a USBSpectrometer.
static_assert(std::is_base_of_v<USBSpectrometer, DXVRamanSpectrometer>);

// What a class lacks in Java, and whether its Java class extends that of its native base.
template <class C, class B>
void expectResolvesAndExtendsItsBase(const char* name) {
    // C is the wrapper to examine and B its native base; `name` serves to label the failures.
    bvx::testing::ClassFacts facts = bvx::testing::factsOf<C, B>(name);
    // Compared with an empty list, and not merely tested for being empty, so that a failure prints
    // the names of the members that were not found.
    EXPECT_EQ(facts.unresolved, std::vector<std::string>()) << name;
    // Two conditions in one: the Java class itself was found, and it extends the Java class of B.
    // The C++ inheritance is checked separately by the static assertions.
    EXPECT_TRUE(facts.boundClass && facts.extendsJavaBase) << name;
}

TEST(LinuxEditionClasses, EveryClassResolvesAndExtendsTheJavaClassOfItsBase) {
    // Looking up classes and members creates Java references. The count at the end must return to
    // this one, so the lookups for the whole list may leave nothing behind.
    int baseline = liveReferences();
#define BVX_CHECK(C, B) expectResolvesAndExtendsItsBase<C, B>(#C);
    BVX_CLASSES_OF_DRIVER_LINUX(BVX_CHECK)
#undef BVX_CHECK
    expectResolvesAndExtendsItsBase<DXVRamanSpectrometer, USBSpectrometer>("DXVRamanSpectrometer");
    // Taken after the last lookup, so a reference left by one class shows here as a total, without
    // the name of that class.
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(LinuxEditionClasses, DestroyingNothingDoesNothing) {
// Pastes the class name onto _Destroy, so the test also fails to build if a class in the list has
// no such flat function. There is nothing to compare afterwards: passing means that each call
// returned.
#define BVX_DESTROY(C, B) C##_Destroy(nullptr);
    BVX_CLASSES_OF_DRIVER_LINUX(BVX_DESTROY)
#undef BVX_DESTROY
}

// ---- constructors ----

// A new global reference to an object of the named class made without running a constructor: an
// argument of the Java class for a constructor that only passes it on.
jobject allocated(const char* className) {
    // The JNI environment belongs to the current thread, so the work is done inside withJava and
    // only a global reference leaves it.
    return bvx::testing::withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass(className);
        // Checked at once, because a class that is not found leaves a Java exception pending, and
        // AllocObject must not be called with one or with a null class.
        bvx::testing::checkJava(env, className);
        // AllocObject skips the constructors, so the object's fields hold Java's default values.
        // It will do as an argument to pass on, but not for calling methods that rely on its
        // state.
        return env->NewGlobalRef(env->AllocObject(cls));
    });
}

// Bound wrappers of every kind that a constructor takes.
struct Arguments {
    // The members are initialized from top to bottom, so one that uses another must stand below
    // it.
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    QivUSB qivUsb;
    // Given a number because the default constructor makes no Java object, and a null argument
    // could not be told apart by identity. The Simulation below needs its number for the same
    // reason.
    QivNetwork qivNetwork{4};
    JSocket socket = boundTo<JSocket>(allocated("com/brevant/kalvador/jwrappers/JSocket"));
    DXVRaman module;
    // Copied from `module` above it, so both share one Java object; moving this line above that
    // one would copy a wrapper that is not yet constructed.
    DXVRamanSpectrometer moduleBase{module};  // the module, as its base
    Simulation simulation{0};
    Coefficients coefficients;
    DXVRamanCalibration calibration;
};

// The lambdas keep a reference to `a`, and the table stores the Java objects of its wrappers, so
// `a` must outlive the returned vector and must not be rebound in between.
std::vector<Construction> constructions(Arguments& a) {
    const std::string usb = "Lcom/brevant/kalvador/interfaces/USBInterface;";
    // Each row gives a flat constructor's name, a function that calls it, and whether the result
    // holds a Java object. Where plain numbers are passed, the recorded text is given with its
    // arguments, as in ".<init>(I)V[7]". Where objects are passed, the text stops after the
    // signature and the objects follow in order, to be compared by identity and not by how they
    // print. Unbound rows give no Java call.
    return {
        {"QivUSB_Create", [] { return QivUSB_Create(); }, Bound, ".<init>()V[]"},
        {"QivUSB_Create_1", [] { return QivUSB_Create_1(7); }, Bound, ".<init>(I)V[7]"},
        {"QivNetwork_Create", [] { return QivNetwork_Create(); }, Unbound},
        {"QivNetwork_Create_1", [] { return QivNetwork_Create_1(5); }, Bound, ".<init>(I)V[5]"},
        {"QivNetwork_Create_3", [&] { return QivNetwork_Create_3(&a.socket); }, Bound,
         ".<init>(Lcom/brevant/kalvador/jwrappers/JSocket;)V", {a.socket.getObject()}},
        {"MultiChannelImpl_QivUSB_Create", [] { return MultiChannelImpl_QivUSB_Create(); }, Unbound},
        {"MultiChannelImpl_QivUSB_Create_1", [&] { return MultiChannelImpl_QivUSB_Create_1(&a.usb, &a.qivUsb); }, Bound,
         ".<init>(" + usb + "Lcom/brevant/kalvador/spectrometer/qiv/QivUSB;)V", {a.usb.getObject(), a.qivUsb.getObject()}},
        {"MultiChannelImpl_QivNetwork_Create", [] { return MultiChannelImpl_QivNetwork_Create(); }, Unbound},
        {"MultiChannelImpl_QivNetwork_Create_1", [&] { return MultiChannelImpl_QivNetwork_Create_1(&a.qivNetwork); }, Bound,
         ".<init>(Lcom/brevant/kalvador/spectrometer/qiv/QivNetwork;)V", {a.qivNetwork.getObject()}},
        {"LTF384_Create", [] { return LTF384_Create(); }, Bound, ".<init>()V[]"},
        {"LTF384_Create_1", [] { return LTF384_Create_1(2); }, Bound, ".<init>(I)V[2]"},
        {"LTF768_Create", [] { return LTF768_Create(); }, Bound, ".<init>()V[]"},
        {"LTF768_Create_1", [] { return LTF768_Create_1(3); }, Bound, ".<init>(I)V[3]"},
        {"LTFRowan384_Create", [] { return LTFRowan384_Create(); }, Bound, ".<init>()V[]"},
        {"LTFRowan384_Create_1", [] { return LTFRowan384_Create_1(4); }, Bound, ".<init>(I)V[4]"},
        {"LTFRowan768_Create", [] { return LTFRowan768_Create(); }, Bound, ".<init>()V[]"},
        {"LTFRowan768_Create_1", [] { return LTFRowan768_Create_1(5); }, Bound, ".<init>(I)V[5]"},
        {"DXVRaman_Create", [] { return DXVRaman_Create(); }, Bound, ".<init>()V[]"},
        {"DXVRaman_Create_1", [] { return DXVRaman_Create_1(6); }, Bound, ".<init>(I)V[6]"},
        {"DXVRamanCalibration_Create", [] { return DXVRamanCalibration_Create(); }, Bound},
        {"Calibration_Create", [] { return Calibration_Create(); }, Unbound},
        {"CalibrationImpl_Create", [] { return CalibrationImpl_Create(); }, Unbound},
        {"CalibrationImpl_Create_1", [&] { return CalibrationImpl_Create_1(&a.usb, &a.moduleBase); }, Bound,
         ".<init>(" + usb + "Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRamanSpectrometer;)V",
         {a.usb.getObject(), a.moduleBase.getObject()}},
        {"Firmware_Create", [] { return Firmware_Create(); }, Unbound},
        {"FirmwareImpl_Create", [] { return FirmwareImpl_Create(); }, Unbound},
        {"FirmwareImpl_Create_1", [&] { return FirmwareImpl_Create_1(&a.usb, &a.module); }, Bound,
         ".<init>(" + usb + "Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRaman;)V",
         {a.usb.getObject(), a.module.getObject()}},
        {"BadPixelRemoval_Create", [] { return BadPixelRemoval_Create(); }, Unbound},
        {"BadPixelRemovalImpl_Create", [] { return BadPixelRemovalImpl_Create(); }, Unbound},
        {"BadPixelRemovalImpl_LTF_Create", [] { return BadPixelRemovalImpl_LTF_Create(); }, Unbound},
        {"BadPixelRemovalImpl_LTF_Create_1", [&] { return BadPixelRemovalImpl_LTF_Create_1(&a.usb, 8); }, Bound,
         ".<init>(" + usb + "I)V", {a.usb.getObject()}},
        {"BadPixelRemovalImpl_LTFRowan_Create", [] { return BadPixelRemovalImpl_LTFRowan_Create(); }, Unbound},
        {"BadPixelRemovalImpl_LTFRowan_Create_1", [&] { return BadPixelRemovalImpl_LTFRowan_Create_1(&a.usb, 9); }, Bound,
         ".<init>(" + usb + "I)V", {a.usb.getObject()}},
        {"Simulation_Create", [] { return Simulation_Create(); }, Unbound},
        {"Simulation_Create_1", [] { return Simulation_Create_1(1); }, Bound, ".<init>(I)V[1]"},
        {"SimulationChannel_Create", [] { return SimulationChannel_Create(); }, Unbound},
        {"SimulationChannel_Create_1", [&] { return SimulationChannel_Create_1(&a.simulation, &a.coefficients, 2); }, Bound,
         ".<init>(Lcom/brevant/kalvador/spectrometer/Spectrometer;Lcom/brevant/kalvador/spectrometer/Coefficients;I)V",
         {a.simulation.getObject(), a.coefficients.getObject()}},
        {"SimulationImpl_Create", [] { return SimulationImpl_Create(); }, Unbound},
        {"SimulationImpl_Create_1", [&] { return SimulationImpl_Create_1(&a.simulation); }, Bound,
         ".<init>(Lcom/brevant/kalvador/spectrometer/simulation/Simulation;)V", {a.simulation.getObject()}},
        {"SimulationProvider_Create", [] { return SimulationProvider_Create(); }, Unbound},
        {"SimulationGUIProvider_Create", [] { return SimulationGUIProvider_Create(); }, Unbound},
        {"PollingTest_Create", [] { return PollingTest_Create(); }, Bound, ".<init>()V[]"},
    };
}

TEST(LinuxEditionClasses, EachConstructorMakesItsObjectThroughItsJavaConstructor) {
    // Made before the count is taken: these wrappers live until the end of the test, so their
    // references belong to the baseline.
    Arguments arguments;
    int baseline = liveReferences();
    expectConstructions(constructions(arguments));
    // The constructed wrappers are gone by now, so a constructor that kept an extra reference, to
    // its new object or to an argument, would raise this count.
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(LinuxEditionClasses, ConstructorsLeaveTheThreadAsTheirKindSays) {
    Arguments a;
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    // A case carries a label, an action and three expected endings for the thread. The rows of the
    // table expect it attached in all three, whether or not they make an object; the cases added
    // below expect it detached in the first two.
    std::vector<bvx::testing::ThreadEndingCase> cases;
    const auto A = Attachment::Attached, D = Attachment::Detached;
    // Kept in a named vector because the lambdas below refer to its elements by reference and run
    // only later, in expectThreadEndings. Elements of a temporary would be gone by then.
    std::vector<Construction> all = constructions(a);
    for (const Construction& c : all)
        cases.push_back({c.what, [&made, &c] { made.push_back(c.make()); }, A, A, A});
    // The constructors of the families' Java bases make no object and detach, as do copies.
    LTF384 model;
    // `model` and `record` are made here, outside the actions, so that only the copy or the member
    // call decides how the thread ends.
    DXVRamanCalibration record;
    cases.push_back({"LTF_Create", [&] { made.push_back(LTF_Create()); }, D, D, A});
    cases.push_back({"LTFRowan_Create", [&] { made.push_back(LTFRowan_Create()); }, D, D, A});
    cases.push_back({"DXVRamanSpectrometer_Create", [&] { made.push_back(DXVRamanSpectrometer_Create()); }, D, D, A});
    cases.push_back({"BadPixelRemovalImpl_Create_1",
                     [&] { made.push_back(BadPixelRemovalImpl_Create_1(&a.usb, 1)); }, D, D, A});
    // Copies a model into its family's base class, which takes over the Java object instead of
    // making one.
    cases.push_back({"an LTF copy of a model", [&] { made.push_back(new LTF(model)); }, D, D, A});
    cases.push_back({"a QivUSB copy", [&] { made.push_back(new QivUSB(a.qivUsb)); }, D, D, A});
    cases.push_back({"a QivNetwork copy", [&] { made.push_back(new QivNetwork(a.qivNetwork)); }, D, D, A});
    cases.push_back({"DXVRamanCalibration_Create_1",
                     [&] { made.push_back(DXVRamanCalibration_Create_1(&record)); }, D, D, A});
    // A plain member call for comparison: it ends like the copies and not like the constructors in
    // the table.
    cases.push_back({"a member", [&] { model.isAdvancedVersion(); }, D, D, A});
    bvx::testing::expectThreadEndings(cases);
    for (BaseJavaClass* w : made) delete w;
}

// The class name that a wrapper's lookups left (the spectrometers' own getClassName asks Java).
template <class W>
std::string classNameOf(W&& wrapper) {
    // The cast picks BaseJavaClass's function over the one that the spectrometers declare
    // themselves. The result is copied into a std::string before the call returns, so a temporary
    // wrapper may be passed, as the test below does.
    return static_cast<BaseJavaClass&>(wrapper).getClassName();
}

TEST(LinuxEditionClasses, AModelNamesItsOwnJavaClass) {
    // The models are made in turn with and without a number, so both kinds of constructor are
    // covered. A model whose lookups stopped at its family's class would give the name of LTF or
    // LTFRowan here.
    EXPECT_EQ(classNameOf(LTF384()), "com/brevant/kalvador/spectrometer/ltf/ltf384/LTF384");
    EXPECT_EQ(classNameOf(LTF768(1)), "com/brevant/kalvador/spectrometer/ltf/ltf768/LTF768");
    EXPECT_EQ(classNameOf(LTFRowan384()), "com/brevant/kalvador/spectrometer/ltfrowan/ltfrowan384/LTFRowan384");
    EXPECT_EQ(classNameOf(LTFRowan768(1)), "com/brevant/kalvador/spectrometer/ltfrowan/ltfrowan768/LTFRowan768");
    EXPECT_EQ(classNameOf(DXVRaman()), "com/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRaman");
}

// ---- copies, assignment and the bases' members ----

TEST(LinuxEditionClasses, CopiesAndAssignmentsShareOneJavaObject) {
    // The block below ends the life of its wrappers before the second count. Shared objects make
    // this worth checking: each copy holds a reference that has to be released exactly once.
    int baseline = liveReferences();
    {
        // On the heap, so that it can be destroyed before its copy.
        auto* model = new LTF768(2);
        // The C++ type narrows to LTF, but the Java object remains an LTF768.
        LTF copy(*model);  // the family's base, copied from a model
        EXPECT_TRUE(sameObject(copy.getObject(), model->getObject()));
        delete model;  // the copy keeps the Java object
        copy.setTECEnable(1);
        // The call is recorded under LTF768 although it was made through an LTF wrapper: Java
        // picks the method by the object and not by the wrapper's type.
        EXPECT_NE(standinLastCall().find("ltf768.LTF768.setTECEnable(Z)V[true]"), std::string::npos) << standinLastCall();
        // An assignment that released the old object first and then took the new one would, in
        // this case, release the very object it is about to take.
        copy = copy;  // self-assignment changes nothing
        EXPECT_EQ(copy.isWrappedObjectNull(), 0);

        LTFRowan rowan;
        EXPECT_EQ(rowan.isWrappedObjectNull(), 1);
        // Two temporaries stand between the model and `rowan`: the LTFRowan384 that makes the Java
        // object and the LTFRowan copied from it. Both are destroyed at the end of this statement,
        // so rowan must hold a reference of its own.
        rowan = LTFRowan(LTFRowan384(3));
        EXPECT_EQ(rowan.isWrappedObjectNull(), 0);
        QivNetwork network;
        network = QivNetwork(5);
        EXPECT_EQ(network.isWrappedObjectNull(), 0);
        network = QivNetwork();  // the former object is released
        // Assigning from a wrapper without an object leaves this one without an object too; the
        // old binding does not stay in place.
        EXPECT_EQ(network.isWrappedObjectNull(), 1);
        auto* module = new DXVRaman(1);
        DXVRaman moduleCopy(*module);
        delete module;
        // Called after the original wrapper was deleted, so it works only if the copy kept the
        // Java object alive.
        moduleCopy.getCcdWidth();
        EXPECT_NE(standinLastCall().find("DXVRaman.getCcdWidth()I[]"), std::string::npos);
    }
    // One Java object was held by several wrappers, and some wrappers changed objects along the
    // way; an unchanged count means that each reference taken was also let go.
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(LinuxEditionClasses, InheritedMembersAreReachedThroughTheFlatFunctionsOfTheBasesThatDeclareThem) {
    LTF384 model;
    // Passes the model as a pointer to its distant base. The call still lands in LTF384, the class
    // of the Java object.
    Spectrometer_openSpectrometer(&model, 2);
    EXPECT_NE(standinLastCall().find("ltf384.LTF384.openSpectrometer(I)V[2]"), std::string::npos) << standinLastCall();
    // The numbers 2 and 3 differ, so this check cannot pass on the call recorded before it.
    LTF384_openSpectrometer(&model, 3);  // the model's own lookup reaches the same Java method
    EXPECT_NE(standinLastCall().find("ltf384.LTF384.openSpectrometer(I)V[3]"), std::string::npos) << standinLastCall();
    // Declared by the family's base between Spectrometer and the model, so the middle of the chain
    // is covered as well.
    LTF_saveTECState(&model);
    EXPECT_NE(standinLastCall().find("LTF384.saveTECState()V[]"), std::string::npos) << standinLastCall();
    USBInterface usb;
    BadPixelRemovalImpl_LTFRowan feature(usb, 1);
    // The same for a feature: the function belongs to BadPixelRemovalImpl, while the recorded
    // class is the LTFRowan variant and 12 arrives unchanged.
    BadPixelRemovalImpl_setNumberOfBadPixels(&feature, 12);
    EXPECT_NE(standinLastCall().find("BadPixelRemovalImpl_LTFRowan.setNumberOfBadPixels(I)V[12]"), std::string::npos)
        << standinLastCall();
}

}  // namespace
