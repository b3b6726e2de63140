// The motion controllers: the command bases and their reply kinds, the node addresses, the
// devices, and every command package (interface, implementation over a serial port, GUI
// provider).

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AccessoryClasses.h"
#include "DriverTypesForTests.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "RecorderTest.h"
#include "WrapperAccess.h"
#include "WrapperTables.h"

namespace {

using bvx::testing::answer;
using bvx::testing::answerBoxed;
using bvx::testing::arrayOf;
using bvx::testing::lastArgumentIs;
using bvx::testing::boundTo;
using bvx::testing::jstring;
using bvx::testing::sameObject;
using bvx::testing::standinCalls;
using bvx::testing::standinLastCall;
using bvx::testing::text;

// The path uses slashes, the form in which the Java native interface names classes, and ends in
// one so that a class name or a package can be appended directly.
const std::string kCommands = "com/brevant/kalvador/accessories/feltraven/commands/";
// The text stops after the node's type, with no closing parenthesis. It is therefore a common
// prefix for a command that takes a node alone and for one that goes on with "I)V".
const std::string kNodeSignature = "(Lcom/brevant/kalvador/accessories/feltraven/commands/Node;";

// The recorder writes a call's class with dots but leaves the types in its signature slashed, so
// this is applied to the class part of an expected text and not to the whole. The argument is a
// copy, so the caller's path stays as it was.
std::string dotted(std::string path) {
    for (char& c : path)
        if (c == '/') c = '.';
    return path;
}

// The number of Java constructors that ran since the recorder was reset.
int constructorsRun() {
    int n = 0;
    // The comparison yields 0 or 1, which is added to the count. The leading dot and the
    // parenthesis tie the match to a recorded constructor call.
    for (const std::string& call : standinCalls()) n += call.find(".<init>(") != std::string::npos;
    return n;
}

// googletest builds a new fixture for each test, so no port is shared between tests. Constructors
// take the port by reference, the flat functions by address.
struct MotionTest : bvx::testing::RecorderTest {
    Wispane port;
};

// ---- the command bases ----

TEST_F(MotionTest, AReplyKindMadeFromASerialPortIsAJavaObjectOfItsOwnClass) {
    auto* strings = VantorqueCommandStringResponse_Create_1(&port);
    EXPECT_TRUE(lastArgumentIs(0, port.getObject()));
    EXPECT_EQ(std::string(strings->getClassName()), kCommands + "VantorqueCommandStringResponse");
    // The name above comes from the wrapper. This asks the Java object itself, so a wrapper
    // holding an object of some other class would fail here.
    EXPECT_TRUE(bvx::testing::isInstanceOf(strings->getObject(), (kCommands + "VantorqueCommandStringResponse").c_str()));
    VantorqueCommandStringResponse_getStringResponse(strings, 2, 9, nullptr);  // no result object: no call
    // The old text is there to be replaced: had the call left the result object alone, the check
    // for "answer " below would fail.
    JString reply = jstring("old");
    VantorqueCommandStringResponse_getStringResponse_1(strings, 4, &reply);
    EXPECT_EQ(standinLastCall(), dotted(kCommands) + "VantorqueCommandStringResponse.getStringResponse(I)Ljava/lang/String;[4]");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". The test relies on the recorder's unprepared string answers beginning with
    // "answer ".
    EXPECT_EQ(text(reply).rfind("answer ", 0), 0u);
    VantorqueCommandStringResponse_Destroy(strings);

    VantorqueCommandIntegerResponse integers(port);
    VantorqueCommandIntegerResponse_getIntResponse(&integers, 6);
    EXPECT_EQ(standinLastCall(), dotted(kCommands) + "VantorqueCommandIntegerResponse.getIntResponse(I)I[6]");
    VantorqueCommandIntegerResponse_getIntResponse_1(&integers);
    EXPECT_EQ(standinLastCall(), dotted(kCommands) + "VantorqueCommandIntegerResponse.getIntResponse()I[]");
    // The base's operations and flat functions act on a reply kind's object.
    VantorqueCommandBase_setInputBufferSize(&integers, 512);
    // The recorded class is that of the Java object, VantorqueCommandIntegerResponse, although the
    // function belongs to the base.
    EXPECT_EQ(standinLastCall(), dotted(kCommands) + "VantorqueCommandIntegerResponse.setInputBufferSize(I)V[512]");
}

TEST_F(MotionTest, CommandsGoOutAsTextOrAsTheSignedBytesGiven) {
    VantorqueCommandOnly command(port);
    const std::string head = dotted(kCommands) + "VantorqueCommandOnly.";
    // These values cover what a text conversion would damage: -1 must stay signed, the 0 must not
    // end the data early, and 65 must stay a number instead of turning into a letter.
    CharArray bytes = arrayOf<CharArray>({-1, 0, 65});
    VantorqueCommandBase_sendCommand_1(&command, &bytes);
    EXPECT_EQ(standinLastCall(), head + "sendCommand([B)I[[-1, 0, 65]]");
    command.sendCommandSlow(bytes, 20);
    // The inner brackets are the byte array and the outer ones the argument list, so 20 is the
    // second argument and not a fourth byte.
    EXPECT_EQ(standinLastCall(), head + "sendCommandSlow([BI)I[[-1, 0, 65], 20]");
    // An empty array crosses as a Java array of length zero, recorded as [], and not as null.
    CharArray none;
    VantorqueCommandBase_sendCommandSlow_1(&command, &none, 0);
    EXPECT_EQ(standinLastCall(), head + "sendCommandSlow([BI)I[[], 0]");
    // This variable hides the text() helper for the rest of the test, so a converted string can't
    // be read back below this line without qualifying the helper's name.
    JString text = jstring("1 POS");
    VantorqueCommandBase_sendCommand(&command, &text);
    EXPECT_EQ(standinLastCall(), head + "sendCommand(Ljava/lang/String;)I[1 POS]");
    command.sendCommandSlow(text, 3);
    EXPECT_EQ(standinLastCall(), head + "sendCommandSlow(Ljava/lang/String;I)I[1 POS, 3]");
}

TEST_F(MotionTest, TheNodeAndSerialPortCrossAsTheirJavaObjects) {
    VantorqueCommandBase command(port);
    Node node;
    command.setNode(node);
    EXPECT_TRUE(lastArgumentIs(0, node.getObject()));
    // The answer is stored under the method's name and stays in place after use. That is why the
    // flat call and the member call further down can be expected to return the very same Java
    // node.
    answer("getNode", bvx::testing::newJavaObject((kCommands + "Node").c_str(), "()V", {}));
    Node* held = Node_Create_1();
    VantorqueCommandBase_getNode(&command, held);
    EXPECT_EQ(held->isWrappedObjectNull(), 0);
    EXPECT_TRUE(sameObject(held->getObject(), command.getNode().getObject()));
    Node_Destroy(held);

    // A missing argument differs from a missing receiver: the command has its object, so the call
    // still goes to Java with null in place of the port.
    Wispane noPort = bvx::detail::Access::unbound<Wispane>();
    VantorqueCommandBase_setSerialPort(&command, &noPort);  // a Wispane without object passes a Java null
    EXPECT_EQ(standinLastCall(), dotted(kCommands) + "VantorqueCommandBase.setSerialPort(Lcom/brevant/wispane/Wispane;)V[null]");
    JStringArray names;
    VantorqueCommandBase_getFeatureGUIClassnames(&command, &names);
    EXPECT_EQ(names.getLength(), 3);
}

// ---- nodes and devices ----

TEST_F(MotionTest, NodesAreMadeCopiedAndAskedForTheNodesOfTheAxes) {
    const std::string nodeClass = kCommands + "Node";
    Node* first = Node_Create_1();
    ASSERT_EQ(first->isWrappedObjectNull(), 0);
    // The axes' numbers are the Java library's: each construction reads them from their fields.
    auto axesOf = [](const Node& node) {
        // The axis numbers are members of the C++ node, so the list has to be taken while that
        // node exists. Both checks below take it before they destroy their node.
        return std::vector<bvx::testing::JavaConstant>{
            BVX_JAVA_CONSTANT(node, AXIS_SINGLE), BVX_JAVA_CONSTANT(node, AXIS_X), BVX_JAVA_CONSTANT(node, AXIS_Y),
            BVX_JAVA_CONSTANT(node, AXIS_Z), BVX_JAVA_CONSTANT(node, AXIS_ALL)};
    };
    bvx::testing::expectConstantsReadFromTheirFields(nodeClass.c_str(), 'I', [&] {
        Node* made = Node_Create_1();
        auto axes = axesOf(*made);
        Node_Destroy(made);
        return axes;
    });
    // A copy could simply take over the numbers its source holds. This check requires the copy
    // constructor to read the Java fields again, as the default constructor does.
    bvx::testing::expectConstantsReadFromTheirFields(nodeClass.c_str(), 'I', [&] {
        Node* copy = Node_Create(first);
        auto axes = axesOf(*copy);
        Node_Destroy(copy);
        return axes;
    });
    Node* copy = Node_Create(first);
    EXPECT_TRUE(sameObject(copy->getObject(), first->getObject()));
    // The index is set after the copy was made, so the 7 can reach the copy only through a shared
    // Java node. Destroying the first wrapper then gives up its own hold and leaves the node
    // usable.
    Node_setIndex(first, 7);
    Node_Destroy(first);
    EXPECT_EQ(Node_getIndex(copy), 7);  // the copy keeps the Java node

    // The axis functions hand out a separate Java node, so the 7 stored in the receiver must show
    // neither in the result nor be overwritten by it.
    Node z = copy->ZAXIS();
    EXPECT_FALSE(sameObject(z.getObject(), copy->getObject()));
    EXPECT_EQ(z.getIndex(), copy->AXIS_Z);
    EXPECT_EQ(copy->getIndex(), 7);  // the receiver is neither used nor changed
    JString desc;
    Node_getDesc(&z, &desc);
    EXPECT_EQ(text(desc), "Z axis");
    // Despite its name this is a receiver without an object. Its axis constants are filled in all
    // the same, and the checks below take their expected values from them.
    Node all = bvx::detail::Access::unbound<Node>();  // even a node without Java object hands out the others
    // One result wrapper serves four calls in a row. Each call must make it adopt another node, or
    // the next index check would still see the previous axis.
    Node* out = Node_Create_1();
    Node_ALL(&all, out);
    EXPECT_EQ(out->getIndex(), all.AXIS_ALL);
    Node_XAXIS(copy, out);
    EXPECT_EQ(out->getIndex(), all.AXIS_X);
    Node_YAXIS(copy, out);
    EXPECT_EQ(out->getIndex(), all.AXIS_Y);
    Node_SINGLE(copy, out);
    EXPECT_EQ(out->getIndex(), all.AXIS_SINGLE);
    Node_toString(out, &desc);
    // This is the form in which the recorder shows a node argument, and the command tests build
    // their expected texts on it.
    EXPECT_EQ(text(desc), "Node " + std::to_string(all.AXIS_SINGLE));
    Node_Destroy(out);
    Node_Destroy(copy);
}

TEST_F(MotionTest, EachDeviceMakesOneJavaObject) {
    // The log is emptied first so that the counts start at zero. They are cumulative: 1 after the
    // first device and 2 after the second means one constructor for each.
    bvx::testing::standinReset();
    KRWD232* krwd = KRWD232_Create();
    EXPECT_EQ(constructorsRun(), 1);
    EXPECT_TRUE(bvx::testing::isInstanceOf(krwd->getObject(), "com/brevant/kalvador/accessories/feltraven/devices/KRWD232"));
    VN6000HP232* vn = VN6000HP232_Create();
    EXPECT_EQ(constructorsRun(), 2);
    EXPECT_TRUE(bvx::testing::isInstanceOf(vn->getObject(), "com/brevant/kalvador/accessories/feltraven/devices/VN6000HP232"));
    KRWD232_Destroy(krwd);
    VN6000HP232_Destroy(vn);
}

// ---- the command packages ----

// Calls `operation` on a wrapper with the node, and with -100 after it where the command takes a
// value.
template <int takesValue, class W, class F>
void send(W& wrapper, Node& node, F operation) {
    // The branch has to be chosen at compile time. With an ordinary if, both calls would be
    // compiled, and a command that takes no value has no overload for the extra -100.
    if constexpr (takesValue) operation(wrapper, node, -100);
    else operation(wrapper, node);
}

// One row of the command table. The classes differ from row to row, so a row holds plain function
// pointers that speak of BaseJavaClass and cast back inside. An object must therefore go only to
// the functions of its own row: the implementation to sendThroughImpl, the interface to
// sendThroughInterface.
struct Command {
    const char* name;
    const char* operation;
    bool takesValue;
    BaseJavaClass* (*makeImpl)(Wispane*);
    BaseJavaClass* (*makeDefaultImpl)();
    BaseJavaClass* (*makeInterface)();
    BaseJavaClass* (*makeGUIProvider)();
    void (*sendThroughImpl)(BaseJavaClass&, Node&);
    void (*sendThroughInterface)(BaseJavaClass&, Node&);
};

// The generic lambda accepts whatever arguments send() passes, with or without the value. The cast
// to void drops the result, so commands that return something fit the same table.
#define BVX_OPERATION(op) [](auto& w, auto&&... a) { static_cast<void>(w.op(a...)); }
// The class names are pasted together from the command's name, and the lambdas capture nothing,
// which lets them convert to the function pointers of Command.
#define BVX_COMMAND_ROW(C, op, Kind, takesValue)                                                            \
    {#C,                                                                                                     \
     #op,                                                                                                    \
     takesValue != 0,                                                                                        \
     [](Wispane* port) -> BaseJavaClass* { return C##Impl_Create_1(port); },                                 \
     []() -> BaseJavaClass* { return C##Impl_Create(); },                                                    \
     []() -> BaseJavaClass* { return C##_Create(); },                                                        \
     []() -> BaseJavaClass* { return C##GUIProvider_Create(); },                                             \
     [](BaseJavaClass& o, Node& n) { send<takesValue>(static_cast<C##Impl&>(o), n, BVX_OPERATION(op)); },   \
     [](BaseJavaClass& o, Node& n) { send<takesValue>(static_cast<C&>(o), n, BVX_OPERATION(op)); }},

const std::vector<Command>& commands() {
    // The table is built on the first call and kept, so later calls return a reference to the same
    // rows.
    static const std::vector<Command> all = {BVX_MOTION_COMMANDS(BVX_COMMAND_ROW)};
    return all;
}
#undef BVX_COMMAND_ROW
#undef BVX_OPERATION

std::string package(const char* command) {
    std::string p;
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first. A command named GetVersion ends up in the package "getversion/".
    for (const char* c = command; *c; ++c) p += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return kCommands + p + "/";
}

TEST_F(MotionTest, EachCommandIsSentThroughItsImplementationOrAnInterfaceThatAdoptedIt) {
    // The loop below would pass over a missing row without a word, so the number of commands is
    // fixed here.
    ASSERT_EQ(commands().size(), 37u);
    Node node;
    Node x = node.XAXIS();
    // The bracket is left open because the ending depends on the command. For an axis number of 1
    // the full text would be "[Node 1]" or "[Node 1, -100]".
    const std::string arguments = "[Node " + std::to_string(node.AXIS_X);
    for (const Command& c : commands()) {
        // The loop runs the same checks for every command, so the name is added to any failure
        // message.
        SCOPED_TRACE(c.name);
        const std::string implClass = package(c.name) + c.name + "Impl";
        BaseJavaClass* impl = c.makeImpl(&port);
        ASSERT_EQ(impl->isWrappedObjectNull(), 0);
        EXPECT_EQ(std::string(impl->getClassName()), implClass);
        EXPECT_TRUE(bvx::testing::isInstanceOf(impl->getObject(), implClass.c_str()));

        const std::string expected = dotted(implClass) + "." + c.operation + kNodeSignature;
        const std::string tail = arguments + (c.takesValue ? ", -100]" : "]");
        c.sendThroughImpl(*impl, x);
        // The start and the end of the recorded call are compared separately. What lies between,
        // the rest of the signature with the result type, varies by command and is left open.
        EXPECT_EQ(standinLastCall().rfind(expected, 0), 0u) << standinLastCall();
        EXPECT_EQ(standinLastCall().substr(standinLastCall().size() - tail.size()), tail);
        EXPECT_TRUE(lastArgumentIs(0, x.getObject()));

        BaseJavaClass* interface = c.makeInterface();
        EXPECT_EQ(interface->isWrappedObjectNull(), 1);
        // The count is taken before the call because the last recorded text alone could not show
        // that nothing was added.
        int calls = bvx::testing::standinCallCount();
        c.sendThroughInterface(*interface, x);  // no object: no call
        EXPECT_EQ(bvx::testing::standinCallCount(), calls);
        ASSERT_EQ(BaseJavaClass_canCastInto(nullptr, impl, interface), 1);
        BaseJavaClass_castInto(nullptr, impl, interface);
        c.sendThroughInterface(*interface, x);
        // The interface wrapper now holds the implementation's object, so the recorded class is
        // again the Impl class.
        EXPECT_EQ(standinLastCall().rfind(expected, 0), 0u) << standinLastCall();

        // Both wrappers are made before the loop starts, and the test owns them, as it owns the
        // results of the other factories.
        for (BaseJavaClass* unbound : {c.makeDefaultImpl(), c.makeGUIProvider()}) {
            EXPECT_EQ(unbound->isWrappedObjectNull(), 1);
            EXPECT_NE(unbound->getClass(), nullptr);
            delete unbound;
        }
        delete interface;
        delete impl;
    }
}

TEST_F(MotionTest, ThePackagesWithAGUIProviderOnlyHaveOneClassOfNoObject) {
    std::vector<BaseJavaClass*> providers;
// The package list applies this macro once per package, giving one push_back each in the order of
// the list.
#define BVX_GUI_ONLY(C) providers.push_back(C##GUIProvider_Create());
    BVX_MOTION_GUI_ONLY_PACKAGES(BVX_GUI_ONLY)
#undef BVX_GUI_ONLY
    ASSERT_EQ(providers.size(), 6u);
    for (BaseJavaClass* p : providers) {
        EXPECT_EQ(p->isWrappedObjectNull(), 1);
        EXPECT_NE(p->getClass(), nullptr) << p->getClassName();
    }
    // This depends on the version package standing last in the list; a package added after it
    // would need this line changed.
    EXPECT_EQ(std::string(providers.back()->getClassName()), kCommands + "getversion/GetVersionGUIProvider");
    for (BaseJavaClass* p : providers) BaseJavaClass_Destroy(p);
}

TEST_F(MotionTest, CommandResultsAndValuesCrossAsTheKindsOfTheirOperations) {
    Node node;
    LoadRelativePositionImpl* move = LoadRelativePositionImpl_Create_1(&port);
    LoadRelativePositionImpl_loadRelativePosition(move, &node, -100);
    EXPECT_EQ(standinLastCall(), dotted(package("LoadRelativePosition")) + "LoadRelativePositionImpl.loadRelativePosition" +
                                     kNodeSignature + "I)V[Node " + std::to_string(node.getIndex()) + ", -100]");
    EXPECT_TRUE(lastArgumentIs(0, node.getObject()));
    // An implementation is a command of its reply kind: the kind's flat functions take it.
    VantorqueCommandOnly_sendCommandOnly(move, &node);
    // The call is recorded under the implementation's class, although the flat function belongs to
    // VantorqueCommandOnly.
    EXPECT_NE(standinLastCall().find("LoadRelativePositionImpl.sendCommandOnly("), std::string::npos);
    LoadRelativePositionImpl_Destroy(move);

    GetProgramSequenceImpl sequence(port);
    jobject steps[] = {bvx::testing::newGlobalString("1 HOME"), bvx::testing::newGlobalString("1 MOVE 200"),
                       bvx::testing::newGlobalString("1 END")};
    answer("getProgramSequence", bvx::testing::newJavaArray("java/lang/String", {steps[0], steps[1], steps[2]}));
    // The Java array keeps its own references to its elements, so the global ones can be released
    // as soon as it is built.
    for (jobject s : steps) bvx::testing::deleteGlobal(s);
    JString kept = jstring("kept before");
    // The array starts with one element so that replacing can be told from appending: the result
    // must have length 3, not 4. The empty answer further down must likewise clear those three.
    JStringArray program(&kept, 1);
    GetProgramSequenceImpl_getProgramSequence(&sequence, &node, &program);
    ASSERT_EQ(program.getLength(), 3);
    EXPECT_EQ(text(program.getObjects()[0]), "1 HOME");
    EXPECT_EQ(text(program.getObjects()[2]), "1 END");
    answer("getProgramSequence", bvx::testing::newJavaArray("java/lang/String", {}));
    GetProgramSequenceImpl_getProgramSequence(&sequence, &node, &program);
    EXPECT_EQ(program.getLength(), 0);

    GetControllerSerialNumberImpl serial(port);
    answer("getControllerSerialNumber", bvx::testing::newGlobalString("VT-0042"));
    JString number = jstring("overwritten");
    GetControllerSerialNumberImpl_getControllerSerialNumber(&serial, &node, &number);
    EXPECT_EQ(text(number), "VT-0042");

    GetPositionImpl position(port);
    // A primitive result is prepared with answerBoxed, an object with answer.
    answerBoxed("getPosition", -12345);
    EXPECT_EQ(GetPositionImpl_getPosition(&position, &node), -12345);

    SetResponseMode* modes = SetResponseMode_Create();
    EXPECT_EQ(modes->isWrappedObjectNull(), 1);
    // The interface wrapper has no Java object, yet its constants must come from the fields of the
    // interface itself.
    const std::string modesClass = package("SetResponseMode") + "SetResponseMode";
    bvx::testing::expectConstantsReadFromTheirFields(modesClass.c_str(), 'I', [] {
        SetResponseMode* made = SetResponseMode_Create();
        std::vector<bvx::testing::JavaConstant> read = {BVX_JAVA_CONSTANT(*made, RESPONSE_MODE_OFF),
                                                        BVX_JAVA_CONSTANT(*made, RESPONSE_MODE_NOTIFY),
                                                        BVX_JAVA_CONSTANT(*made, RESPONSE_MODE_ALL)};
        SetResponseMode_Destroy(made);
        return read;
    });
    SetResponseMode_Destroy(modes);
}

}  // namespace
