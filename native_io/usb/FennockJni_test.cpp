// The USB library inside a JVM: the native methods of com.brevant.harrowel.Harrowel, called
// through JNI on a Java object of the stand-in class, with the test build of the library, whose
// device files are simulated ones that each test sets up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FennockSharedCases.h"
#include "NativeMethodHost.h"
#include "SimulatedUsbDevices.h"

namespace {

using bvx::nativeio::testing::I;
using bvx::nativeio::testing::J;
using bvx::nativeio::testing::L;
using bvx::nativeio::testing::NativeMethodHost;
using bvx::usb::testing::EndpointFault;
using bvx::usb::testing::SimulatedDevice;
using bvx::usb::testing::SimulatedUsbDevices;
using bvx::usb::testing::simulatedSpectrometer;
using bvx::usb::testing::simulatedUsbBus;
using ::testing::Contains;
using ::testing::Not;
namespace cases = bvx::usb::testing::cases;
using cases::Bytes;
using cases::eventually;
using cases::kBadDevice;

constexpr int kVendor = 0x2F1A;
// With its top bit set this id is 32769 as a jint, though a Java short would hold it as -32767.
// The open call cuts both the wanted and the read ids to unsigned 16 bits, so the two still
// compare equal.
constexpr int kProduct = 0x8001;

// The Harrowel object of the test's JVM, with the test build of libFennock.
class Harrowel : public NativeMethodHost {
public:
    // The host is built at the first call and then shared by every harness. The exception text it
    // keeps is therefore shared as well, and a test has to check it before another call on this
    // thread replaces it.
    static Harrowel& instance() {
        static Harrowel harrowel;
        return harrowel;
    }

    // The library's function for a native method, called directly on `env`'s thread (this
    // one's by default), its exception kept in `thrown` (thrown() by default). Passes descriptor
    // objects of any class too, which the JVM would refuse to pass to the Java method.
    jlong callDirect(const char* method, const char* signature, std::initializer_list<jvalue> arguments,
                     JNIEnv* env = nullptr, std::string* thrown = nullptr) {
        // Without a function for the name nothing is invoked: the result is 0 and the exception
        // text is not touched here.
        void* f = function(method);
        if (!f) return 0;
        // A JNIEnv belongs to one thread. A caller on another thread must pass its own, and should
        // pass its own `thrown` too, so that two threads do not write thrown_ at once.
        if (!env) env = this->env();
        std::string& into = thrown ? *thrown : thrown_;
        // The arguments are read by position with no check of their count or kind, so the list
        // must match the signature exactly; a shorter one would be read past its end.
        const jvalue* a = arguments.begin();
        // The signature only selects a branch below. "(JL)V" is no real JNI signature: its L
        // stands for an object of whatever class, which is what lets a test pass the wrong one.
        const std::string sig = signature;
        if (sig == "(III)J") return invoke<jlong>(f, env, into, a[0].i, a[1].i, a[2].i);
        // The jint result widens to jlong with its sign, so -2 is still -2 for the caller.
        if (sig == "(JII[BI)I")
            return invoke<jint>(f, env, into, a[0].j, a[1].i, a[2].i, static_cast<jbyteArray>(a[3].l), a[4].i);
        if (sig == "(J)V")
            invoke<void>(f, env, into, a[0].j);
        else if (sig == "(JII)V")
            invoke<void>(f, env, into, a[0].j, a[1].i, a[2].i);
        else if (sig == "(JL)V")
            invoke<void>(f, env, into, a[0].j, a[1].l);
        else
            ADD_FAILURE() << "no direct call for " << sig;
        // Reached by the void signatures and, after a recorded failure, by an unsupported one.
        return 0;
    }

    // The string descriptor's text, one char per Java character, or "<null>".
    std::string string(jlong handle, jint index) {
        auto text = static_cast<jstring>(
            callObject("FennockGetStringDescriptor", "(JI)Ljava/lang/String;", {J(handle), I(index)}));
        // A null reference gets a text of its own, so that it cannot be taken for an empty string.
        if (!text) return "<null>";
        // Through the UTF-16 characters: each narrowed byte must arrive as one character.
        JNIEnv* e = env();
        std::u16string chars(static_cast<std::size_t>(e->GetStringLength(text)), u'\0');
        e->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), reinterpret_cast<jchar*>(chars.data()));
        // This thread does not return to Java after each call, so local references would pile up
        // if they were not deleted here.
        e->DeleteLocalRef(text);
        std::string latin1;
        // U+00F3 becomes the single char 0xF3, where JNI's modified UTF-8 would give two bytes. A
        // character that the library failed to narrow, such as U+0141, shows up as '?' and fails
        // the comparison with "A".
        for (char16_t c : chars) latin1 += c < 0x100 ? static_cast<char>(c) : '?';
        return latin1;
    }

private:
    // Private, so that instance() is the only way to get one. The library's directory comes from
    // the environment, and getenv gives null when the variable is not set.
    Harrowel()
        : NativeMethodHost("com/brevant/harrowel/Harrowel", std::getenv("FENNOCK_LIBRARY_DIR"), "libFennock.so") {}
};

// The library's requests as the shared cases make them: through Java, or directly where a result
// comes with an exception.
class JvmHarness : public cases::FennockHarness {
public:
    // The env kept here is that of the constructing thread. The methods that use it must run on
    // that thread; startRead attaches its own thread instead.
    JvmHarness() : h(Harrowel::instance()), env(h.env()) {}

    jint bulk(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length, Bytes& after) override {
        return transfer(false, method, handle, pipe, bytes, length, after);
    }
    // The native function returns its code while an exception is pending, but Java code sees only
    // the exception. The -1 and -2 results can therefore be checked only on this route.
    jint bulkDirect(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length,
                    Bytes& after) override {
        return transfer(true, method, handle, pipe, bytes, length, after);
    }
    // The native reset and abort functions leave their last int unnamed and unused, so 0 serves
    // for it.
    void pipeRequest(const char* method, jlong handle, jint pipe) override {
        h.call(method, "(JII)V", {J(handle), I(pipe), I(0)});
    }
    void closeDevice(jlong handle) override { h.call("FennockCloseDevice", "(J)V", {J(handle)}); }
    std::string string(jlong handle, jint index) override { return h.string(handle, index); }
    std::string thrown() override { return h.thrown(); }

    // Gives a new local reference, which the caller gives back through release().
    jobject descriptor(const char* type) override {
        jclass cls = env->FindClass((std::string("com/brevant/harrowel/") + type).c_str());
        jobject object = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
        env->DeleteLocalRef(cls);
        return object;
    }
    // Both the method and the parameter type are built from `kind`: "Endpoint" gives
    // FennockGetEndpointDescriptor with the signature
    // (JILcom/brevant/harrowel/USBEndpointDescriptor;)V.
    void getDescriptor(const char* kind, jlong handle, jint index, jobject object) override {
        const std::string name = kind;
        const std::string type = "Lcom/brevant/harrowel/USB" + name + "Descriptor;";
        const std::string method = "FennockGet" + name + "Descriptor";
        // These two native methods take an int before the object. The configuration method ignores
        // its value; for the other kinds `index` is dropped here.
        if (name == "Configuration" || name == "Endpoint")
            h.call(method.c_str(), ("(JI" + type + ")V").c_str(), {J(handle), I(index), L(object)});
        else
            h.call(method.c_str(), ("(J" + type + ")V").c_str(), {J(handle), L(object)});
    }
    // The result is sign-extended as in Java: a stored byte 0xFF reads as -1, a stored short
    // 0xFFFE as -2. Expected values must be written in that form.
    int field(jobject object, const char* name, char type) override {
        jfieldID id = fieldId(object, name, type);
        return type == 'B' ? env->GetByteField(object, id) : env->GetShortField(object, id);
    }
    void setField(jobject object, const char* name, char type, int value) override {
        jfieldID id = fieldId(object, name, type);
        if (type == 'B')
            env->SetByteField(object, id, static_cast<jbyte>(value));
        else
            env->SetShortField(object, id, static_cast<jshort>(value));
    }
    void release(jobject object) override { env->DeleteLocalRef(object); }

    // On a thread of its own attached to the JVM; a read that a failed test left waiting is ended
    // by unplugging the device at 1/4.
    std::unique_ptr<cases::PendingRead> startRead(jlong handle) override {
        // The first function runs as the read, the second is what unblocks it. The first captures
        // this harness, which must therefore outlive the read.
        return std::make_unique<cases::PendingRead>(
            [this, handle] {
                // The thread must be attached before its first JNI call, since the test thread's
                // env is not valid here.
                JNIEnv* threadEnv = nullptr;
                h.vm()->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr);
                jbyteArray a = threadEnv->NewByteArray(8);
                // The 0x55 pattern shows afterwards whether a failed read wrote to the array,
                // which zeros could not show.
                Bytes fill(8, 0x55);
                threadEnv->SetByteArrayRegion(a, 0, 8, reinterpret_cast<const jbyte*>(fill.data()));
                cases::PendingRead::Outcome outcome;
                // Called directly because an aborted or closed read gives a result and an
                // exception together. The text goes into this outcome, apart from the one the test
                // thread reads with thrown().
                outcome.result = static_cast<jint>(h.callDirect("FennockBulkIn", "(JII[BI)I",
                                                                {J(handle), I(1), I(0), L(a), I(8)}, threadEnv,
                                                                &outcome.thrown));
                outcome.after.resize(8);
                threadEnv->GetByteArrayRegion(a, 0, 8, reinterpret_cast<jbyte*>(outcome.after.data()));
                threadEnv->DeleteLocalRef(a);
                // A native thread attached to the JVM has to detach before it ends.
                h.vm()->DetachCurrentThread();
                return outcome;
            },
            [] { simulatedUsbBus().unplug(1, 4); });
    }
    int waitingReads() override { return simulatedUsbBus().waitingTransfers(); }

    Harrowel& h;
    JNIEnv* env;

private:
    jint transfer(bool direct, const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length,
                  Bytes& after) {
        jbyteArray a = h.array(bytes);
        const char* signature = "(JII[BI)I";
        // The named list keeps its underlying array alive to the end of this function, so either
        // route can read the arguments from it.
        std::initializer_list<jvalue> arguments = {J(handle), I(pipe), I(0), L(a), I(length)};
        jlong result = direct ? h.callDirect(method, signature, arguments) : h.call(method, signature, arguments);
        // Copied back after failed calls as well, since the tests check that those leave the array
        // unchanged.
        after = h.contents(a);
        env->DeleteLocalRef(a);
        return static_cast<jint>(result);
    }
    jfieldID fieldId(jobject object, const char* name, char type) {
        jclass cls = env->GetObjectClass(object);
        // GetFieldID wants a string, so the type character is closed with a terminator: 'S'
        // becomes "S".
        const char signature[] = {type, '\0'};
        jfieldID id = env->GetFieldID(cls, name, signature);
        env->DeleteLocalRef(cls);
        return id;
    }
};

// The fixture gives each test a freshly reset simulated bus and closes the handles a test leaves
// open. The library's device table lives as long as the process, so a handle that was not closed
// would stay open into later tests.
class FennockTest : public ::testing::Test {
protected:
    FennockTest() : h(usb.h), env(usb.env), bus(simulatedUsbBus()) { bus.reset(); }
    ~FennockTest() override {
        // Handles are closed while their simulated devices still exist; only then is the bus
        // reset.
        for (jlong handle : opened) usb.closeDevice(handle);
        bus.reset();
    }

    // Calls through Java, or directly where a result comes with an exception.
    enum Route { kJava, kDirect };
    jlong open(jint vendor, jint product, jint number, Route route = kJava) {
        std::initializer_list<jvalue> arguments = {I(vendor), I(product), I(number)};
        jlong handle = route == kJava ? h.call("FennockOpenDevice", "(III)J", arguments)
                                      : h.callDirect("FennockOpenDevice", "(III)J", arguments);
        // Only real handles are kept for closing; the failure results -1 and -2 are not.
        if (handle > 0) opened.push_back(handle);
        return handle;
    }
    // Opens the one simulated spectrometer at 1/4.
    jlong openSpectrometer() {
        bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 4));
        jlong handle = open(kVendor, kProduct, 0);
        EXPECT_EQ(h.thrown(), "");
        return handle;
    }
    void close(jlong handle) {
        usb.closeDevice(handle);
        // Dropped from the list so that the destructor does not close it a second time, which
        // would raise "Bad device.".
        opened.erase(std::remove(opened.begin(), opened.end(), handle), opened.end());
    }
    int submitted() {
        auto log = bus.log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
            // rfind at position 0 is a prefix test. Counting these lines tells whether a call got
            // as far as handing a transfer to the device.
            return line.rfind("submit", 0) == 0;
        }));
    }

    // Members are initialized in the order declared here, and h and env are taken from usb, so usb
    // must stay in front of them.
    JvmHarness usb;
    Harrowel& h;
    JNIEnv* env;
    SimulatedUsbDevices& bus;
    std::vector<jlong> opened;
};

// ---- opening ----

TEST_F(FennockTest, OpeningTakesTheVendorsNumberedDeviceWhenItIsOfTheProduct) {
    // The number counts the devices of the wanted vendor alone. The one at 1/9 is number 0 and the
    // one at 2/3 number 1, although 2/3 is plugged in first; the device of vendor 0x1234 between
    // them is not counted.
    bus.plugIn(simulatedSpectrometer(kVendor, 0x8002, 2, 3));
    bus.plugIn(simulatedSpectrometer(0x1234, kProduct, 1, 2));
    bus.plugIn(simulatedSpectrometer(kVendor, kProduct, 1, 9));
    struct Row {
        jint vendor, product, number;
        jlong result;  // 0: a handle
        const char* thrown;
    };
    const Row rows[] = {
        {kVendor, kProduct, 0, 0, ""},
        {kVendor, 0x8002, 1, 0, ""},
        {0x12F1A, 0x78001, 0, 0, ""},  // compared in their low 16 bits
        {kVendor, kProduct, 1, -2, "java.io.IOException: No Device Matched."},
        {kVendor, 0x8003, 0, -2, "java.io.IOException: No Device Matched."},
        {kVendor, kProduct, 2, -1, "java.io.IOException: No Device Found."},
        {kVendor, kProduct, -1, -1, "java.io.IOException: No Device Found."},
        {0x4321, kProduct, 0, -1, "java.io.IOException: No Device Found."},
    };
    for (const Row& row : rows) {
        // The direct route is needed because the failing rows check the result as well as the
        // exception.
        jlong result = open(row.vendor, row.product, row.number, kDirect);
        std::string what = std::to_string(row.vendor) + "/" + std::to_string(row.product) + "/" + std::to_string(row.number);
        if (row.result == 0) {
            // Handles lie above 32 bits, so one cut to its low half is no longer the same number.
            EXPECT_GT(result, 1LL << 32) << what;
        } else {
            EXPECT_EQ(result, row.result) << what;
        }
        EXPECT_EQ(h.thrown(), row.thrown) << what;
    }
    // Three rows succeed, two of them on the same device, and each open has a file of its own. The
    // two rows that do not match opened a file as well, which is closed before the call returns.
    EXPECT_EQ(bus.openFiles(), 3) << "a device that does not match is closed again";
    EXPECT_THAT(bus.log(), Not(Contains("open /dev/bus/usb/001/002"))) << "other vendors' devices are never opened";
}

TEST_F(FennockTest, TheFileUnderProcOpensWhenTheOneUnderDevDoesNot) {
    SimulatedDevice older = simulatedSpectrometer(kVendor, kProduct, 3, 7);
    older.opensUnderDev = false;
    older.opensUnderProc = true;
    bus.plugIn(older);
    EXPECT_GT(open(kVendor, kProduct, 0), 0);
    EXPECT_THAT(bus.log(), Contains("open /proc/bus/usb/003/007"));

    older.opensUnderProc = false;
    // Plugged in again at 3/7, the device takes the place of the earlier one, and now neither path
    // opens.
    bus.plugIn(older);
    EXPECT_EQ(open(kVendor, kProduct, 0, kDirect), -1);
    EXPECT_EQ(h.thrown(), "java.io.IOException: No Device Found.");
}

TEST_F(FennockTest, DevicesWhoseDescriptorsCannotBeReadMatchOnlyAllOnes) {
    SimulatedDevice unreadable = simulatedSpectrometer(kVendor, kProduct, 1, 5);
    unreadable.descriptorsReadable = false;
    bus.plugIn(unreadable);
    unreadable.address = 6;
    // The vendor used to find the device is the listed one, so this device can be found under
    // 0xFFFF although its descriptor cannot be read.
    unreadable.listedVendor = 0xFFFF;
    bus.plugIn(unreadable);
    // The device at 1/5 is found by its listed vendor, but a failed descriptor read counts as
    // 0xFFFF, which is not 0x2F1A.
    EXPECT_EQ(open(kVendor, kProduct, 0, kDirect), -2);
    // Here the vendor agrees, 0xFFFF with 0xFFFF, and the product alone decides: 0x8001 is not
    // 0xFFFF.
    EXPECT_EQ(open(0xFFFF, kProduct, 0, kDirect), -2);
    EXPECT_EQ(h.thrown(), "java.io.IOException: No Device Matched.");
    EXPECT_EQ(bus.openFiles(), 0);
    EXPECT_GT(open(0x1FFFF, 0x2FFFF, 0), 0) << "0xFFFF in the low 16 bits of both";
    EXPECT_EQ(bus.openFiles(), 1);
}

// ---- handles ----

TEST_F(FennockTest, HandlesOfNoOpenDeviceAreBadDevices) {
    jlong handle = openSpectrometer();
    // A second open of the same device, closed at once, supplies a handle that was valid and no
    // longer is, while the first one stays open.
    jlong closed = open(kVendor, kProduct, 0);
    close(closed);
    EXPECT_EQ(h.thrown(), "");
    jobject device = usb.descriptor("USBDeviceDescriptor");
    jobject configuration = usb.descriptor("USBConfigurationDescriptor");
    jobject interface = usb.descriptor("USBInterfaceDescriptor");
    jobject endpoint = usb.descriptor("USBEndpointDescriptor");
    for (jlong bad : cases::foreignHandles(handle, closed)) {
        SCOPED_TRACE(bad);
        cases::expectBadDevice(usb, bad, device, configuration, interface, endpoint);
        Bytes after;
        usb.bulk("FennockBulkIn", bad, 1, Bytes(8), 8, after);
        EXPECT_EQ(h.thrown(), kBadDevice) << "through Java";
    }
    // The handle lookup comes before the driver request, so no transfer may appear in the log.
    EXPECT_EQ(submitted(), 0);
    EXPECT_EQ(usb.field(device, "bLength", 'B'), 0) << "no object was filled";
    EXPECT_EQ(h.string(handle, 2), "SIM-USB2048") << "the open device is untouched";
    EXPECT_EQ(bus.openFiles(), 1);
}

// ---- descriptors ----

TEST_F(FennockTest, DescriptorFieldsArriveAsJavaHoldsThem) {
    SimulatedDevice device = simulatedSpectrometer(cases::kSignedVendor, cases::kSignedProduct, 1, 4);
    cases::setDeviceRelease(device.descriptors);
    bus.plugIn(device);
    // The ids go in as the positive ints 32768 and 65534 and match as unsigned 16-bit values,
    // while the descriptor's fields must read -32768 and -2.
    jlong handle = open(cases::kSignedVendor, cases::kSignedProduct, 0);
    ASSERT_GT(handle, 0);
    cases::expectDescriptorFields(usb, handle);
}

TEST_F(FennockTest, EndpointsAreThePipeEntriesOfTheRecord) {
    cases::expectEndpointsAreThePipeEntries(usb, openSpectrometer());
}

TEST_F(FennockTest, FailedDescriptorRequestsLeaveTheObjectsAsTheyWere) {
    // Opened while the descriptors can still be read: afterwards both ids would read as 0xFFFF and
    // the open itself would fail.
    jlong handle = openSpectrometer();
    SimulatedDevice unreadable = simulatedSpectrometer(kVendor, kProduct, 1, 4);
    unreadable.descriptorsReadable = false;
    bus.plugIn(unreadable);  // the open device now answers no descriptor request
    cases::expectFailedDescriptorRequestsLeaveTheObjects(usb, handle);
}

TEST_F(FennockTest, AnObjectWithoutTheFieldsIsLeftAsItWas) {
    jlong handle = openSpectrometer();
    // An endpoint descriptor has bLength and bDescriptorType, but no bcdUSB: nothing is set.
    jobject endpoint = usb.descriptor("USBEndpointDescriptor");
    h.callDirect("FennockGetDeviceDescriptor", "(JL)V", {J(handle), L(endpoint)});
    // Only the class name at the start is compared, since the message after it is the JVM's own.
    // The library looks up every field before it sets the first, so bLength, found before bcdUSB
    // is missed, must still be 0.
    EXPECT_EQ(h.thrown().rfind("java.lang.NoSuchFieldError", 0), 0u) << h.thrown();
    EXPECT_EQ(usb.field(endpoint, "bLength", 'B'), 0);

    // The null object is refused after the handle is found but before the driver is asked.
    h.callDirect("FennockGetDeviceDescriptor", "(JL)V", {J(handle), L(nullptr)});
    EXPECT_EQ(h.thrown().rfind("java.lang.NullPointerException", 0), 0u) << h.thrown();
}

// ---- strings ----

TEST_F(FennockTest, StringDescriptorsBecomeOneCharacterPerNarrowedByte) {
    SimulatedDevice device = simulatedSpectrometer(kVendor, kProduct, 1, 4);
    cases::setUnusualStrings(device.strings);
    bus.plugIn(device);
    cases::expectUnusualStrings(usb, open(kVendor, kProduct, 0));
    // Only the string's low 8 bits go into the request: index 0x102 asks for string 2.
    EXPECT_THAT(bus.log(), Contains("string 2 language 0x001b length 255"));
}

// ---- transfers ----

TEST_F(FennockTest, ReadsPutTheBytesThatCameAtTheStartOfTheArray) {
    cases::expectReadsPutTheBytesAtTheStart(usb, openSpectrometer());
}

TEST_F(FennockTest, LengthsOutsideTheArrayAreRefusedBeforeTheDevice) {
    jlong handle = openSpectrometer();
    EXPECT_EQ(usb.send(handle, "queued"), 6);
    // Sending "queued" was itself a transfer; clearing the log lets the count below cover the
    // refused calls alone.
    bus.clearLog();
    cases::expectLengthsOutsideTheArrayRefused(usb, handle, {9, -1});
    for (const char* method : {"FennockBulkIn", "FennockBulkOut"}) {
        // Pipe 1 would fail for FennockBulkOut anyway, but with an IOException. The
        // NullPointerException shows that the array is checked first, and -2 that the handle was
        // accepted.
        EXPECT_EQ(h.callDirect(method, "(JII[BI)I", {J(handle), I(1), I(0), L(nullptr), I(1)}), -2);
        EXPECT_EQ(h.thrown().rfind("java.lang.NullPointerException", 0), 0u) << h.thrown();
    }
    EXPECT_EQ(submitted(), 0);
    Bytes after;
    EXPECT_EQ(usb.bulk("FennockBulkIn", handle, 1, Bytes(8, 0), 8, after), 6) << "the queued bytes are still there";
}

TEST_F(FennockTest, FailedTransfersRaiseAndLeaveTheArrayAsItWas) {
    jlong handle = openSpectrometer();
    Bytes after;
    EXPECT_EQ(usb.send(handle, "kept"), 4);
    // Endpoint 0x81 is pipe 1, the incoming one; 0x01 further down is pipe 0, the outgoing one.
    bus.setFault(1, 4, 0x81, EndpointFault::Stall);
    EXPECT_EQ(usb.bulkDirect("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), -2);
    EXPECT_EQ(h.thrown(), "java.io.IOException: Bulk in failed.");
    EXPECT_EQ(after, Bytes(8, 0x55));
    // The halt lasts until the pipe is reset, so the second read fails in the same way.
    usb.bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after);
    EXPECT_EQ(h.thrown(), "java.io.IOException: Bulk in failed.") << "through Java";

    h.call("FennockResetPipe", "(JII)V", {J(handle), I(1), I(0)});
    EXPECT_EQ(h.thrown(), "");
    EXPECT_THAT(bus.log(), Contains("clear-halt 0x81"));
    // The 4 bytes are "kept", which stayed queued through the failed reads.
    EXPECT_EQ(usb.bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), 4) << "the halt is cleared";

    // The device file moves what came before a time-out into the buffer, yet the read failed:
    // the caller, told nothing about those bytes, finds its array as it was.
    EXPECT_EQ(usb.send(handle, "lost"), 4);
    bus.setFault(1, 4, 0x81, EndpointFault::TimeOut);
    EXPECT_EQ(usb.bulkDirect("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), -2);
    EXPECT_EQ(h.thrown(), "java.io.IOException: Bulk in failed.");
    // The library reads into a buffer of its own and copies it to the array only on success, so
    // the bytes moved before the time-out do not arrive.
    EXPECT_EQ(after, Bytes(8, 0x55));

    bus.setFault(1, 4, 0x01, EndpointFault::TimeOut);
    EXPECT_EQ(usb.sendDirect(handle, "late"), -2);
    EXPECT_EQ(h.thrown(), "java.io.IOException: Bulk out failed.");

    cases::expectFailedPipeRequests(usb, handle);
}

TEST_F(FennockTest, AbortingThePipeEndsAReadWaitingOnAnotherThread) {
    cases::expectAbortingEndsAWaitingRead(usb, openSpectrometer());
}

TEST_F(FennockTest, ClosingEndsAReadWaitingOnAnotherThreadAndThenTheFile) {
    jlong handle = openSpectrometer();
    {
        std::unique_ptr<cases::PendingRead> read = usb.startRead(handle);
        // The read must be waiting before the close. Had the handle gone first, the read would
        // find no device and give -1 instead of -2.
        ASSERT_TRUE(eventually([&] { return usb.waitingReads() == 1; }));
        close(handle);
        EXPECT_EQ(h.thrown(), "");
        EXPECT_TRUE(eventually([&] { return read->done(); }));
        EXPECT_EQ(read->result(), -2);
    }
    // Checked after the block, when the read has ended and its object is gone.
    EXPECT_EQ(bus.openFiles(), 0);
    // -1 means that the handle is unknown; a transfer that failed on an open device would give -2.
    EXPECT_EQ(usb.sendDirect(handle, "x"), -1);
    EXPECT_EQ(h.thrown(), kBadDevice);
}

}  // namespace
