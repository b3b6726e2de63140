// The accessory classes as a whole: every class finds its Java class and members, mirrors the Java
// hierarchy, and makes (or does not make) its Java object as its kind says, leaving the thread
// attached or detached accordingly.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "AccessoryClasses.h"
#include "ClassFacts.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "WrapperAccess.h"

namespace {

using bvx::testing::Attachment;
using bvx::testing::boundTo;
using bvx::testing::ClassFacts;
using bvx::testing::factsOf;
using bvx::testing::liveReferences;
using bvx::testing::standinInstance;

// ---- identifiers, hierarchy and default construction ----

// The classes whose default constructor makes a Java object of the class; every other one makes
// none.
const std::set<std::string> kDefaultMakesObject = {
    "Loxa420TxCalResponse", "Loxa420TxSetCalibration", "Loxa420TxSetEnable", "Loxa420TxStatusResponse",
    "LoxaExcitationSetEnable", "LoxaExcitationSetVoltage", "LoxaExcitationStatusResponse", "LoxaFixedInfoResponse",
    "LoxaGPIOSetValueRequest", "LoxaGPIOSetConfigRequest", "LoxaGPIOStatusResponse", "LoxaGetVOutResponse",
    "LoxaModuleCountResponse", "LoxaSample420Response", "LoxaSampleVResponse", "LoxaSet420TxCountsRequest",
    "LoxaSet420TxMilliampsRequest", "LoxaSetVOutCountsRequest", "LoxaSetVOutVoltsRequest", "SpectrometerPlugInInfo",
    "RQ730Coefficients", "Node", "KRWD232", "VN6000HP232"};

#define BVX_DERIVES(C, B) static_assert(std::is_base_of_v<B, C>, #C " derives from " #B);
BVX_CLASSES_OF_DRIVER_ACCESSORIES(BVX_DERIVES)
#undef BVX_DERIVES
#define BVX_COMMAND_DERIVES(C, op, Kind, takesValue) \
    static_assert(std::is_base_of_v<Kind, C##Impl> && !std::is_base_of_v<C, C##Impl>, #C "Impl is a " #Kind);
BVX_MOTION_COMMANDS(BVX_COMMAND_DERIVES)
#undef BVX_COMMAND_DERIVES
// The Loxa implementation is no Loxa natively; the WJQ UV plug-in is no WJQ.
static_assert(!std::is_base_of_v<Loxa, LoxaImpl> && !std::is_base_of_v<USB_WJQ, USB_WJQ_UV>);

// Every class; besides, an implementation of a command also implements the command's Java interface,
// and the Loxa implementation that of the Loxa.
std::vector<ClassFacts> everyClass() {
    const char* loxa = bvx::detail::Access::binding<Loxa>().className();
    return {
#define BVX_FACTS(C, B) factsOf<C, B>(#C),
        BVX_CLASSES_OF_DRIVER_ACCESSORIES(BVX_FACTS)
#undef BVX_FACTS
        factsOf<LoxaImpl>("LoxaImpl (a Java Loxa)", loxa),
#define BVX_COMMAND(C, op, Kind, takesValue) \
        factsOf<C##Impl, Kind>(#C "Impl (a Java " #C ")", bvx::detail::Access::binding<C>().className()),
        BVX_MOTION_COMMANDS(BVX_COMMAND)
#undef BVX_COMMAND
    };
}

TEST(AccessoryClasses, EveryClassResolvesExtendsItsJavaBaseAndMakesItsObjectAsItsKindSays) {
    int baseline = liveReferences();
    const std::vector<ClassFacts> classes = everyClass();
    // 42 accessory classes and 117 of the command packages; then the implementations again.
    EXPECT_EQ(classes.size(), 42u + 117u + 1u + 37u);
    bvx::testing::expectFactsOfEach(classes, kDefaultMakesObject);
    EXPECT_EQ(liveReferences(), baseline);
}

// ---- constructors with arguments ----

struct ArgumentConstructor {
    const char* name;
    std::function<BaseJavaClass*()> make;
};

// Every argument constructor but those of the command implementations (tested with their
// commands): each makes its object and leaves the thread attached.
TEST(AccessoryClasses, ArgumentConstructorsMakeTheirObjectAndLeaveTheThreadAttached) {
    USBSpectrometer spectrometer = boundTo<USBSpectrometer>(standinInstance("com/brevant/kalvador/spectrometer/USBSpectrometer"));
    USBInterface usb = boundTo<USBInterface>(standinInstance("com/brevant/kalvador/interfaces/USBInterface"));
    SpectrometerChannel channel;
    Wispane port;
    CharArray bytes = bvx::testing::arrayOf<CharArray>({1, 2});
    const std::vector<ArgumentConstructor> constructors = {
        {"LoxaVoltageSample_Create_1", [] { return LoxaVoltageSample_Create_1(1, 2, 3.0f); }},
        {"LoxaCurrentSample_Create_1", [] { return LoxaCurrentSample_Create_1(1, 2, 3.0f); }},
        {"Loxa420TxCalResponse_Create_1", [&] { return Loxa420TxCalResponse_Create_1(&bytes); }},
        {"Loxa420TxStatusResponse_Create_1", [&] { return Loxa420TxStatusResponse_Create_1(&bytes); }},
        {"LoxaExcitationStatusResponse_Create_1", [&] { return LoxaExcitationStatusResponse_Create_1(&bytes); }},
        {"LoxaFixedInfoResponse_Create_1", [&] { return LoxaFixedInfoResponse_Create_1(&bytes); }},
        {"LoxaGPIOStatusResponse_Create_1", [&] { return LoxaGPIOStatusResponse_Create_1(&bytes); }},
        {"LoxaGetVOutResponse_Create_1", [&] { return LoxaGetVOutResponse_Create_1(&bytes); }},
        {"LoxaModuleCountResponse_Create_1", [&] { return LoxaModuleCountResponse_Create_1(&bytes); }},
        {"LoxaSample420Response_Create_1", [&] { return LoxaSample420Response_Create_1(&bytes); }},
        {"LoxaSampleVResponse_Create_1", [&] { return LoxaSampleVResponse_Create_1(&bytes); }},
        {"USB_WJQ_Create_1", [&] { return USB_WJQ_Create_1(&spectrometer, &usb); }},
        {"USB_WJQ_UV_Create_1", [&] { return USB_WJQ_UV_Create_1(&spectrometer, &usb); }},
        {"USB_RQ730_Create_1", [&] { return USB_RQ730_Create_1(&spectrometer, &usb); }},
        {"SpectralProcessor_Create_1", [&] { return SpectralProcessor_Create_1(&channel, 1); }},
        {"NodeGraphCertificate_Create_1", [] { return NodeGraphCertificate_Create_1(1); }},
        {"VantorqueCommandBase_Create_1", [&] { return VantorqueCommandBase_Create_1(&port); }},
        {"VantorqueCommandOnly_Create_1", [&] { return VantorqueCommandOnly_Create_1(&port); }},
        {"VantorqueCommandIntegerResponse_Create_1", [&] { return VantorqueCommandIntegerResponse_Create_1(&port); }},
        {"VantorqueCommandStringResponse_Create_1", [&] { return VantorqueCommandStringResponse_Create_1(&port); }},
    };
    std::vector<BaseJavaClass*> made;
    std::vector<bvx::testing::ThreadEndingCase> cases;
    const auto A = Attachment::Attached;
    for (const ArgumentConstructor& c : constructors)
        cases.push_back({c.name, [&made, &c] { made.push_back(c.make()); }, A, A, A});
    bvx::testing::expectThreadEndings(cases);
    ASSERT_EQ(made.size(), 3 * constructors.size());
    for (size_t i = 0; i < made.size(); ++i) {
        const char* name = constructors[i / 3].name;
        EXPECT_EQ(made[i]->isWrappedObjectNull(), 0) << name;
        EXPECT_TRUE(bvx::testing::isInstanceOf(made[i]->getObject(), made[i]->getClassName())) << name;
        delete made[i];
    }
}

TEST(AccessoryClasses, CopiesAssignmentsAndMembersDetachTheThreadThatTheyAttached) {
    std::vector<BaseJavaClass*> made;  // destroyed afterwards: a destructor leaves the thread attached
    LoxaSetVOutVoltsRequest request;
    LoxaSetVOutVoltsRequest target;
    Node node;
    RQ730Coefficients coefficients;
    const auto A = Attachment::Attached, D = Attachment::Detached;
    bvx::testing::expectThreadEndings({
        {"a message's default constructor", [&] { made.push_back(LoxaSetVOutVoltsRequest_Create()); }, A, A, A},
        {"LoxaProtocolMessages_Create", [&] { made.push_back(LoxaProtocolMessages_Create()); }, A, A, A},
        {"SpectralProcessor_Create", [&] { made.push_back(SpectralProcessor_Create()); }, A, A, A},
        {"SpectrumCertificate_Create", [&] { made.push_back(SpectrumCertificate_Create()); }, A, A, A},
        {"an interface's default constructor", [&] { made.push_back(GetPosition_Create()); }, A, A, A},
        {"Node_Create_1", [&] { made.push_back(Node_Create_1()); }, A, A, A},
        {"a copy of a message", [&] { made.push_back(new LoxaSetVOutVoltsRequest(request)); }, D, D, A},
        {"Node_Create (a copy)", [&] { made.push_back(Node_Create(&node)); }, D, D, A},
        {"RQ730Coefficients_Create_1 (a copy)", [&] { made.push_back(RQ730Coefficients_Create_1(&coefficients)); }, D, D, A},
        {"an assignment", [&] { target = request; }, D, D, A},
        {"a member", [&] { request.setVolts(1.5f); }, D, D, A},
        // (The node is kept: destroying a wrapper leaves the thread attached.)
        {"a factory of nodes", [&] { made.push_back(new Node(node.ZAXIS())); }, D, D, A},
    });
    for (BaseJavaClass* w : made) delete w;
}

TEST(AccessoryClasses, FlatFunctionsTolerateNullObjectsAndArguments) {
    int baseline = liveReferences();
    Loxa_Destroy(nullptr);
    EXPECT_EQ(Loxa_getNumberOfLoxaModules(nullptr), 0);
    Loxa420TxCalResponse* response = Loxa420TxCalResponse_Create_1(nullptr);
    EXPECT_EQ(response->isWrappedObjectNull(), 0);  // no bytes: an empty array
    Loxa420TxCalResponse_Destroy(response);
    JString text;
    SpectrometerPlugIn_getName(nullptr, 7, &text);
    EXPECT_EQ(text.getASCII(), nullptr);
    VantorqueCommandOnly* command = VantorqueCommandOnly_Create_1(nullptr);  // no port: a Java null
    ASSERT_NE(command, nullptr);
    EXPECT_NE(bvx::testing::standinLastCall().find("VantorqueCommandOnly.<init>(Lcom/brevant/wispane/Wispane;)V[null]"),
              std::string::npos)
        << bvx::testing::standinLastCall();
    VantorqueCommandOnly_sendCommandOnly(command, nullptr);  // no node: a Java null
    EXPECT_NE(bvx::testing::standinLastCall().find("VantorqueCommandOnly.sendCommandOnly("), std::string::npos);
    VantorqueCommandBase_getNode(command, nullptr);  // no result object: nothing happens
    VantorqueCommandOnly_Destroy(command);
    EXPECT_EQ(Node_Create(nullptr), nullptr);
    EXPECT_EQ(liveReferences(), baseline);
}

}  // namespace
