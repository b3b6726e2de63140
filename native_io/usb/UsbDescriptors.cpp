/*
 * Walks a device's descriptor bytes as a chain in which each descriptor gives its own length, and
 * picks out the first interface with its endpoints. The header checks run first, so the walk can
 * rely on 27 readable bytes.
 */
#include "UsbDescriptors.h"

#include "LittleEndian.h"

namespace bvx::usb {
namespace {

constexpr std::uint8_t kDeviceType = 1;
constexpr std::uint8_t kConfigurationType = 2;
constexpr std::uint8_t kInterfaceType = 4;
constexpr std::uint8_t kEndpointType = 5;
constexpr std::size_t kInterfaceDescriptorSize = 9;
constexpr std::size_t kEndpointDescriptorSize = 7;

}  // namespace

bool holdsDeviceDescriptor(const std::uint8_t* bytes, std::size_t size) {
    // The size is tested first, so empty input is never dereferenced.
    return size >= kDeviceDescriptorSize && bytes[1] == kDeviceType;
}

bool holdsConfigurationDescriptor(const std::uint8_t* bytes, std::size_t size) {
    return holdsDeviceDescriptor(bytes, size) && size >= kDeviceDescriptorSize + kConfigurationDescriptorSize &&
           bytes[kDeviceDescriptorSize + 1] == kConfigurationType;
}

std::optional<InterfaceLayout> firstInterface(const std::uint8_t* bytes, std::size_t size) {
    if (!holdsConfigurationDescriptor(bytes, size)) return std::nullopt;
    const std::uint8_t* configuration = bytes + kDeviceDescriptorSize;
    std::size_t end = size - kDeviceDescriptorSize;
    std::size_t totalLength = readLe16(configuration + 2);
    // The smaller of the stated total and the bytes present bounds the walk, which also keeps
    // later configurations out.
    if (totalLength < end) end = totalLength;

    std::optional<InterfaceLayout> found;
    std::size_t at = configuration[0];
    // Two bytes, length and type, must be there before either is read.
    while (at + 2 <= end) {
        const std::uint8_t* descriptor = configuration + at;
        std::size_t length = descriptor[0];
        // A length of 0 would keep the walk on the same spot for ever.
        if (length < 2 || at + length > end) break;
        if (descriptor[1] == kInterfaceType && length >= kInterfaceDescriptorSize) {
            if (found) break;  // the next interface or alternate setting
            found.emplace();
            found->number = descriptor[2];
            found->alternateSetting = descriptor[3];
            found->interfaceClass = descriptor[5];
            found->interfaceSubClass = descriptor[6];
            found->interfaceProtocol = descriptor[7];
            found->stringIndex = descriptor[8];
        } else if (found && descriptor[1] == kEndpointType && length >= kEndpointDescriptorSize) {
            found->endpoints.push_back({descriptor[2], descriptor[3], readLe16(descriptor + 4), descriptor[6]});
        }
        at += length;
    }
    return found;
}

}  // namespace bvx::usb
