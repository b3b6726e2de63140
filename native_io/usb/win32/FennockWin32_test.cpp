// The Windows USB library's entry points over the simulated driver, called by their exported names
// through a test JNI environment: the cases shared with the Linux library's JNI test
// (FennockSharedCases.h), with the driver requests that Windows makes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FennockSharedCases.h"
#include "NativeLibrary.h"
#include "SimulatedUsbDriver.h"
#include "TestJniEnvironment.h"

namespace {

using bvx::nativeio::testing::NativeLibrary;
using bvx::nativeio::testing::TestJniEnvironment;
using bvx::usb::testing::SimulatedUsbDevice;
using bvx::usb::testing::SimulatedUsbDriver;
using bvx::usb::testing::simulatedSpectrometer;
using bvx::usb::testing::simulatedUsbDriver;
using ::testing::Contains;
using ::testing::Not;
namespace cases = bvx::usb::testing::cases;
using cases::Bytes;
using cases::eventually;
using cases::kBadDevice;

constexpr int kVendor = 0x2F1A;
constexpr int kProduct = 0x8001;

// This program holds the library (built into it over the simulated driver) and exports its
// entry points as the DLL does.
const NativeLibrary& fennock() {
    // Made at the first call and kept for the whole run, so handles left open would pass from one
    // test to the next; the fixture closes them for that reason. The prefix lets the tests use the
    // short method names.
    static NativeLibrary library(nullptr, "Java_com_brevant_harrowel_Harrowel_");
    return library;
}

using Fields = std::vector<std::pair<std::string, std::string>>;
// Each pair is a Java field name and its JNI type letter, B for byte and S for short. The test of
// an object without the fields counts on bcdUSB being the first one here that an endpoint
// descriptor lacks.
const Fields kDeviceFields = {{"bLength", "B"},         {"bDescriptorType", "B"}, {"bcdUSB", "S"},
                              {"bDeviceClass", "B"},    {"bDeviceSubClass", "B"}, {"bDeviceProtocol", "B"},
                              {"bMaxPacketSize0", "S"}, {"idVendor", "S"},        {"idProduct", "S"},
                              {"bcdDevice", "S"},       {"iManufacturer", "B"},   {"iProduct", "B"},
                              {"iSerialNumber", "B"},   {"bNumConfigurations", "B"}};
const Fields kConfigurationFields = {{"bLength", "B"},        {"bDescriptorType", "B"},     {"wTotalLength", "S"},
                                     {"bNumInterfaces", "B"}, {"bConfigurationValue", "B"}, {"iConfiguration", "B"},
                                     {"bmAttributes", "B"},   {"MaxPower", "B"}};
const Fields kInterfaceFields = {{"bLength", "B"},         {"bDescriptorType", "B"},    {"bInterfaceNumber", "B"},
                                 {"bAlternateSetting", "B"}, {"bNumEndpoints", "B"},    {"bInterfaceClass", "B"},
                                 {"bInterfaceSubClass", "B"}, {"bInterfaceProtocol", "B"}, {"iInterface", "B"}};
// bEndpointAddress is a short although the descriptor has one byte for it: 0x81 fits a short as
// 129, while a Java byte would hold it as -127.
const Fields kEndpointFields = {{"bLength", "B"},      {"bDescriptorType", "B"}, {"bEndpointAddress", "S"},
                                {"bmAttributes", "B"}, {"wMaxPacketSize", "S"},  {"bInterval", "B"}};

// The library's entry points as the shared cases call them, all directly.
class WindowsHarness : public cases::FennockHarness {
public:
    // The classes are declared before a test can ask for an object. The short keys are the names
    // that descriptor() is given, and its at() throws for a name that is not among them.
    WindowsHarness() {
        classes["USBDeviceDescriptor"] = jni.declareClass("com/brevant/harrowel/USBDeviceDescriptor", kDeviceFields);
        classes["USBConfigurationDescriptor"] =
            jni.declareClass("com/brevant/harrowel/USBConfigurationDescriptor", kConfigurationFields);
        classes["USBInterfaceDescriptor"] =
            jni.declareClass("com/brevant/harrowel/USBInterfaceDescriptor", kInterfaceFields);
        classes["USBEndpointDescriptor"] =
            jni.declareClass("com/brevant/harrowel/USBEndpointDescriptor", kEndpointFields);
    }

    // Puts the main thread's environment before the arguments. Their types are deduced, so callers
    // write jint(0) or a cast null pointer to get the JNI type that is meant.
    template <class R, class... A>
    R call(const char* method, A... args) {
        return fennock().call<R>(method, jni.env(), args...);
    }

    // The array is as long as bytes, whatever length says, so a test can ask for more than the
    // array holds. Its contents are read back after a failure too, which shows whether they were
    // touched.
    jint bulk(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length, Bytes& after) override {
        jbyteArray array = jni.byteArray(bytes);
        jint result = call<jint>(method, handle, pipe, jint(0), array, length);
        after = jni.bytes(array);
        return result;
    }
    // The shared cases know two ways of making a transfer; in this harness both are the same call.
    jint bulkDirect(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length,
                    Bytes& after) override {
        return bulk(method, handle, pipe, bytes, length, after);
    }
    void pipeRequest(const char* method, jlong handle, jint pipe) override { call<void>(method, handle, pipe, jint(0)); }
    void closeDevice(jlong handle) override { call<void>("FennockCloseDevice", handle); }
    // A null result becomes a text of its own, so that a test can tell it from an empty string.
    std::string string(jlong handle, jint index) override {
        jstring text = call<jstring>("FennockGetStringDescriptor", handle, index);
        return text ? jni.text(text) : "<null>";
    }
    std::string thrown() override { return jni.takeException(); }

    jobject descriptor(const char* type) override { return jni.newObject(classes.at(type)); }
    // The kind completes the method name, as in FennockGetEndpointDescriptor. The configuration
    // and endpoint methods take an index; for the device and interface ones it is dropped, since
    // they have no such parameter.
    void getDescriptor(const char* kind, jlong handle, jint index, jobject object) override {
        const std::string name = kind;
        const std::string method = "FennockGet" + name + "Descriptor";
        if (name == "Configuration" || name == "Endpoint")
            call<void>(method.c_str(), handle, index, object);
        else
            call<void>(method.c_str(), handle, object);
    }
    // The type letter goes unused here, as the test environment finds a field by its name alone.
    int field(jobject object, const char* name, char) override { return jni.field(object, name); }
    void setField(jobject object, const char* name, char, int value) override { jni.setField(object, name, value); }
    void release(jobject) override {}

    // With an environment of its own; a read that a failed test left waiting is ended by
    // unplugging the device.
    std::unique_ptr<cases::PendingRead> startRead(jlong handle) override {
        // The read has environment 1 because a JNI environment belongs to one thread; its
        // exception is taken from there as well and does not mix with the main thread's. The
        // function keeps the address of this harness, which must therefore outlive the read. The
        // second function unplugs device 0, so it can end a read only when the handle is of that
        // device.
        return std::make_unique<cases::PendingRead>(
            [this, handle] {
                jbyteArray array = jni.byteArray(Bytes(8, 0x55));
                cases::PendingRead::Outcome outcome;
                outcome.result =
                    fennock().call<jint>("FennockBulkIn", jni.env(1), handle, jint(1), jint(0), array, jint(8));
                outcome.thrown = jni.takeException(1);
                outcome.after = jni.bytes(array);
                return outcome;
            },
            [] { simulatedUsbDriver().unplug(0); });
    }
    int waitingReads() override { return simulatedUsbDriver().waitingReads(); }

    TestJniEnvironment jni;

private:
    std::map<std::string, jclass> classes;
};

class FennockTest : public ::testing::Test {
protected:
    // The simulated driver is one object shared by the tests, so it is reset before and after
    // each. usb must stay declared before jni, which refers to a member of it.
    FennockTest() : jni(usb.jni), driver(simulatedUsbDriver()) { driver.reset(); }
    ~FennockTest() override {
        // The handles go back through the library before the driver is reset, while their devices
        // are still plugged in.
        for (jlong handle : opened) usb.closeDevice(handle);
        driver.reset();
    }

    template <class R, class... A>
    R call(const char* method, A... args) {
        return usb.call<R>(method, args...);
    }
    std::string thrown() { return usb.thrown(); }

    // Failures are -1 and -2, so a positive result is a handle, noted here to be closed at the end
    // of the test.
    jlong open(jint vendor, jint product, jint number) {
        jlong handle = call<jlong>("FennockOpenDevice", vendor, product, number);
        if (handle > 0) opened.push_back(handle);
        return handle;
    }
    // Plugs in device 0 with the usual ids and opens it. The pending exception is checked and
    // taken here, so callers start with none.
    jlong openSpectrometer() {
        driver.plugIn(simulatedSpectrometer(kVendor, kProduct, 0));
        jlong handle = open(kVendor, kProduct, 0);
        EXPECT_EQ(thrown(), "");
        return handle;
    }
    // Takes the handle off the list as well, or the fixture would close it a second time.
    void close(jlong handle) {
        usb.closeDevice(handle);
        opened.erase(std::remove(opened.begin(), opened.end(), handle), opened.end());
    }

    WindowsHarness usb;
    TestJniEnvironment& jni;
    SimulatedUsbDriver& driver;
    std::vector<jlong> opened;
};

// ---- opening ----

TEST_F(FennockTest, OpeningTakesTheNumberedDeviceWhenItIsOfTheVendorAndProduct) {
    driver.plugIn(simulatedSpectrometer(kVendor, kProduct, 0));
    driver.plugIn(simulatedSpectrometer(kVendor, 0x8002, 1));
    driver.plugIn(simulatedSpectrometer(0x1234, kProduct, 2));
    // The number picks a device path whatever vendor is behind it, unlike the usbfs driver, where
    // it counts one vendor's devices. So number 1 does not match product 0x8001, although device 0
    // has it. A device that opens but has other ids gives -2, a number at which nothing opens
    // gives -1.
    struct Row {
        jint vendor, product, number;
        jlong result;  // 0: a handle
        const char* thrown;
    };
    // In the third row the low 16 bits of 0x12F1A and 0x78001 are 0x2F1A and 0x8001, so device 0
    // is opened a second time.
    const Row rows[] = {
        {kVendor, kProduct, 0, 0, ""},
        {kVendor, 0x8002, 1, 0, ""},
        {0x12F1A, 0x78001, 0, 0, ""},  // compared in their low 16 bits
        {0x1234, kProduct, 2, 0, ""},
        {kVendor, kProduct, 1, -2, "java.io.IOException: No Device Matched."},
        {kVendor, 0x8003, 0, -2, "java.io.IOException: No Device Matched."},
        {kVendor, kProduct, 3, -1, "java.io.IOException: No Device Found."},
        {kVendor, kProduct, -1, -1, "java.io.IOException: No Device Found."},
    };
    for (const Row& row : rows) {
        jlong result = open(row.vendor, row.product, row.number);
        std::string what = std::to_string(row.vendor) + "/" + std::to_string(row.product) + "/" + std::to_string(row.number);
        // A handle lies above 4294967296, so it cannot be taken for an error result or for a
        // 32-bit number.
        if (row.result == 0)
            EXPECT_GT(result, 1LL << 32) << what;
        else
            EXPECT_EQ(result, row.result) << what;
        EXPECT_EQ(thrown(), row.thrown) << what;
    }
    // Four rows gave a handle, two of them for device 0. The two rows with other ids opened a
    // device as well, and those handles are gone again.
    EXPECT_EQ(driver.openHandles(), 4) << "a device that does not match is closed again";
    EXPECT_THAT(driver.log(), Contains("open \\\\.\\BVXUSB-3"));
    EXPECT_THAT(driver.log(), Contains("open \\\\.\\Ezusb-3")) << "the second path is tried";
}

TEST_F(FennockTest, TheSecondPathOpensWhenTheFirstDoesNot) {
    SimulatedUsbDevice older = simulatedSpectrometer(kVendor, kProduct, 7);
    older.opensAsBvxUsb = false;
    older.opensAsEzusb = true;
    driver.plugIn(older);
    EXPECT_GT(open(kVendor, kProduct, 7), 1LL << 32);
    EXPECT_EQ(thrown(), "");
    EXPECT_THAT(driver.log(), Contains("open \\\\.\\Ezusb-7"));

    // With both paths refused, the result is the same as for a number that has no device.
    older.opensAsEzusb = false;
    driver.plugIn(older);
    EXPECT_EQ(open(kVendor, kProduct, 7), -1);
    EXPECT_EQ(thrown(), "java.io.IOException: No Device Found.");
}

// Ids that cannot be read count as 0xFFFF each, and both have to match: 0xFFFF with product 0x8001
// still gives -2. 0x1FFFF and 0x2FFFF both come down to 0xFFFF, so that pair opens the device.
TEST_F(FennockTest, DevicesWhoseDescriptorsCannotBeReadMatchOnlyAllOnes) {
    SimulatedUsbDevice unreadable = simulatedSpectrometer(kVendor, kProduct, 0);
    unreadable.descriptorsReadable = false;
    driver.plugIn(unreadable);
    EXPECT_EQ(open(kVendor, kProduct, 0), -2);
    EXPECT_EQ(open(0xFFFF, kProduct, 0), -2);
    EXPECT_EQ(thrown(), "java.io.IOException: No Device Matched.");
    EXPECT_EQ(driver.openHandles(), 0);
    EXPECT_GT(open(0x1FFFF, 0x2FFFF, 0), 0) << "0xFFFF in the low 16 bits of both";
    EXPECT_EQ(driver.openHandles(), 1);
}

// ---- handles ----

TEST_F(FennockTest, HandlesOfNoOpenDeviceAreBadDevices) {
    jlong handle = openSpectrometer();
    // The same device is opened twice and one handle closed again, which gives the list below a
    // handle that was good once beside one that still is.
    jlong closed = open(kVendor, kProduct, 0);
    close(closed);
    EXPECT_EQ(thrown(), "");
    jobject device = usb.descriptor("USBDeviceDescriptor");
    jobject configuration = usb.descriptor("USBConfigurationDescriptor");
    jobject interfaceObject = usb.descriptor("USBInterfaceDescriptor");
    jobject endpoint = usb.descriptor("USBEndpointDescriptor");
    // Opening and closing have written to the log, so it is cleared to show what the bad handles
    // alone cause.
    driver.clearLog();
    for (jlong bad : cases::foreignHandles(handle, closed)) {
        SCOPED_TRACE(bad);
        cases::expectBadDevice(usb, bad, device, configuration, interfaceObject, endpoint);
    }
    EXPECT_EQ(driver.log(), std::vector<std::string>{}) << "the driver was never asked";
    EXPECT_EQ(jni.field(device, "bLength"), 0) << "no object was filled";
    EXPECT_EQ(usb.string(handle, 2), "SIM-USB2048") << "the open device is untouched";
    EXPECT_EQ(driver.openHandles(), 1);
}

// ---- descriptors ----

TEST_F(FennockTest, DescriptorFieldsArriveAsJavaHoldsThem) {
    SimulatedUsbDevice device = simulatedSpectrometer(cases::kSignedVendor, cases::kSignedProduct, 0);
    cases::setDeviceRelease(device.descriptors);
    driver.plugIn(device);
    jlong handle = open(cases::kSignedVendor, cases::kSignedProduct, 0);
    // Without a handle the checks below would report a bad device rather than wrong field values,
    // so the test stops here.
    ASSERT_GT(handle, 0);
    cases::expectDescriptorFields(usb, handle);
}

TEST_F(FennockTest, EndpointsAreThePipeEntriesOfTheRecord) {
    cases::expectEndpointsAreThePipeEntries(usb, openSpectrometer());
}

TEST_F(FennockTest, FailedDescriptorRequestsLeaveTheObjectsAsTheyWere) {
    // Opened while the descriptors can still be read: the ids are matched from them, and the open
    // would otherwise end with -2.
    jlong handle = openSpectrometer();
    SimulatedUsbDevice unreadable = simulatedSpectrometer(kVendor, kProduct, 0);
    unreadable.descriptorsReadable = false;
    driver.plugIn(unreadable);  // the open device now answers no descriptor request
    cases::expectFailedDescriptorRequestsLeaveTheObjects(usb, handle);
}

TEST_F(FennockTest, AnObjectWithoutTheFieldsIsLeftAsItWas) {
    jlong handle = openSpectrometer();
    // An endpoint descriptor has bLength and bDescriptorType, but no bcdUSB: nothing is set.
    jobject endpoint = usb.descriptor("USBEndpointDescriptor");
    // The first two field names exist in both classes, so they could have been set. bLength
    // staying 0 shows that nothing is stored before the lookup of bcdUSB has failed.
    call<void>("FennockGetDeviceDescriptor", handle, endpoint);
    EXPECT_EQ(thrown(), "java.lang.NoSuchFieldError: bcdUSB");
    EXPECT_EQ(jni.field(endpoint, "bLength"), 0);

    call<void>("FennockGetDeviceDescriptor", handle, static_cast<jobject>(nullptr));
    // rfind from position 0 tests the beginning alone, so the text after the exception's class
    // name is left open.
    EXPECT_EQ(thrown().rfind("java.lang.NullPointerException", 0), 0u);
}

// ---- strings ----

TEST_F(FennockTest, StringDescriptorsBecomeOneCharacterPerNarrowedByte) {
    SimulatedUsbDevice device = simulatedSpectrometer(kVendor, kProduct, 0);
    cases::setUnusualStrings(device.strings);
    driver.plugIn(device);
    cases::expectUnusualStrings(usb, open(kVendor, kProduct, 0));
    // The driver is handed the full 400 bytes of room, where the usbfs driver would cut such a
    // length to 255.
    EXPECT_THAT(driver.log(), Contains("string 2 language 0x001b length 400"));
}

// ---- transfers ----

TEST_F(FennockTest, ReadsPutTheBytesThatCameAtTheStartOfTheArray) {
    cases::expectReadsPutTheBytesAtTheStart(usb, openSpectrometer());
    EXPECT_THAT(driver.log(), Contains("bulk-read pipe 1 length 2")) << "the buffer is the length asked for";
    EXPECT_EQ(thrown(), "");
}

TEST_F(FennockTest, LengthsOutsideTheArrayAreRefusedBeforeTheDevice) {
    jlong handle = openSpectrometer();
    // Six bytes wait in the device during the refused calls, so a read that got through would show
    // by having taken them.
    EXPECT_EQ(usb.send(handle, "queued"), 6);
    driver.clearLog();
    cases::expectLengthsOutsideTheArrayRefused(usb, handle, {9, -1, 0x7FFFFFFF});
    for (const char* method : {"FennockBulkIn", "FennockBulkOut"}) {
        // A null array is refused before the driver too. The result is -2 as for a failed
        // transfer, but the exception is a NullPointerException and not an IOException.
        EXPECT_EQ(call<jint>(method, handle, jint(1), jint(0), static_cast<jbyteArray>(nullptr), jint(1)), -2);
        EXPECT_EQ(thrown().rfind("java.lang.NullPointerException", 0), 0u);
    }
    EXPECT_EQ(driver.log(), std::vector<std::string>{}) << "the driver was never asked";
    Bytes after;
    EXPECT_EQ(usb.bulk("FennockBulkIn", handle, 1, Bytes(8, 0), 8, after), 6) << "the queued bytes are still there";
}

TEST_F(FennockTest, FailedTransfersRaiseAndLeaveTheArrayAsItWas) {
    jlong handle = openSpectrometer();
    Bytes after;
    EXPECT_EQ(usb.send(handle, "kept"), 4);
    // Stalls pipe 1 of device 0 while four bytes are queued for it. They are still there after the
    // reset, so neither the stall nor the failed read loses them.
    driver.stallPipe(0, 1);
    EXPECT_EQ(usb.bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), -2);
    EXPECT_EQ(thrown(), "java.io.IOException: Bulk in failed.");
    EXPECT_EQ(after, Bytes(8, 0x55));

    call<void>("FennockResetPipe", handle, jint(1), jint(0));
    EXPECT_EQ(thrown(), "");
    EXPECT_THAT(driver.log(), Contains("reset pipe 1"));
    EXPECT_EQ(usb.bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), 4) << "the stall is cleared";

    // Pipe 0 is the outgoing one, so this time the write fails, with a message of its own.
    driver.stallPipe(0, 0);
    EXPECT_EQ(usb.send(handle, "late"), -2);
    EXPECT_EQ(thrown(), "java.io.IOException: Bulk out failed.");

    cases::expectFailedPipeRequests(usb, handle);
    // The pipe number travels as 4 bytes, little-endian: -1 reached the driver whole.
    EXPECT_THAT(driver.log(), Contains("abort pipe -1"));
}

TEST_F(FennockTest, AbortingThePipeEndsAReadWaitingOnAnotherThread) {
    cases::expectAbortingEndsAWaitingRead(usb, openSpectrometer());
}

TEST_F(FennockTest, ClosingEndsAReadWaitingOnAnotherThreadAndThenTheHandle) {
    jlong handle = openSpectrometer();
    {
        std::unique_ptr<cases::PendingRead> read = usb.startRead(handle);
        // The read must be waiting in the driver before the handle is closed; a close that came
        // first could have it refused as a bad device instead of ended.
        ASSERT_TRUE(eventually([&] { return usb.waitingReads() == 1; }));
        close(handle);
        EXPECT_EQ(thrown(), "");
        EXPECT_TRUE(eventually([&] { return read->done(); }));
        // The result -2 is that of a failed transfer; -1 would mean that the read had been refused
        // for its handle.
        EXPECT_EQ(read->result(), -2);
    }
    // Polled rather than checked once: the driver's handle need not be gone at the moment close
    // returns, but it has to go soon after the read has ended.
    EXPECT_TRUE(eventually([&] { return driver.openHandles() == 0; }));
    EXPECT_EQ(usb.send(handle, "x"), -1);
    EXPECT_EQ(thrown(), kBadDevice);
}

}  // namespace
