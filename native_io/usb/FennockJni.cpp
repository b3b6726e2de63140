// The native methods of the Java USB layer class com.brevant.harrowel.Harrowel: the only exports
// of libFennock. Each finds its device by handle, makes its driver request, carries the bytes
// between the driver and Java, and lets no C++ exception out. Failures raise an IOException
// with a fixed message.

#include <jni.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "DriverRequests.h"
#include "HandleTable.h"
#include "JavaErrors.h"
#include "JniEntry.h"
#include "LittleEndian.h"
#include "StringDescriptor.h"
#include "UsbDescriptors.h"

using bvx::nativeio::raise;
using bvx::usb::DriverDevice;
namespace usb = bvx::usb;
namespace record = bvx::usb::pipe_record;

namespace {

constexpr jlong kNoDeviceFound = -1;
constexpr jlong kNoDeviceMatched = -2;
constexpr jint kBadHandle = -1;
constexpr jint kTransferFailed = -2;

constexpr char kIOException[] = "java/io/IOException";
constexpr char kBadDevice[] = "Bad device.";
constexpr char kBadDeviceId[] = "Bad device ID.";
constexpr char kDescriptorFailed[] = "Descriptor failed.";

using DeviceTable = bvx::nativeio::HandleTable<DriverDevice>;

DeviceTable& openDevices() {
    static auto* devices = new DeviceTable;  // never destroyed: calls may come during exit
    return *devices;
}

// Runs `body` on the device behind `handle`. A handle of no open device (never given out,
// closed, or cut to its low half) raises `badDevice` and gives `failed`.
template <class R, class Body>
R onDevice(JNIEnv* env, jlong handle, const char* badDevice, R failed, Body&& body) noexcept {
    try {
        auto device = openDevices().find(handle);
        if (!device) {
            raise(env, kIOException, badDevice);
            return failed;
        }
        return body(*device);
    } catch (...) {
        return failed;
    }
}

std::array<std::uint8_t, usb::kPipeNumberSize> pipeNumber(jint pipe) {
    std::array<std::uint8_t, usb::kPipeNumberSize> bytes{};
    usb::writeLe32(bytes.data(), static_cast<std::uint32_t>(pipe));
    return bytes;
}

jint byteAt(const std::uint8_t* bytes, std::size_t at) { return bytes[at]; }
jint wordAt(const std::uint8_t* bytes, std::size_t at) { return usb::readLe16(bytes + at); }

// The device descriptor's 16-bit field at `at`, or 0xFFFF when the descriptor cannot be read.
std::uint16_t deviceDescriptorWord(DriverDevice& device, std::size_t at) {
    std::array<std::uint8_t, usb::kDeviceDescriptorSize> bytes{};
    std::size_t returned = 0;
    if (!device.request(usb::kDeviceDescriptorRequest, nullptr, 0, bytes.data(), bytes.size(), returned))
        return 0xFFFF;
    return usb::readLe16(bytes.data() + at);
}

// A field of a descriptor object: its name, JNI type ('B' or 'S') and value. A byte field gets
// the value as a signed Java byte, a short field as a signed Java short.
struct Field {
    const char* name;
    char type;
    jint value;
};

// Sets the fields by name and type on the object's own class. When the class lacks one of them
// the lookup's NoSuchFieldError stays pending and the object is left unchanged.
void setFields(JNIEnv* env, jobject object, std::initializer_list<Field> fields) {
    jclass type = env->GetObjectClass(object);
    std::vector<jfieldID> ids;
    for (const Field& field : fields) {
        const char signature[] = {field.type, '\0'};
        jfieldID id = env->GetFieldID(type, field.name, signature);
        if (!id) {
            env->DeleteLocalRef(type);
            return;
        }
        ids.push_back(id);
    }
    std::size_t i = 0;
    for (const Field& field : fields) {
        if (field.type == 'B')
            env->SetByteField(object, ids[i++], static_cast<jbyte>(field.value));
        else
            env->SetShortField(object, ids[i++], static_cast<jshort>(field.value));
    }
    env->DeleteLocalRef(type);
}

// Reads one descriptor (N bytes, cleared first, so bytes the driver leaves read as 0) and hands
// it to `fill` for the object. A failed request raises "Descriptor failed." and leaves the
// object unchanged.
template <std::size_t N, class Fill>
void readDescriptor(JNIEnv* env, jlong handle, const char* badDevice, jobject descriptor, std::uint32_t code,
                    Fill&& fill) {
    onDevice<bool>(env, handle, badDevice, false, [&](DriverDevice& device) {
        if (!descriptor) {
            raise(env, "java/lang/NullPointerException", "no descriptor object given");
            return false;
        }
        std::array<std::uint8_t, N> bytes{};
        std::size_t returned = 0;
        if (!device.request(code, nullptr, 0, bytes.data(), bytes.size(), returned)) {
            raise(env, kIOException, kDescriptorFailed);
            return false;
        }
        fill(bytes.data());
        return true;
    });
}

// A bulk transfer through a buffer of `length` bytes: a write sends the array's first `length`
// bytes; a read puts back only the bytes received, at the start of the array, and a failed read
// leaves the array as it was.
jint bulkTransfer(JNIEnv* env, jlong handle, jint pipe, jbyteArray buffer, jint length, bool reading) {
    return onDevice<jint>(env, handle, kBadDevice, kBadHandle, [&](DriverDevice& device) -> jint {
        if (!bvx::nativeio::fitsArray(env, buffer, length, "length")) return kTransferFailed;
        std::vector<jbyte> bytes(static_cast<std::size_t>(length));
        if (!reading) env->GetByteArrayRegion(buffer, 0, length, bytes.data());
        auto in = pipeNumber(pipe);
        std::size_t moved = 0;
        if (!device.request(reading ? usb::kBulkRead : usb::kBulkWrite, in.data(), in.size(), bytes.data(),
                            bytes.size(), moved)) {
            raise(env, kIOException, reading ? "Bulk in failed." : "Bulk out failed.");
            return kTransferFailed;
        }
        moved = std::min(moved, bytes.size());
        if (reading) env->SetByteArrayRegion(buffer, 0, static_cast<jsize>(moved), bytes.data());
        return static_cast<jint>(moved);
    });
}

void pipeRequest(JNIEnv* env, jlong handle, jint pipe, std::uint32_t code, const char* failure) {
    onDevice<bool>(env, handle, kBadDevice, false, [&](DriverDevice& device) {
        auto in = pipeNumber(pipe);
        std::size_t returned = 0;
        if (device.request(code, in.data(), in.size(), nullptr, 0, returned)) return true;
        raise(env, kIOException, failure);
        return false;
    });
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockOpenDevice)(JNIEnv* env, jobject, jint vendor,
                                                                             jint product, jint deviceNumber) {
    try {
        auto wantedVendor = static_cast<std::uint16_t>(vendor);
        auto wantedProduct = static_cast<std::uint16_t>(product);
        std::unique_ptr<DriverDevice> device = usb::openDriverDevice(wantedVendor, deviceNumber);
        if (!device) {
            raise(env, kIOException, "No Device Found.");
            return kNoDeviceFound;
        }
        std::uint16_t idProduct = deviceDescriptorWord(*device, 10);
        std::uint16_t idVendor = deviceDescriptorWord(*device, 8);
        if (idVendor != wantedVendor || idProduct != wantedProduct) {
            device.reset();  // closed before the call ends
            raise(env, kIOException, "No Device Matched.");
            return kNoDeviceMatched;
        }
        int systemHandle = device->systemHandle();
        return openDevices().add(std::shared_ptr<DriverDevice>(std::move(device)), systemHandle);
    } catch (...) {
        return kNoDeviceFound;
    }
}

JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockCloseDevice)(JNIEnv* env, jobject, jlong handle) {
    try {
        auto device = openDevices().take(handle);
        if (!device) {
            raise(env, kIOException, kBadDevice);
            return;
        }
        device->shutDown();
    } catch (...) {
    }
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockBulkIn)(JNIEnv* env, jobject, jlong handle, jint pipe,
                                                                        jint, jbyteArray buffer, jint length) {
    return bulkTransfer(env, handle, pipe, buffer, length, true);
}

JNIEXPORT jint JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockBulkOut)(JNIEnv* env, jobject, jlong handle, jint pipe,
                                                                         jint, jbyteArray buffer, jint length) {
    return bulkTransfer(env, handle, pipe, buffer, length, false);
}

JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockResetPipe)(JNIEnv* env, jobject, jlong handle,
                                                                           jint pipe, jint) {
    pipeRequest(env, handle, pipe, usb::kResetPipe, "Reset failed.");
}

JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockAbortPipe)(JNIEnv* env, jobject, jlong handle,
                                                                           jint pipe, jint) {
    pipeRequest(env, handle, pipe, usb::kAbortPipe, "Abort failed.");
}

JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockGetDeviceDescriptor)(JNIEnv* env, jobject,
                                                                                     jlong handle, jobject descriptor) {
    readDescriptor<usb::kDeviceDescriptorSize>(
        env, handle, kBadDevice, descriptor, usb::kDeviceDescriptorRequest, [&](const std::uint8_t* d) {
            setFields(env, descriptor,
                      {{"bLength", 'B', byteAt(d, 0)},
                       {"bDescriptorType", 'B', byteAt(d, 1)},
                       {"bcdUSB", 'S', wordAt(d, 2)},
                       {"bDeviceClass", 'B', byteAt(d, 4)},
                       {"bDeviceSubClass", 'B', byteAt(d, 5)},
                       {"bDeviceProtocol", 'B', byteAt(d, 6)},
                       {"bMaxPacketSize0", 'S', byteAt(d, 7)},
                       {"idVendor", 'S', wordAt(d, 8)},
                       {"idProduct", 'S', wordAt(d, 10)},
                       {"bcdDevice", 'S', wordAt(d, 12)},
                       {"iManufacturer", 'B', byteAt(d, 14)},
                       {"iProduct", 'B', byteAt(d, 15)},
                       {"iSerialNumber", 'B', byteAt(d, 16)},
                       {"bNumConfigurations", 'B', byteAt(d, 17)}});
        });
}

// The configuration is the one that the driver reports, whatever the caller asks for.
JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockGetConfigurationDescriptor)(JNIEnv* env, jobject,
                                                                                            jlong handle, jint,
                                                                                            jobject descriptor) {
    readDescriptor<usb::kConfigurationDescriptorSize>(
        env, handle, kBadDeviceId, descriptor, usb::kConfigurationDescriptorRequest, [&](const std::uint8_t* d) {
            setFields(env, descriptor,
                      {{"bLength", 'B', byteAt(d, 0)},
                       {"bDescriptorType", 'B', byteAt(d, 1)},
                       {"wTotalLength", 'S', wordAt(d, 2)},
                       {"bNumInterfaces", 'B', byteAt(d, 4)},
                       {"bConfigurationValue", 'B', byteAt(d, 5)},
                       {"iConfiguration", 'B', byteAt(d, 6)},
                       {"bmAttributes", 'B', byteAt(d, 7)},
                       {"MaxPower", 'B', byteAt(d, 8)}});
        });
}

JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockGetInterfaceDescriptor)(JNIEnv* env, jobject,
                                                                                        jlong handle,
                                                                                        jobject descriptor) {
    readDescriptor<record::kSize>(
        env, handle, kBadDevice, descriptor, usb::kPipeInformation, [&](const std::uint8_t* r) {
            setFields(env, descriptor,
                      {{"bLength", 'B', byteAt(r, record::kLength)},
                       {"bDescriptorType", 'B', 4},
                       {"bInterfaceNumber", 'B', byteAt(r, record::kInterfaceNumber)},
                       {"bAlternateSetting", 'B', byteAt(r, record::kAlternateSetting)},
                       {"bNumEndpoints", 'B', byteAt(r, record::kPipeCount)},
                       {"bInterfaceClass", 'B', byteAt(r, record::kInterfaceClass)},
                       {"bInterfaceSubClass", 'B', byteAt(r, record::kInterfaceSubClass)},
                       {"bInterfaceProtocol", 'B', byteAt(r, record::kInterfaceProtocol)},
                       {"iInterface", 'B', byteAt(r, record::kInterfaceString)}});
        });
}

// The endpoint of a pipe-information entry. Its attributes are the pipe's transfer type (the
// transfer-type bits of bmAttributes). An index outside the record's entries fails as a failed
// request does; one past the interface's pipes gives an entry of zeros.
JNIEXPORT void JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockGetEndpointDescriptor)(JNIEnv* env, jobject,
                                                                                       jlong handle, jint index,
                                                                                       jobject descriptor) {
    if (index < 0 || index >= record::kMostEntries) {
        onDevice<bool>(env, handle, kBadDevice, false, [&](DriverDevice&) {
            raise(env, kIOException, kDescriptorFailed);
            return false;
        });
        return;
    }
    readDescriptor<record::kSize>(
        env, handle, kBadDevice, descriptor, usb::kPipeInformation, [&](const std::uint8_t* r) {
            const std::uint8_t* e = r + record::kFirstEntry + static_cast<std::size_t>(index) * record::kEntrySize;
            setFields(env, descriptor,
                      {{"bLength", 'B', 7},
                       {"bDescriptorType", 'B', 5},
                       {"bEndpointAddress", 'S', byteAt(e, record::kEndpointAddress)},
                       {"bmAttributes", 'B', byteAt(e, record::kTransferType)},
                       {"wMaxPacketSize", 'S', wordAt(e, record::kMaxPacketSize)},
                       {"bInterval", 'B', byteAt(e, record::kInterval)}});
        });
}

JNIEXPORT jstring JNICALL BVX_JNI_ENTRY(Java_com_brevant_harrowel_Harrowel_FennockGetStringDescriptor)(JNIEnv* env, jobject,
                                                                                        jlong handle, jint index) {
    return onDevice<jstring>(env, handle, kBadDevice, nullptr, [&](DriverDevice& device) -> jstring {
        const std::uint8_t request[usb::kStringRequestSize] = {static_cast<std::uint8_t>(index), 0,
                                                               static_cast<std::uint8_t>(usb::kStringLanguage),
                                                               static_cast<std::uint8_t>(usb::kStringLanguage >> 8)};
        std::array<std::uint8_t, usb::kStringReplySize> reply{};
        std::size_t returned = 0;
        if (!device.request(usb::kStringDescriptorRequest, request, sizeof request, reply.data(), reply.size(),
                            returned))
            return env->NewStringUTF(usb::kNoStringText);
        std::u16string text = usb::narrowedStringText(reply.data(), std::min(returned, reply.size()));
        return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    });
}

}  // extern "C"
