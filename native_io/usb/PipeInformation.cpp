/*
 * Lays an interface's numbers, class and endpoints out as one record of low-byte-first values: a
 * header, then an entry for each endpoint that fits, in the interface's own order.
 */
#include "PipeInformation.h"

#include <algorithm>
#include <cstring>

#include "LittleEndian.h"

namespace bvx::usb {
std::size_t writePipeInformation(const InterfaceLayout& interface, std::uint8_t* record) {
    using namespace pipe_record;
    std::memset(record, 0, kSize);
    // The capped count sets the length, the stored pipe count and the loop's end alike, so the
    // three agree even when endpoints are left out.
    std::size_t pipes = std::min(interface.endpoints.size(), static_cast<std::size_t>(kMostEntries));
    std::size_t length = kFirstEntry + pipes * kEntrySize;
    writeLe16(record + kLength, static_cast<std::uint32_t>(length));
    record[kInterfaceNumber] = interface.number;
    record[kAlternateSetting] = interface.alternateSetting;
    record[kInterfaceClass] = interface.interfaceClass;
    record[kInterfaceSubClass] = interface.interfaceSubClass;
    record[kInterfaceProtocol] = interface.interfaceProtocol;
    record[kInterfaceString] = interface.stringIndex;
    writeLe32(record + kPipeCount, static_cast<std::uint32_t>(pipes));
    for (std::size_t i = 0; i < pipes; ++i) {
        const EndpointLayout& endpoint = interface.endpoints[i];
        std::uint8_t* entry = record + kFirstEntry + i * kEntrySize;
        writeLe16(entry + kMaxPacketSize, endpoint.maxPacketSize);
        entry[kEndpointAddress] = endpoint.address;
        entry[kInterval] = endpoint.interval;
        // The low two bits of the attributes are the transfer type; isochronous 0x0D, with its
        // synchronisation bits, is stored as 1.
        writeLe32(entry + kTransferType, endpoint.attributes & 0x03u);
    }
    return length;
}

}  // namespace bvx::usb
