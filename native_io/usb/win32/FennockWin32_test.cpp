// The Windows USB library's entry points over the simulated driver, called by their exported names
// through a test JNI environment: the cases of the Linux library's JNI test, with the driver
// requests that Windows makes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FennockCases.h"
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
using Bytes = std::vector<std::uint8_t>;
namespace cases = bvx::usb::testing::cases;

constexpr int kVendor = 0x2F1A;
constexpr int kProduct = 0x8001;
constexpr char kBadDevice[] = "java.io.IOException: Bad device.";
constexpr char kDescriptorFailed[] = "java.io.IOException: Descriptor failed.";

// This program holds the library (built into it over the simulated driver) and exports its
// entry points as the DLL does.
const NativeLibrary& fennock() {
    static NativeLibrary library(nullptr, "Java_com_brevant_harrowel_Harrowel_");
    return library;
}

template <class Ready>
bool eventually(Ready ready) {
    for (int i = 0; i < 5000 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ready();
}

using Fields = std::vector<std::pair<std::string, std::string>>;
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
const Fields kEndpointFields = {{"bLength", "B"},      {"bDescriptorType", "B"}, {"bEndpointAddress", "S"},
                                {"bmAttributes", "B"}, {"wMaxPacketSize", "S"},  {"bInterval", "B"}};

class FennockTest : public ::testing::Test {
protected:
    FennockTest() : driver(simulatedUsbDriver()) {
        driver.reset();
        deviceClass = jni.declareClass("com/brevant/harrowel/USBDeviceDescriptor", kDeviceFields);
        configurationClass = jni.declareClass("com/brevant/harrowel/USBConfigurationDescriptor", kConfigurationFields);
        interfaceClass = jni.declareClass("com/brevant/harrowel/USBInterfaceDescriptor", kInterfaceFields);
        endpointClass = jni.declareClass("com/brevant/harrowel/USBEndpointDescriptor", kEndpointFields);
    }
    ~FennockTest() override {
        for (jlong handle : opened) call<void>("FennockCloseDevice", handle);
        driver.reset();
    }

    template <class R, class... A>
    R call(const char* method, A... args) {
        return fennock().call<R>(method, jni.env(), args...);
    }
    std::string thrown() { return jni.takeException(); }

    jlong open(jint vendor, jint product, jint number) {
        jlong handle = call<jlong>("FennockOpenDevice", vendor, product, number);
        if (handle > 0) opened.push_back(handle);
        return handle;
    }
    jlong openSpectrometer() {
        driver.plugIn(simulatedSpectrometer(kVendor, kProduct, 0));
        jlong handle = open(kVendor, kProduct, 0);
        EXPECT_EQ(thrown(), "");
        return handle;
    }
    void close(jlong handle) {
        call<void>("FennockCloseDevice", handle);
        opened.erase(std::remove(opened.begin(), opened.end(), handle), opened.end());
    }
    jint bulk(const char* method, jlong handle, jint pipe, const Bytes& bytes, jint length, Bytes& after) {
        jbyteArray array = jni.byteArray(bytes);
        jint result = call<jint>(method, handle, pipe, jint(0), array, length);
        after = jni.bytes(array);
        return result;
    }
    jint send(jlong handle, const std::string& text) {
        Bytes after;
        return bulk("FennockBulkOut", handle, 0, Bytes(text.begin(), text.end()), static_cast<jint>(text.size()),
                    after);
    }
    std::string string(jlong handle, jint index) {
        jstring text = call<jstring>("FennockGetStringDescriptor", handle, index);
        return text ? jni.text(text) : "<null>";
    }
    int countInLog(const std::string& start) {
        auto log = driver.log();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }

    TestJniEnvironment jni;
    SimulatedUsbDriver& driver;
    std::vector<jlong> opened;
    jclass deviceClass, configurationClass, interfaceClass, endpointClass;
};

// ---- opening ----

TEST_F(FennockTest, OpeningTakesTheNumberedDeviceWhenItIsOfTheVendorAndProduct) {
    driver.plugIn(simulatedSpectrometer(kVendor, kProduct, 0));
    driver.plugIn(simulatedSpectrometer(kVendor, 0x8002, 1));
    driver.plugIn(simulatedSpectrometer(0x1234, kProduct, 2));
    struct Row {
        jint vendor, product, number;
        jlong result;  // 0: a handle
        const char* thrown;
    };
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
        if (row.result == 0)
            EXPECT_GT(result, 1LL << 32) << what;
        else
            EXPECT_EQ(result, row.result) << what;
        EXPECT_EQ(thrown(), row.thrown) << what;
    }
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

    older.opensAsEzusb = false;
    driver.plugIn(older);
    EXPECT_EQ(open(kVendor, kProduct, 7), -1);
    EXPECT_EQ(thrown(), "java.io.IOException: No Device Found.");
}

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
    jlong closed = open(kVendor, kProduct, 0);
    close(closed);
    EXPECT_EQ(thrown(), "");
    jobject device = jni.newObject(deviceClass);
    jobject configuration = jni.newObject(configurationClass);
    jobject interfaceObject = jni.newObject(interfaceClass);
    jobject endpoint = jni.newObject(endpointClass);
    jbyteArray buffer = jni.byteArray(Bytes(8, 0x55));
    driver.clearLog();
    const jlong foreign[] = {0, -1, 1, 0xFFFFFFFFLL, static_cast<jlong>(0x00000005FFFFFFFFULL), closed,
                             handle & 0xFFFFFFFF, handle + 1};
    for (jlong bad : foreign) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(call<jint>("FennockBulkIn", bad, jint(1), jint(0), buffer, jint(8)), -1);
        EXPECT_EQ(thrown(), kBadDevice);
        EXPECT_EQ(call<jint>("FennockBulkOut", bad, jint(0), jint(0), buffer, jint(8)), -1);
        EXPECT_EQ(thrown(), kBadDevice);
        call<void>("FennockResetPipe", bad, jint(0), jint(0));
        EXPECT_EQ(thrown(), kBadDevice);
        call<void>("FennockAbortPipe", bad, jint(0), jint(0));
        EXPECT_EQ(thrown(), kBadDevice);
        call<void>("FennockGetDeviceDescriptor", bad, device);
        EXPECT_EQ(thrown(), kBadDevice);
        call<void>("FennockGetConfigurationDescriptor", bad, jint(0), configuration);
        EXPECT_EQ(thrown(), "java.io.IOException: Bad device ID.");
        call<void>("FennockGetInterfaceDescriptor", bad, interfaceObject);
        EXPECT_EQ(thrown(), kBadDevice);
        call<void>("FennockGetEndpointDescriptor", bad, jint(0), endpoint);
        EXPECT_EQ(thrown(), kBadDevice);
        EXPECT_EQ(string(bad, 1), "<null>");
        EXPECT_EQ(thrown(), kBadDevice);
        call<void>("FennockCloseDevice", bad);
        EXPECT_EQ(thrown(), kBadDevice);
    }
    EXPECT_EQ(driver.log(), std::vector<std::string>{}) << "the driver was never asked";
    EXPECT_EQ(jni.field(device, "bLength"), 0) << "no object was filled";
    EXPECT_EQ(jni.bytes(buffer), Bytes(8, 0x55));
    EXPECT_EQ(string(handle, 2), "SIM-USB2048") << "the open device is untouched";
    EXPECT_EQ(driver.openHandles(), 1);
}

// ---- descriptors ----

TEST_F(FennockTest, DescriptorFieldsArriveAsJavaHoldsThem) {
    SimulatedUsbDevice device = simulatedSpectrometer(cases::kSignedVendor, cases::kSignedProduct, 0);
    cases::setDeviceRelease(device.descriptors);
    driver.plugIn(device);
    jlong handle = open(cases::kSignedVendor, cases::kSignedProduct, 0);
    ASSERT_GT(handle, 0);

    jobject d = jni.newObject(deviceClass);
    call<void>("FennockGetDeviceDescriptor", handle, d);
    EXPECT_EQ(thrown(), "");
    for (const auto& e : cases::kDeviceFields) EXPECT_EQ(jni.field(d, e.name), e.value) << e.name;

    jobject c = jni.newObject(configurationClass);
    call<void>("FennockGetConfigurationDescriptor", handle, jint(7), c);  // whatever is asked
    EXPECT_EQ(thrown(), "");
    for (const auto& e : cases::kConfigurationFields) EXPECT_EQ(jni.field(c, e.name), e.value) << e.name;

    jobject i = jni.newObject(interfaceClass);
    call<void>("FennockGetInterfaceDescriptor", handle, i);
    EXPECT_EQ(thrown(), "");
    for (const auto& e : cases::kInterfaceFields) EXPECT_EQ(jni.field(i, e.name), e.value) << e.name;
}

TEST_F(FennockTest, EndpointsAreThePipeEntriesOfTheRecord) {
    jlong handle = openSpectrometer();
    for (const auto& row : cases::kEndpointRows) {
        jobject e = jni.newObject(endpointClass);
        jni.setField(e, "bInterval", 99);
        call<void>("FennockGetEndpointDescriptor", handle, jint(row.index), e);
        EXPECT_EQ(thrown(), "") << row.index;
        EXPECT_EQ(jni.field(e, "bLength"), 7) << row.index;
        EXPECT_EQ(jni.field(e, "bDescriptorType"), 5) << row.index;
        EXPECT_EQ(jni.field(e, "bEndpointAddress"), row.address) << row.index;
        EXPECT_EQ(jni.field(e, "bmAttributes"), row.attributes) << row.index;
        EXPECT_EQ(jni.field(e, "wMaxPacketSize"), row.packetSize) << row.index;
        EXPECT_EQ(jni.field(e, "bInterval"), 0) << row.index;
    }
    for (jint outside : cases::kIndicesOutsideTheRecord) {
        jobject e = jni.newObject(endpointClass);
        jni.setField(e, "bEndpointAddress", 0x55);
        call<void>("FennockGetEndpointDescriptor", handle, outside, e);
        EXPECT_EQ(thrown(), kDescriptorFailed) << outside;
        EXPECT_EQ(jni.field(e, "bEndpointAddress"), 0x55) << outside;
        EXPECT_EQ(jni.field(e, "bLength"), 0) << outside;
    }
}

TEST_F(FennockTest, FailedDescriptorRequestsLeaveTheObjectsAsTheyWere) {
    jlong handle = openSpectrometer();
    SimulatedUsbDevice unreadable = simulatedSpectrometer(kVendor, kProduct, 0);
    unreadable.descriptorsReadable = false;
    driver.plugIn(unreadable);  // the open device now answers no descriptor request
    jobject objects[] = {jni.newObject(deviceClass), jni.newObject(configurationClass),
                         jni.newObject(interfaceClass), jni.newObject(endpointClass)};
    for (jobject object : objects) jni.setField(object, "bLength", 42);
    call<void>("FennockGetDeviceDescriptor", handle, objects[0]);
    EXPECT_EQ(thrown(), kDescriptorFailed);
    call<void>("FennockGetConfigurationDescriptor", handle, jint(0), objects[1]);
    EXPECT_EQ(thrown(), kDescriptorFailed);
    call<void>("FennockGetInterfaceDescriptor", handle, objects[2]);
    EXPECT_EQ(thrown(), kDescriptorFailed);
    call<void>("FennockGetEndpointDescriptor", handle, jint(0), objects[3]);
    EXPECT_EQ(thrown(), kDescriptorFailed);
    for (jobject object : objects) {
        EXPECT_EQ(jni.field(object, "bLength"), 42);
        EXPECT_EQ(jni.field(object, "bDescriptorType"), 0);
    }
}

TEST_F(FennockTest, AnObjectWithoutTheFieldsIsLeftAsItWas) {
    jlong handle = openSpectrometer();
    // An endpoint descriptor has bLength and bDescriptorType, but no bcdUSB: nothing is set.
    jobject endpoint = jni.newObject(endpointClass);
    call<void>("FennockGetDeviceDescriptor", handle, endpoint);
    EXPECT_EQ(thrown(), "java.lang.NoSuchFieldError: bcdUSB");
    EXPECT_EQ(jni.field(endpoint, "bLength"), 0);

    call<void>("FennockGetDeviceDescriptor", handle, static_cast<jobject>(nullptr));
    EXPECT_EQ(thrown().rfind("java.lang.NullPointerException", 0), 0u);
}

// ---- strings ----

TEST_F(FennockTest, StringDescriptorsBecomeOneCharacterPerNarrowedByte) {
    SimulatedUsbDevice device = simulatedSpectrometer(kVendor, kProduct, 0);
    cases::setUnusualStrings(device.strings);
    driver.plugIn(device);
    jlong handle = open(kVendor, kProduct, 0);
    for (const auto& row : cases::kStringRows) {
        EXPECT_EQ(string(handle, row.index), row.text) << row.index;
        EXPECT_EQ(thrown(), "") << row.index;
    }
    EXPECT_THAT(driver.log(), Contains("string 2 language 0x001b length 400"));
}

// ---- transfers ----

TEST_F(FennockTest, ReadsPutTheBytesThatCameAtTheStartOfTheArray) {
    jlong handle = openSpectrometer();
    Bytes after;
    EXPECT_EQ(send(handle, "abc"), 3);
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), 3);
    EXPECT_EQ(after, (Bytes{'a', 'b', 'c', 0x55, 0x55, 0x55, 0x55, 0x55}));

    Bytes large(4096);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(bulk("FennockBulkOut", handle, 0, large, 4000, after), 4000);
    EXPECT_EQ(after, large) << "what is sent stays as it was";
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(5000, 0), 5000, after), 4000);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 4000), Bytes(large.begin(), large.begin() + 4000));
    EXPECT_EQ(Bytes(after.begin() + 4000, after.end()), Bytes(1000, 0));

    EXPECT_EQ(send(handle, "xyz"), 3);
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 2, after), 2) << "no more than the length";
    EXPECT_EQ(after, (Bytes{'x', 'y', 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));
    EXPECT_THAT(driver.log(), Contains("bulk-read pipe 1 length 2")) << "the buffer is the length asked for";
    EXPECT_EQ(thrown(), "");
}

TEST_F(FennockTest, LengthsOutsideTheArrayAreRefusedBeforeTheDevice) {
    jlong handle = openSpectrometer();
    EXPECT_EQ(send(handle, "queued"), 6);
    driver.clearLog();
    for (const char* method : {"FennockBulkIn", "FennockBulkOut"}) {
        Bytes after;
        for (jint length : {9, -1, 0x7FFFFFFF}) {
            EXPECT_EQ(bulk(method, handle, method[11] == 'I' ? 1 : 0, Bytes(8, 0x55), length, after), -2) << method;
            EXPECT_EQ(thrown().rfind("java.lang.ArrayIndexOutOfBoundsException", 0), 0u) << method;
            EXPECT_EQ(after, Bytes(8, 0x55));
        }
        EXPECT_EQ(call<jint>(method, handle, jint(1), jint(0), static_cast<jbyteArray>(nullptr), jint(1)), -2);
        EXPECT_EQ(thrown().rfind("java.lang.NullPointerException", 0), 0u);
    }
    EXPECT_EQ(driver.log(), std::vector<std::string>{}) << "the driver was never asked";
    Bytes after;
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(8, 0), 8, after), 6) << "the queued bytes are still there";
}

TEST_F(FennockTest, FailedTransfersRaiseAndLeaveTheArrayAsItWas) {
    jlong handle = openSpectrometer();
    Bytes after;
    EXPECT_EQ(send(handle, "kept"), 4);
    driver.stallPipe(0, 1);
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), -2);
    EXPECT_EQ(thrown(), "java.io.IOException: Bulk in failed.");
    EXPECT_EQ(after, Bytes(8, 0x55));

    call<void>("FennockResetPipe", handle, jint(1), jint(0));
    EXPECT_EQ(thrown(), "");
    EXPECT_THAT(driver.log(), Contains("reset pipe 1"));
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(8, 0x55), 8, after), 4) << "the stall is cleared";

    driver.stallPipe(0, 0);
    EXPECT_EQ(send(handle, "late"), -2);
    EXPECT_EQ(thrown(), "java.io.IOException: Bulk out failed.");

    for (const auto& row : cases::kFailedPipeRows) {
        if (std::string(row.method).find("Bulk") != std::string::npos) {
            EXPECT_EQ(bulk(row.method, handle, jint(row.pipe), Bytes(8, 0x55), 8, after), -2) << row.method;
            EXPECT_EQ(after, Bytes(8, 0x55)) << row.method;
        } else {
            call<void>(row.method, handle, jint(row.pipe), jint(0));
        }
        EXPECT_EQ(thrown(), row.thrown) << row.method << " " << row.pipe;
    }
    // The pipe number travels as 4 bytes, little-endian: -1 reached the driver whole.
    EXPECT_THAT(driver.log(), Contains("abort pipe -1"));
}

// A read on pipe 1 on a thread of its own, with an environment of its own, which may wait.
class PendingRead {
public:
    PendingRead(TestJniEnvironment& jni, jlong handle)
        : thread_([this, &jni, handle] {
              jbyteArray array = jni.byteArray(Bytes(8, 0x55));
              result_ = fennock().call<jint>("FennockBulkIn", jni.env(1), handle, jint(1), jint(0), array, jint(8));
              thrown_ = jni.takeException(1);
              after_ = jni.bytes(array);
              done_ = true;
          }) {}
    // A read that a failed test left waiting is ended by unplugging the device.
    ~PendingRead() {
        if (!eventually([this] { return done(); })) simulatedUsbDriver().unplug(0);
        thread_.join();
    }

    bool done() const { return done_; }
    jint result() const { return result_; }
    const std::string& thrown() const { return thrown_; }
    const Bytes& after() const { return after_; }

private:
    std::atomic<bool> done_{false};
    jint result_ = 0;
    std::string thrown_;
    Bytes after_;
    std::thread thread_;
};

TEST_F(FennockTest, AbortingThePipeEndsAReadWaitingOnAnotherThread) {
    jlong handle = openSpectrometer();
    {
        PendingRead read(jni, handle);
        ASSERT_TRUE(eventually([&] { return driver.waitingReads() == 1; }));
        EXPECT_FALSE(read.done());
        call<void>("FennockAbortPipe", handle, jint(1), jint(0));
        EXPECT_EQ(thrown(), "");
        EXPECT_TRUE(eventually([&] { return read.done(); }));
        EXPECT_EQ(read.result(), -2);
        EXPECT_EQ(read.thrown(), "java.io.IOException: Bulk in failed.");
        EXPECT_EQ(read.after(), Bytes(8, 0x55));
    }
    EXPECT_EQ(send(handle, "go on"), 5);
    Bytes after;
    EXPECT_EQ(bulk("FennockBulkIn", handle, 1, Bytes(8, 0), 8, after), 5);
}

TEST_F(FennockTest, ClosingEndsAReadWaitingOnAnotherThreadAndThenTheHandle) {
    jlong handle = openSpectrometer();
    {
        PendingRead read(jni, handle);
        ASSERT_TRUE(eventually([&] { return driver.waitingReads() == 1; }));
        close(handle);
        EXPECT_EQ(thrown(), "");
        EXPECT_TRUE(eventually([&] { return read.done(); }));
        EXPECT_EQ(read.result(), -2);
    }
    EXPECT_TRUE(eventually([&] { return driver.openHandles() == 0; }));
    EXPECT_EQ(send(handle, "x"), -1);
    EXPECT_EQ(thrown(), kBadDevice);
}

}  // namespace
