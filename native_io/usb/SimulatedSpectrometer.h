#pragma once
// The spectrometer that the simulated USB devices of every platform's tests play: its descriptor
// bytes and its strings.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(_WIN32)
#define BVX_USB_TESTING_API
#else
#define BVX_USB_TESTING_API __attribute__((visibility("default")))
#endif

namespace bvx::usb::testing {

// The device descriptor, then the configuration whole: one interface (number 0, vendor class,
// string 4) and two bulk endpoints of 512 bytes, OUT 0x01 and IN 0x81.
BVX_USB_TESTING_API std::vector<std::uint8_t> spectrometerDescriptors(std::uint16_t vendor, std::uint16_t product);

// Whole string descriptors by index: the languages, then its maker, model, serial number and
// interface (1 to 4).
BVX_USB_TESTING_API std::map<std::uint8_t, std::vector<std::uint8_t>> spectrometerStrings();

// A string descriptor of that text, one 16-bit character per char16_t.
BVX_USB_TESTING_API std::vector<std::uint8_t> stringDescriptor(const std::u16string& text);

}  // namespace bvx::usb::testing
