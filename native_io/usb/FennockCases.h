#pragma once
// The cases that the USB library's tests run on every platform, over the simulated spectrometer:
// what its descriptors give in Java fields, its endpoints, its strings and failing pipe requests.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SimulatedSpectrometer.h"

namespace bvx::usb::testing::cases {

// A field of a Java descriptor object: name, JNI type and the value Java holds.
struct ExpectedField {
    const char* name;
    char type;
    int value;
};

// The simulated spectrometer of vendor 0x8000 and product 0xFFFE with these bytes changed.
constexpr std::uint16_t kSignedVendor = 0x8000;
constexpr std::uint16_t kSignedProduct = 0xFFFE;
inline void setDeviceRelease(std::vector<std::uint8_t>& descriptors) {
    descriptors[12] = 0x34;  // bcdDevice 0x1234
    descriptors[13] = 0x12;
}

inline const ExpectedField kDeviceFields[] = {
    {"bLength", 'B', 18}, {"bDescriptorType", 'B', 1}, {"bcdUSB", 'S', 0x0200}, {"bDeviceClass", 'B', -1},
    {"bDeviceSubClass", 'B', 0}, {"bDeviceProtocol", 'B', 0}, {"bMaxPacketSize0", 'S', 64},
    {"idVendor", 'S', -32768}, {"idProduct", 'S', -2}, {"bcdDevice", 'S', 0x1234}, {"iManufacturer", 'B', 1},
    {"iProduct", 'B', 2}, {"iSerialNumber", 'B', 3}, {"bNumConfigurations", 'B', 1},
};
inline const ExpectedField kConfigurationFields[] = {
    {"bLength", 'B', 9}, {"bDescriptorType", 'B', 2}, {"wTotalLength", 'S', 32}, {"bNumInterfaces", 'B', 1},
    {"bConfigurationValue", 'B', 1}, {"iConfiguration", 'B', 0}, {"bmAttributes", 'B', -64},
    {"MaxPower", 'B', -6},
};
inline const ExpectedField kInterfaceFields[] = {
    {"bLength", 'B', 16 + 2 * 20},  // the low byte of the record's length
    {"bDescriptorType", 'B', 4}, {"bInterfaceNumber", 'B', 0}, {"bAlternateSetting", 'B', 0},
    {"bNumEndpoints", 'B', 2}, {"bInterfaceClass", 'B', -1}, {"bInterfaceSubClass", 'B', 0},
    {"bInterfaceProtocol", 'B', 0}, {"iInterface", 'B', 4},
};

// The endpoint descriptor of a pipe entry.
struct EndpointRow {
    int index;
    int address, attributes, packetSize;
};
inline const EndpointRow kEndpointRows[] = {
    {0, 0x01, 2, 512},
    {1, 0x81, 2, 512},  // the address as the unsigned byte, not -127
    {2, 0, 0, 0},       // past the pipes, inside the record
    {49, 0, 0, 0},
};
// Indices of no entry of the record: "Descriptor failed.", the object as it was.
inline const int kIndicesOutsideTheRecord[] = {50, -1, 0x7FFFFFFF, static_cast<int>(0x80000000u)};

// Strings that are short, long, wide or cut short, added to the spectrometer's (string 3 gone).
inline void setUnusualStrings(std::map<std::uint8_t, std::vector<std::uint8_t>>& strings) {
    std::vector<std::uint8_t> long255 = stringDescriptor(std::u16string(200, u'x'));
    long255[0] = 255;
    strings[5] = {2, 3};
    strings[6] = {3, 3, 'a'};
    strings[7] = long255;
    strings[8] = stringDescriptor(u"\u0141\u00f3d\u017a");
    strings[9] = stringDescriptor(u"ab\u0100cd");
    strings[10] = {40, 3, 'h', 0, 'i', 0};  // claims more than it holds
    strings.erase(3);
}
// The texts they give, one narrowed byte per Java character.
struct StringRow {
    int index;
    std::string text;
};
inline const StringRow kStringRows[] = {
    {1, "Simulated Optics"},
    {0x102, "SIM-USB2048"},  // the index's low 8 bits
    {5, ""},
    {6, ""},
    {7, std::string(126, 'x')},
    {8, "A\xf3" "dz"},
    {9, "ab"},
    {10, "hi"},
    {3, "Driver Did Not Return A String"},
    {11, "Driver Did Not Return A String"},
};

// Requests on pipes that cannot take them (pipe 0 goes out, pipe 1 comes in, there is no pipe 2).
struct FailedPipeRow {
    const char* method;
    int pipe;
    const char* thrown;
};
inline const FailedPipeRow kFailedPipeRows[] = {
    {"FennockBulkIn", 0, "java.io.IOException: Bulk in failed."},
    {"FennockBulkOut", 1, "java.io.IOException: Bulk out failed."},
    {"FennockBulkIn", 2, "java.io.IOException: Bulk in failed."},
    {"FennockResetPipe", 2, "java.io.IOException: Reset failed."},
    {"FennockAbortPipe", -1, "java.io.IOException: Abort failed."},
};

}  // namespace bvx::usb::testing::cases
