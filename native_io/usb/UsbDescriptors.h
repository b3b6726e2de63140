#pragma once
// Reading the descriptor bytes of a usbfs device file: the 18-byte device descriptor followed by
// each configuration whole (configuration, interface and endpoint descriptors, and any others).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace bvx::usb {

constexpr std::size_t kDeviceDescriptorSize = 18;
constexpr std::size_t kConfigurationDescriptorSize = 9;

struct EndpointLayout {
    std::uint8_t address = 0;
    std::uint8_t attributes = 0;
    std::uint16_t maxPacketSize = 0;
    std::uint8_t interval = 0;
};

struct InterfaceLayout {
    std::uint8_t number = 0;
    std::uint8_t alternateSetting = 0;
    std::uint8_t interfaceClass = 0;
    std::uint8_t interfaceSubClass = 0;
    std::uint8_t interfaceProtocol = 0;
    std::uint8_t stringIndex = 0;
    std::vector<EndpointLayout> endpoints;
};

// The first interface descriptor of the first configuration with the endpoints that follow it,
// or nothing when the bytes hold no configuration with an interface. Descriptors whose lengths
// do not fit the bytes end the walk; nothing outside `size` is read.
std::optional<InterfaceLayout> firstInterface(const std::uint8_t* bytes, std::size_t size);

// Whether the bytes start with a device descriptor and a configuration descriptor after it.
bool holdsDeviceDescriptor(const std::uint8_t* bytes, std::size_t size);
bool holdsConfigurationDescriptor(const std::uint8_t* bytes, std::size_t size);

}  // namespace bvx::usb
