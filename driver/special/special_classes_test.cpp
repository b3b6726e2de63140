// The network, protocol and Raman classes as a whole: every class finds its Java class, members and
// constants, stands in the Java inheritance chain, and makes its Java object (or none) as its kind
// says, through the Java constructor its arguments name, leaving the thread as the pattern says.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "ClassFacts.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "Kalvador_class_lists.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::Attachment;
using bvx::testing::boundTo;
using bvx::testing::Bound;
using bvx::testing::ClassFacts;
using bvx::testing::Construction;
using bvx::testing::factsOf;
using bvx::testing::jstring;
using bvx::testing::liveReferences;
using bvx::testing::sameObject;
using bvx::testing::standinInstance;
using bvx::testing::standinLastCall;

// Every class of the network, protocol and Raman families (listed from their binding files), and
// the Raman module of the Linux edition that stands on their Raman base.
#define BVX_SPECIAL_CLASSES(X) BVX_CLASSES_OF_DRIVER_SPECIAL(X) X(DXVRaman, DXVRamanSpectrometer)

// The classes whose default constructor makes a Java object of the class; every other one makes
// none.
const std::set<std::string> kDefaultMakesObject = {
    "MorvatexTransport", "DispatchProtocolMessage", "QivStatus", "LTFStatus", "VRDCoefficients",
    "VRDConstants", "BrevantBinaryProtocolMessage", "KMT", "KMTBench", "DXVRamanConstants", "StatusImpl",
    "RamanReconstruction", "DXVRaman"};

// Fails at compile time, with both class names in the message. std::is_base_of_v also holds for an
// indirect base, so this proves that B is an ancestor of C, not that it is the direct one.
#define BVX_DERIVES(C, B) static_assert(std::is_base_of_v<B, C>, #C " derives from " #B);
BVX_SPECIAL_CLASSES(BVX_DERIVES)
#undef BVX_DERIVES

TEST(SpecialClasses, EveryClassResolvesExtendsItsJavaBaseAndMakesItsObjectAsItsKindSays) {
    // Read before the table is built, because factsOf is already at work while the vector is
    // filled; taken later, a reference that it left behind would be counted into the baseline and
    // go unnoticed.
    int baseline = liveReferences();
#define BVX_FACTS(C, B) factsOf<C, B>(#C),
    const std::vector<ClassFacts> classes = {BVX_SPECIAL_CLASSES(BVX_FACTS)};
#undef BVX_FACTS
    bvx::testing::expectFactsOfEach(classes, kDefaultMakesObject);
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(SpecialClasses, DefaultConstructorsLeaveTheThreadAttachedButTheRamanBaseDetaches) {
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    std::vector<bvx::testing::ThreadEndingCase> cases;
    const auto A = Attachment::Attached, D = Attachment::Detached;
// The operation's name and the function called come from the same token: C = Laser gives
// "Laser_Create" and Laser_Create(). The lambda keeps the new wrapper in made, which is captured
// by reference and so has to outlive the run of the cases.
#define BVX_CASE(C, B) cases.push_back({#C "_Create", [&made] { made.push_back(C##_Create()); }, A, A, A});
    // The table is uniform first; the loop after it finds the Raman base by its text and turns two
    // of its three expectations to Detached, the third staying Attached. If that text stopped
    // matching, the loop would change nothing and the base would be held to Attached like the
    // others.
    BVX_SPECIAL_CLASSES(BVX_CASE)
#undef BVX_CASE
    for (auto& c : cases)
        if (std::string(c.operation) == "DXVRamanSpectrometer_Create") c.afterDetached = c.afterRuntime = D;
    bvx::testing::expectThreadEndings(cases);
    for (BaseJavaClass* w : made) delete w;
}

// ---- constructors with arguments ----

// Bound wrappers of every kind of argument.
struct Arguments {
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    // One module serves parameters of three Java types, Spectrometer, DXVRamanSpectrometer and
    // DXVRaman, so the rows can compare against a single object.
    DXVRaman module;
    Coefficients coefficients;
    MorvatexTransport transport;
    JString text = jstring("Hub 7");
};

// Each makes its Java object through the Java constructor that the row names (with its scalar
// arguments, as the recorder prints them), from the Java objects that it receives first, in order.
std::vector<Construction> argumentConstructions(Arguments& a) {
    // Parameter types are JVM descriptors, with slashes and the form L...;, while the class being
    // constructed is written with dots. The recorder's text joins both, so raman is a dotted
    // prefix and the other strings are descriptors.
    const std::string spectrometer = "Lcom/brevant/kalvador/spectrometer/Spectrometer;";
    const std::string coefficients = "Lcom/brevant/kalvador/spectrometer/Coefficients;";
    const std::string usb = "Lcom/brevant/kalvador/interfaces/USBInterface;";
    const std::string raman = "com.brevant.kalvador.spectrometer.dxvraman.";
    const std::string module = "Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRaman;";
    const std::string ramanBase = "Lcom/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRamanSpectrometer;";
    jobject m = a.module.getObject(), u = a.usb.getObject(), c = a.coefficients.getObject();
    // The lambdas run after this function has returned: they may use a, which belongs to the
    // caller and must outlive the rows, but a local string such as usb would be gone by then. Rows
    // that receive a Java object end their text at )V and list the objects for comparison instead;
    // rows with none spell out the arguments, as [-7] for Sorkel.
    return {
        {"Sorkel_Create_1", [] { return Sorkel_Create_1(-7); }, Bound,
         "com.brevant.kalvador.spectrometer.sorkel.Sorkel.<init>(I)V[-7]", {}},
        {"MorvatexNetwork_Create_1", [&] { return MorvatexNetwork_Create_1(&a.transport, &a.text); }, Bound,
         "com.brevant.kalvador.spectrometer.morvatex.MorvatexNetwork.<init>"
         "(Lcom/brevant/kalvador/spectrometer/morvatex/MorvatexTransport;Ljava/lang/String;)V", {a.transport.getObject()}},
        {"SpectrometerChannelMorvatex_Create_1",
         [&] { return SpectrometerChannelMorvatex_Create_1(&a.module, &a.transport, &a.coefficients, 4); }, Bound,
         "com.brevant.kalvador.spectrometer.morvatex.SpectrometerChannelMorvatex.<init>(" + spectrometer +
             "Lcom/brevant/kalvador/spectrometer/morvatex/MorvatexTransport;" + coefficients + "I)V",
         {m, a.transport.getObject(), c}},
        {"DispatchProtocolMessage_Create_1",
         [] {
             // A default CharArray is empty, so the recorder prints [[]]: the outer brackets are
             // the argument list, the inner ones the byte array of length zero.
             CharArray bytes;
             return DispatchProtocolMessage_Create_1(&bytes);
         },
         Bound,
         "com.brevant.kalvador.spectrometer.qiv.DispatchProtocolMessage.<init>([B)V[[]]", {}},
        {"SpectrometerChannelQiv_Create_1",
         [&] { return SpectrometerChannelQiv_Create_1(&a.module, &a.coefficients, &a.text, 9); }, Bound,
         "com.brevant.kalvador.spectrometer.qiv.SpectrometerChannelQiv.<init>(" + spectrometer + coefficients +
             "Ljava/lang/String;I)V",
         {m, c}},
        {"VRDChannel_Create_1", [&] { return VRDChannel_Create_1(&a.module, &a.coefficients, 2); }, Bound,
         "com.brevant.kalvador.spectrometer.vrd.VRDChannel.<init>(" + spectrometer + coefficients + "I)V", {m, c}},
        {"KMTConfiguration_Create_1", [&] { return KMTConfiguration_Create_1(&a.module); }, Bound,
         "com.brevant.kalvador.spectrometer.kmt.KMTConfiguration.<init>(" + spectrometer + ")V", {m}},
        {"KMTTriggerMode_Create_1", [] { return KMTTriggerMode_Create_1(123456); }, Bound,
         "com.brevant.kalvador.spectrometer.kmt.KMTTriggerMode.<init>(I)V[123456]", {}},
        {"DXVRamanChannel_Create_1", [&] { return DXVRamanChannel_Create_1(&a.module, &a.coefficients, 1); }, Bound,
         raman + "ramanspectrometer.DXVRamanChannel.<init>(" + module + coefficients + "I)V", {m, c}},
        {"Laser_Create_1", [&] { return Laser_Create_1(&a.module, 3); }, Bound,
         raman + "ramanspectrometer.Laser.<init>(" + spectrometer + "I)V", {m}},
        {"CCDShutterImpl_Create_1", [&] { return CCDShutterImpl_Create_1(&a.usb, &a.module); }, Bound,
         raman + "features.ccdshutter.CCDShutterImpl.<init>(" + usb + ramanBase + ")V", {u, m}},
        {"CCDTemperatureImpl_Create_1", [&] { return CCDTemperatureImpl_Create_1(&a.usb, &a.module); }, Bound,
         raman + "features.ccdtemperature.CCDTemperatureImpl.<init>(" + usb + ramanBase + ")V", {u, m}},
        {"LaserProviderImpl_Create_1", [&] { return LaserProviderImpl_Create_1(&a.usb, &a.module); }, Bound,
         raman + "features.laser.LaserProviderImpl.<init>(" + usb + ramanBase + ")V", {u, m}},
        {"MasterClockRateImpl_DXVRaman_Create_1", [&] { return MasterClockRateImpl_DXVRaman_Create_1(&a.usb, &a.module); }, Bound,
         raman + "features.masterclockrate.MasterClockRateImpl_DXVRaman.<init>(" + usb + module + ")V", {u, m}},
        {"WavelengthCalibrationImpl_DXVRaman_Create_1",
         [&] { return WavelengthCalibrationImpl_DXVRaman_Create_1(&a.usb, &a.module); }, Bound,
         raman + "features.wavelengthcalibration.WavelengthCalibrationImpl_DXVRaman.<init>(" + usb + ramanBase + ")V",
         {u, m}},
        {"RamanExposure_Create_1", [&] { return RamanExposure_Create_1(&a.module); }, Bound,
         raman + "spectra.RamanExposure.<init>(" + module + ")V", {m}},
    };
}

TEST(SpecialClasses, ArgumentConstructorsMakeTheirObjectFromTheirArgumentsInOrderAndStayAttached) {
    Arguments arguments;
    std::vector<Construction> constructions = argumentConstructions(arguments);
    bvx::testing::expectConstructions(constructions);
    // The text arguments arrive as Java strings of the caller's text.
    JString text = jstring("Hub 7");
    // Null pointers for the module and the coefficients print as null, which makes the entire
    // argument list predictable and lets the text be compared. Deleting the wrapper leaves the
    // recorded constructor call in place for the next line.
    delete SpectrometerChannelQiv_Create_1(nullptr, nullptr, &text, 9);
    std::string call = standinLastCall();
    EXPECT_NE(call.find(")V[null, null, Hub 7, 9]"), std::string::npos) << call;

    std::vector<bvx::testing::ThreadEndingCase> cases;
    std::vector<BaseJavaClass*> made;
    const auto A = Attachment::Attached;
    // Here c refers to the element inside constructions, so capturing it by reference stays valid
    // as long as that vector is not resized. The constructors run again for this check, and made
    // takes over the new wrappers.
    for (const Construction& c : constructions)
        cases.push_back({c.what, [&made, &c] { made.push_back(c.make()); }, A, A, A});
    bvx::testing::expectThreadEndings(cases);
    for (BaseJavaClass* w : made) delete w;
}

TEST(SpecialClasses, ConstructorsOverAnUnboundModuleOrNullPointersPassJavaNulls) {
    // A Raman exposure is an event, and an event needs a source: over no module the Java
    // constructor throws and the exposure stays unbound.
    DXVRaman unboundModule = bvx::detail::Access::unbound<DXVRaman>();
    // The class constructor and the flat function are checked separately: one is given a wrapper
    // without a Java object, the other a null pointer, and both have to end unbound.
    RamanExposure exposure(unboundModule);
    EXPECT_EQ(exposure.isWrappedObjectNull(), 1);
    RamanExposure* flat = RamanExposure_Create_1(nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->isWrappedObjectNull(), 1);
    RamanExposure_Destroy(flat);

    // With no module the Java constructor still runs, receiving null in the spectrometer's place
    // and the 2 unchanged behind it.
    Laser* laser = Laser_Create_1(nullptr, 2);
    EXPECT_EQ(standinLastCall(),
              "com.brevant.kalvador.spectrometer.dxvraman.ramanspectrometer.Laser.<init>"
              "(Lcom/brevant/kalvador/spectrometer/Spectrometer;I)V[null, 2]");
    Laser_Destroy(laser);
}

// ---- copies, assignment and the other operations ----

TEST(SpecialClasses, CopiesAndAssignmentsShareOneJavaObjectAndDetach) {
    // The inner block ends before the count is compared, so the wrappers in it, arguments
    // included, are destroyed by then.
    int baseline = liveReferences();
    {
        Arguments a;
        auto* channel = new DXVRamanChannel(a.module, a.coefficients, 1);
        DXVRamanChannel copy(*channel);
        EXPECT_TRUE(sameObject(copy.getObject(), channel->getObject()));
        delete channel;  // the copy keeps the Java object
        // A call through the surviving copy shows that it holds a reference of its own rather than
        // borrowing the one just deleted.
        copy.getCoefficientsFromSpectrometer();
        EXPECT_EQ(standinLastCall(),
                  "com.brevant.kalvador.spectrometer.dxvraman.ramanspectrometer.DXVRamanChannel"
                  ".getCoefficientsFromSpectrometer()V[]");
        DXVRamanChannel unbound;
        copy = unbound;  // the former object is released
        EXPECT_EQ(copy.isWrappedObjectNull(), 1);

        const auto D = Attachment::Detached, A = Attachment::Attached;
        DXVRamanSpectrometer base;
        // The default constructor of this base makes no Java object, so one of the derived Java
        // class is put in by hand; the operations below need a bound wrapper to copy and call.
        base.setObjectFirstTime(bvx::testing::newJavaObject(
            "com/brevant/kalvador/spectrometer/dxvraman/ramanspectrometer/DXVRaman", "()V", {}));
        DXVRamanSpectrometer target;
        std::vector<BaseJavaClass*> made;
        // These operations are expected to end Detached in two of the three situations, where the
        // constructors with arguments expect Attached throughout. The copies are deleted inside
        // the block so that the count afterwards includes their release.
        bvx::testing::expectThreadEndings({
            {"a copy", [&] { made.push_back(new DXVRamanSpectrometer(base)); }, D, D, A},
            {"an assignment", [&] { target = base; }, D, D, A},
            {"a member", [&] { base.setEndpoints(); }, D, D, A},
        });
        for (BaseJavaClass* w : made) delete w;
    }
    EXPECT_EQ(liveReferences(), baseline);
}

TEST(SpecialClasses, FlatFunctionsTolerateNullObjectsAndResults) {
    EXPECT_EQ(Sorkel_isConnected(nullptr), 0);
    EXPECT_EQ(MorvatexTransport_getPort(nullptr), 0);
    EXPECT_EQ(DispatchProtocolMessage_getTo(nullptr), 0);
    // Two bytes are put in beforehand so that a function which cleared the reply for a null object
    // would be noticed.
    CharArray bytes = bvx::testing::arrayOf<CharArray>({1, 2});
    DXVRamanSpectrometer_process(nullptr, 1, &bytes);
    EXPECT_EQ(bytes.getLength(), 2);  // untouched
    BrevantBinaryProtocolMessage message;
    BrevantBinaryProtocolMessage_parseByteStream(&message, &bytes, nullptr);  // no result object
    // The roles are swapped: with no object to parse, the result wrapper has to keep the Java
    // object that it made for itself.
    BrevantBinaryProtocolMessage_parseByteStream(nullptr, &bytes, &message);
    EXPECT_EQ(message.isWrappedObjectNull(), 0);
    Sorkel_Destroy(nullptr);
    DXVRamanConstants_Destroy(nullptr);
}

}  // namespace
