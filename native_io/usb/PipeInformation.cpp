#include "PipeInformation.h"

#include <algorithm>
#include <cstring>

namespace bvx::usb {
namespace {

void put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

}  // namespace

std::size_t writePipeInformation(const InterfaceLayout& interface, std::uint8_t* record) {
    using namespace pipe_record;
    std::memset(record, 0, kSize);
    std::size_t pipes = std::min(interface.endpoints.size(), static_cast<std::size_t>(kMostEntries));
    std::size_t length = kFirstEntry + pipes * kEntrySize;
    put16(record + kLength, static_cast<std::uint32_t>(length));
    record[kInterfaceNumber] = interface.number;
    record[kAlternateSetting] = interface.alternateSetting;
    record[kInterfaceClass] = interface.interfaceClass;
    record[kInterfaceSubClass] = interface.interfaceSubClass;
    record[kInterfaceProtocol] = interface.interfaceProtocol;
    record[kInterfaceString] = interface.stringIndex;
    put32(record + kPipeCount, static_cast<std::uint32_t>(pipes));
    for (std::size_t i = 0; i < pipes; ++i) {
        const EndpointLayout& endpoint = interface.endpoints[i];
        std::uint8_t* entry = record + kFirstEntry + i * kEntrySize;
        put16(entry + kMaxPacketSize, endpoint.maxPacketSize);
        entry[kEndpointAddress] = endpoint.address;
        entry[kInterval] = endpoint.interval;
        put32(entry + kTransferType, endpoint.attributes & 0x03u);
    }
    return length;
}

}  // namespace bvx::usb
