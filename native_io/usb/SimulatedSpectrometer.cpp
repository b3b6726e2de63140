/*
 * Builds the bytes that a simulated spectrometer answers with: fixed descriptors in which just the
 * vendor and product vary, and string descriptors made from UTF-16 text.
 */
#include "SimulatedSpectrometer.h"

namespace bvx::usb::testing {
namespace {

std::uint8_t low(unsigned value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t high(unsigned value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }

}  // namespace

std::vector<std::uint8_t> spectrometerDescriptors(std::uint16_t vendor, std::uint16_t product) {
    // The total of 32 is 9 + 9 + 7 + 7, so it has to change with any descriptor added below it.
    return {
        18, 1, 0x00, 0x02, 0xFF, 0x00, 0x00, 64, low(vendor), high(vendor), low(product), high(product),
        0x10, 0x01, 1, 2, 3, 1,
        9, 2, 32, 0, 1, 1, 0, 0xC0, 250,  // configuration: 32 bytes in all, one interface, 500 mA
        9, 4, 0, 0, 2, 0xFF, 0, 0, 4,     // interface 0: two endpoints, vendor class
        7, 5, 0x01, 2, 0x00, 0x02, 0,     // bulk OUT, 512 bytes
        7, 5, 0x81, 2, 0x00, 0x02, 0,     // bulk IN, 512 bytes
    };
}

std::map<std::uint8_t, std::vector<std::uint8_t>> spectrometerStrings() {
    return {{0, {4, 3, 0x09, 0x04}},
            {1, stringDescriptor(u"Simulated Optics")},
            {2, stringDescriptor(u"SIM-USB2048")},
            {3, stringDescriptor(u"USB00001")},
            {4, stringDescriptor(u"Spectrometer")}};
}

std::vector<std::uint8_t> stringDescriptor(const std::u16string& text) {
    // The length byte counts the two header bytes too: "USB00001" gives 2 + 2 * 8 = 18. One byte
    // holds at most 254 here, a text of 126 units.
    std::vector<std::uint8_t> bytes{low(2 + 2 * text.size()), 3};
    for (char16_t c : text) {
        bytes.push_back(low(c));
        bytes.push_back(high(c));
    }
    return bytes;
}

}  // namespace bvx::usb::testing
