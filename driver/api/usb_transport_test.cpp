// The USB transport wrappers over the Java USB layer's stand-in, whose simulated device loops
// its bulk OUT endpoint back to its bulk IN endpoint: 64-bit handles, descriptor fields as Java
// holds them (signed), the one static pipe table, and transfers through members and flat functions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndpointToPipeMapping.h"
#include "Harrowel.h"
#include "HarrowelPipeManager.h"
#include "JavaInspector.h"
#include "Kalvador_flat.h"
#include "USBConfigurationDescriptor.h"
#include "USBDeviceDescriptor.h"
#include "USBEndpointDescriptor.h"
#include "USBInterfaceDescriptor.h"
#include "ValuesForTests.h"

namespace {

using bvx::testing::checkJava;
using bvx::testing::text;
using bvx::testing::withJava;

constexpr int kVendor = 0x2F1A;
// The top bit of the 16-bit value is set on purpose: 0x8001 is 32769, which a signed Java short
// holds as 32769 - 65536 = -32767. The descriptor tests rely on that change of sign.
constexpr int kProduct = 0x8001;

// Built from the iterator range and not from a C string, so zero bytes and bytes above 0x7F are
// kept.
std::string bytes(const CharArray& a) { return {a.begin(), a.end()}; }
CharArray buffer(const std::string& s) { return CharArray(s.data(), static_cast<int>(s.size())); }

// What the simulated device last received on that handle; "<none>" when nothing went.
std::string lastSent(long long handle) {
    return withJava([&](JNIEnv* env) {
        jclass device = env->FindClass("standin/usb/SimulatedUsbDevice");
        checkJava(env, "FindClass SimulatedUsbDevice");
        auto sent = static_cast<jbyteArray>(
            env->CallStaticObjectMethod(device, env->GetStaticMethodID(device, "lastSent", "(J)[B"), handle));
        checkJava(env, "lastSent");
        if (!sent) return std::string("<none>");
        // The string gets its full length first, because GetByteArrayRegion copies into memory the
        // caller already owns. No array elements are pinned, so nothing has to be released
        // afterwards.
        std::string result(static_cast<size_t>(env->GetArrayLength(sent)), '\0');
        env->GetByteArrayRegion(sent, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
        return result;
    });
}

// The count is kept per handle, so resets on another open device do not enter into it.
int resets(long long handle) {
    return withJava([&](JNIEnv* env) {
        jclass device = env->FindClass("standin/usb/SimulatedUsbDevice");
        checkJava(env, "FindClass SimulatedUsbDevice");
        jint n = env->CallStaticIntMethod(device, env->GetStaticMethodID(device, "resets", "(J)I"), handle);
        checkJava(env, "resets");
        return static_cast<int>(n);
    });
}

// Gives each test one open simulated device and a pair of bulk endpoints. In an endpoint address
// the top bit is the direction: 0x01 is endpoint 1 OUT and 0x81 is endpoint 1 IN. TearDown closes
// the handle even when an assertion ended the test early.
struct UsbTest : ::testing::Test {
    Harrowel usb;
    long long handle = 0;
    USBEndpointDescriptor out{7, 5, 0x01, 2, 512, 0};
    USBEndpointDescriptor in{7, 5, 0x81, 2, 512, 0};

    void SetUp() override { handle = usb.openDevice(kVendor, kProduct, 0); }
    void TearDown() override { usb.closeDevice(handle); }
};

// ---- handles ----

TEST_F(UsbTest, DevicesOpenUnder64BitHandles) {
    // A handle above 2^32 would change if some step on its way passed it as a 32-bit int, and the
    // descriptor lookups in this test would then miss the device.
    EXPECT_GT(handle, 1LL << 32);
    long long second = Harrowel_openDevice(&usb, kVendor, kProduct, 0);
    EXPECT_GT(second, handle);
    EXPECT_EQ(usb.getUSBDeviceDescriptor(second).isWrappedObjectNull(), 0);  // the whole handle came back
    Harrowel_closeDevice(&usb, second);
    // Closing the second handle must end that one alone; the fixture's handle is still answered on
    // the next line.
    EXPECT_EQ(usb.getUSBDeviceDescriptor(second).isWrappedObjectNull(), 1);
    EXPECT_EQ(usb.getUSBDeviceDescriptor(handle).isWrappedObjectNull(), 0);
    EXPECT_EQ(usb.isUSB2Mode(), 1);
}

// A Java exception during opening reaches the caller as handle 0. The last check shows that the
// failures left nothing behind that disturbs the next call on the open device.
TEST_F(UsbTest, ARefusedOpeningGivesZeroAndTheLayerGoesOn) {
    EXPECT_EQ(usb.openDevice(kVendor, kProduct, 1), 0);  // the Java layer throws: no such device
    EXPECT_EQ(Harrowel_openDevice(&usb, 0x1234, kProduct, 0), 0);
    EXPECT_EQ(Harrowel_openDevice(nullptr, kVendor, kProduct, 0), 0);
    EXPECT_EQ(usb.getUSBDeviceDescriptor(handle).getProductID(), -32767);
}

// ---- descriptors ----

TEST_F(UsbTest, DescriptorFieldsComeBackAsJavaHoldsThem) {
    USBDeviceDescriptor device = usb.getUSBDeviceDescriptor(handle);
    USBConfigurationDescriptor configuration = usb.getUSBConfigurationDescriptor(handle, 0);
    USBInterfaceDescriptor interface = usb.getUSBInterfaceDescriptor(handle);
    // Java's byte and short are signed, so fields with their top bit set come back negative: 0xFF
    // as -1, 0xC0 as 192 - 256 = -64, 250 as 250 - 256 = -6. Values below that bit, such as
    // 0x0200, are unchanged. The total length of 32 is the configuration's 9, the interface's 9
    // and two endpoints of 7.
    struct Case {
        const char* field;
        int got;
        int expected;
    } cases[] = {
        {"bLength", device.getLength(), 18},
        {"bDescriptorType", device.getDescriptorType(), 1},
        {"bcdUSB", device.getbcdUSB(), 0x0200},
        {"bDeviceClass 0xFF", device.getDeviceClass(), -1},
        {"bMaxPacketSize0", device.getMaxPacketSize0(), 64},
        {"idVendor", device.getVendorID(), kVendor},
        {"idProduct 0x8001", device.getProductID(), -32767},
        {"bcdDevice", device.getbcdDevice(), 0x0110},
        {"iManufacturer", device.getManufacturer(), 1},
        {"iProduct", device.getProduct(), 2},
        {"iSerialNumber", device.getSerialNumber(), 3},
        {"bNumConfigurations", device.getNumConfigurations(), 1},
        {"configuration bLength", configuration.getLength(), 9},
        {"wTotalLength", configuration.getTotalLength(), 32},
        {"bNumInterfaces", configuration.getNumInterfaces(), 1},
        {"bConfigurationValue", configuration.getConfigurationValue(), 1},
        {"bmAttributes 0xC0", configuration.getAttributes(), -64},
        {"bMaxPower 250", configuration.getMaxPower(), -6},
        {"interface bDescriptorType", interface.getDescriptorType(), 4},
        {"bNumEndpoints", interface.getNumEndpoints(), 2},
        {"bInterfaceClass 0xFF", interface.getInterfaceClass(), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.field;
    // Masking to the field's width recovers the unsigned value: -6 & 0xFF is 250, and -32767 &
    // 0xFFFF is 0x8001.
    EXPECT_EQ(configuration.getMaxPower() & 0xFF, 250);
    EXPECT_EQ(device.getProductID() & 0xFFFF, kProduct);
}

// The flat getters return objects through a wrapper that the caller creates beforehand and
// destroys afterwards.
TEST_F(UsbTest, FlatGettersFillTheCallersObjects) {
    USBDeviceDescriptor* device = USBDeviceDescriptor_Create();
    Harrowel_getUSBDeviceDescriptor(&usb, handle, device);
    EXPECT_EQ(USBDeviceDescriptor_getProductID(device), -32767);
    USBConfigurationDescriptor* configuration = USBConfigurationDescriptor_Create();
    Harrowel_getUSBConfigurationDescriptor(&usb, handle, 0, configuration);
    EXPECT_EQ(USBConfigurationDescriptor_getMaxPower(configuration), -6);
    // Reuses a wrapper that already holds a descriptor. The failed query must unbind it; otherwise
    // the caller would read configuration 0 as the answer for index 1.
    Harrowel_getUSBConfigurationDescriptor(&usb, handle, 1, configuration);  // the device has one
    EXPECT_EQ(configuration->isWrappedObjectNull(), 1);
    JString* name = JString_Create();
    Harrowel_getUSBStringDescriptor(&usb, handle, 2, name);
    EXPECT_EQ(text(*name), "SIM-USB2048");
    JString* described = JString_Create();
    USBDeviceDescriptor_toString(device, described);
    // The Java text prints the product unsigned in hexadecimal, unlike the getter, which gives
    // -32767 for the same field.
    EXPECT_NE(text(*described).find("product=8001"), std::string::npos) << text(*described);
    JString_Destroy(described);
    JString_Destroy(name);
    USBConfigurationDescriptor_Destroy(configuration);
    USBDeviceDescriptor_Destroy(device);
}

// Failure has two shapes here: descriptors come back as unbound wrappers, and strings as a JString
// whose text is null. The last lookup succeeds, so a failed one does not spoil those after it.
TEST_F(UsbTest, AClosedHandleGivesUnboundDescriptorsAndNoText) {
    long long closed = usb.openDevice(kVendor, kProduct, 0);
    usb.closeDevice(closed);
    EXPECT_EQ(usb.getUSBDeviceDescriptor(closed).isWrappedObjectNull(), 1);
    EXPECT_EQ(usb.getUSBInterfaceDescriptor(closed).isWrappedObjectNull(), 1);
    EXPECT_EQ(usb.getUSBStringDescriptor(closed, 1).getASCII(), nullptr);
    EXPECT_EQ(usb.getUSBStringDescriptor(handle, 9).getASCII(), nullptr);  // no string of that index
    EXPECT_EQ(text(usb.getUSBStringDescriptor(handle, 3)), "USB00001");
}

TEST(UsbEndpoint, TheSixFieldConstructorPassesEachFieldAtItsWidth) {
    USBEndpointDescriptor* e = USBEndpointDescriptor_Create_1(7, 5, 0x81, 2, 512, 0);
    EXPECT_EQ(USBEndpointDescriptor_getLength(e), 7);
    EXPECT_EQ(USBEndpointDescriptor_getDescriptorType(e), 5);
    EXPECT_EQ(USBEndpointDescriptor_getEndpointAddress(e), 129);  // a short: 0x81 stays positive
    EXPECT_EQ(USBEndpointDescriptor_getAttributes(e), 2);
    EXPECT_EQ(USBEndpointDescriptor_getMaxPacketSize(e), 512);
    EXPECT_EQ(USBEndpointDescriptor_getInterval(e), 0);
    USBEndpointDescriptor_setInterval(e, -1);
    // Setters take the signed bit pattern: 0x8000 goes in as the short -32768 and is read back as
    // such, while toString below prints it as 32768 and the interval -1 as 255.
    USBEndpointDescriptor_setMaxPacketSize(e, static_cast<short>(0x8000));
    EXPECT_EQ(e->getInterval(), -1);
    EXPECT_EQ(e->getMaxPacketSize(), -32768);
    // The copy is made after the setters and read after its source is destroyed, so it must hold
    // the Java descriptor by itself.
    USBEndpointDescriptor copy(*e);
    USBEndpointDescriptor_Destroy(e);
    EXPECT_EQ(text(copy.toString()), "USBEndpointDescriptor[length=7, type=5, address=81, attributes=02, "
                                     "maxPacketSize=32768, interval=255]");
    EXPECT_EQ(USBEndpointDescriptor().getEndpointAddress(), 0);
}

// ---- the pipe table ----

TEST_F(UsbTest, EveryPipeManagerReachesTheOneTable) {
    EndpointToPipeMapping mapping;
    // The pipe number comes first and the endpoint address second; lookups go from the address to
    // the pipe.
    mapping.addMapping(3, 0x81);
    EndpointToPipeMapping_addMapping(&mapping, 4, 0x01);
    EXPECT_EQ(EndpointToPipeMapping_getPipe(&mapping, 0x01), 4);

    // One manager writes and the other reads and removes, which works only because the table
    // belongs to the Java class and not to a manager. Entries are keyed by device handle, and an
    // unknown handle or endpoint gives -1.
    HarrowelPipeManager writer, reader;
    HarrowelPipeManager_addDeviceMapping(&writer, handle, &mapping);
    EXPECT_EQ(reader.getPipe(handle, 0x81), 3);
    EXPECT_EQ(HarrowelPipeManager_getPipe(&reader, handle, 0x01), 4);
    EXPECT_EQ(reader.getPipe(handle, 0x02), -1);
    EXPECT_EQ(reader.getPipe(handle + 1, 0x81), -1);
    reader.removeDeviceMapping(handle);
    EXPECT_EQ(writer.getPipe(handle, 0x81), -1);
}

// ---- transfers ----

TEST_F(UsbTest, BulkInDeliversTheDevicesBytesIntoTheCallersBuffer) {
    // The literal is split because a hex escape takes every hex digit that follows, and the "c"
    // would join \x80. The length of 8 cuts off the final "m", so the bytes are s, p, 0xFF, 0x80,
    // c, t, r, u; the two high ones show that bytes cross without text conversion.
    const std::string sent("sp\xFF\x80" "ctrum", 8);
    CharArray outgoing = buffer(sent);
    EXPECT_EQ(usb.bulkOut(handle, out, outgoing, 8), 8);
    EXPECT_EQ(lastSent(handle), sent);

    CharArray incoming = buffer(std::string(12, 'U'));
    EXPECT_EQ(usb.bulkIn(handle, in, incoming, 5), 5);
    EXPECT_EQ(bytes(incoming), sent.substr(0, 5) + std::string(7, 'U'));
    // Asks for 12 bytes when 8 - 5 = 3 are left, so the return value and not the request tells how
    // much is new. The buffer then holds "tru", bytes 3 and 4 of the first read, and the seven
    // untouched fill characters.
    EXPECT_EQ(Harrowel_bulkIn(&usb, handle, &in, &incoming, 12), 3);  // what the device had left
    EXPECT_EQ(bytes(incoming), sent.substr(5) + sent.substr(3, 2) + std::string(7, 'U'));
    EXPECT_EQ(outgoing.getLength(), 8);  // a bulk OUT buffer is left as it was
}

TEST_F(UsbTest, EmptyTransfersPassAnEmptyJavaArray) {
    CharArray empty;
    EXPECT_EQ(usb.bulkOut(handle, out, empty, 0), 0);
    EXPECT_EQ(lastSent(handle), "");  // an array of length 0, not null
    EXPECT_EQ(Harrowel_bulkIn(&usb, handle, &in, &empty, 0), 0);
    EXPECT_EQ(empty.getLength(), 0);
}

TEST_F(UsbTest, RefusedTransfersGiveZeroAndLeaveTheBufferAlone) {
    CharArray data = buffer("abcd");
    EXPECT_EQ(usb.bulkOut(handle, out, data, 5), 0);  // longer than the buffer
    EXPECT_EQ(usb.bulkOut(handle, in, data, 4), 0);   // an IN endpoint
    EXPECT_EQ(lastSent(handle), "<none>");
    // Queues four bytes in the device, so that the zeros from the next two reads come from the
    // wrong or absent endpoint and not from an empty queue.
    EXPECT_EQ(usb.bulkOut(handle, out, data, 4), 4);
    EXPECT_EQ(usb.bulkIn(handle, out, data, 4), 0);
    EXPECT_EQ(Harrowel_bulkIn(&usb, handle, nullptr, &data, 4), 0);  // no endpoint
    EXPECT_EQ(bytes(data), "abcd");
}

TEST_F(UsbTest, PipeResetAbortAndTimeoutReachTheLayer) {
    CharArray data = buffer("queued");
    usb.bulkOut(handle, out, data, 6);
    usb.abortPipe(handle, in);  // drops what the device had queued
    EXPECT_EQ(usb.bulkIn(handle, in, data, 6), 0);
    usb.resetPipe(handle, out);
    Harrowel_resetPipe(&usb, handle, &in);
    // The member and the flat reset each count once; the abort before them is not a reset.
    EXPECT_EQ(resets(handle), 2);
    // setTimeout returns the previous value: 0 before one was set, then the 250 given here.
    EXPECT_EQ(usb.setTimeout(handle, in, 250), 0);
    EXPECT_EQ(Harrowel_setTimeout(&usb, handle, &in, 500), 250);
}

}  // namespace
