// Reading an interface out of a device file's descriptor bytes, and the pipe-information record
// written from it.

#include <gtest/gtest.h>

#include <vector>

#include "PipeInformation.h"
#include "SimulatedUsbDevices.h"
#include "UsbDescriptors.h"

namespace bvx::usb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Starts with its own length, 18, and type 1, which holdsDeviceDescriptor looks for.
const Bytes kDevice = {18, 1, 0, 2, 0, 0, 0, 64, 0x1A, 0x2F, 0x01, 0x80, 0, 1, 1, 2, 3, 1};

// The device descriptor and a configuration of these descriptors, its total length filled in.
Bytes deviceWith(const std::vector<Bytes>& descriptors) {
    // Bytes 2 and 3 wait for the total length, which counts these nine bytes as well as the
    // descriptors appended.
    Bytes configuration = {9, 2, 0, 0, 1, 1, 0, 0x80, 50};
    for (const Bytes& d : descriptors) configuration.insert(configuration.end(), d.begin(), d.end());
    // Low byte first, as readLe16 expects: one interface and two endpoints make 9 + 9 + 7 + 7 =
    // 32, stored as 32, 0.
    configuration[2] = static_cast<std::uint8_t>(configuration.size());
    configuration[3] = static_cast<std::uint8_t>(configuration.size() >> 8);
    Bytes bytes = kDevice;
    bytes.insert(bytes.end(), configuration.begin(), configuration.end());
    return bytes;
}

// Class, subclass and protocol are fixed at 0xFF, 1 and 2, the values the first test expects back.
Bytes interface(std::uint8_t number, std::uint8_t alternate, std::uint8_t endpoints, std::uint8_t string = 0) {
    return {9, 4, number, alternate, endpoints, 0xFF, 0x01, 0x02, string};
}
// The packet size is split low byte first: 512 becomes 0, 2.
Bytes endpoint(std::uint8_t address, std::uint8_t attributes, std::uint16_t packet, std::uint8_t interval) {
    return {7, 5, address, attributes, static_cast<std::uint8_t>(packet), static_cast<std::uint8_t>(packet >> 8),
            interval};
}

TEST(UsbDescriptors, TheFirstInterfaceKeepsItsOwnEndpointsOnly) {
    Bytes bytes = deviceWith({
        {5, 0x24, 0, 0x10, 0x01},  // a class-specific descriptor before the endpoints
        interface(0, 0, 3, 7),
        endpoint(0x02, 2, 512, 0),
        {6, 0x30, 0, 0, 0, 0},  // a companion descriptor between endpoints
        endpoint(0x86, 2, 512, 0),
        endpoint(0x81, 3, 64, 10),
        interface(0, 1, 1),  // an alternate setting
        endpoint(0x83, 1, 1024, 1),
        interface(1, 0, 1),
        endpoint(0x84, 2, 64, 0),
    });
    auto found = firstInterface(bytes.data(), bytes.size());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, 0);
    EXPECT_EQ(found->alternateSetting, 0);
    EXPECT_EQ(found->interfaceClass, 0xFF);
    EXPECT_EQ(found->interfaceSubClass, 0x01);
    EXPECT_EQ(found->interfaceProtocol, 0x02);
    EXPECT_EQ(found->stringIndex, 7);
    // The walk ends at the alternate setting, so 0x83 and 0x84 are not counted; the companion
    // descriptor is stepped over without ending it.
    ASSERT_EQ(found->endpoints.size(), 3u);
    EXPECT_EQ(found->endpoints[1].address, 0x86);
    EXPECT_EQ(found->endpoints[2].address, 0x81);
    EXPECT_EQ(found->endpoints[2].attributes, 3);
    EXPECT_EQ(found->endpoints[2].maxPacketSize, 64);
    EXPECT_EQ(found->endpoints[2].interval, 10);
}

TEST(UsbDescriptors, BrokenBytesAreReadNoFurtherThanTheyGo) {
    // 18 device bytes and 32 configuration bytes; the last endpoint starts at offset 25 of the
    // configuration.
    Bytes good = deviceWith({interface(0, 0, 2), endpoint(0x01, 2, 512, 0), endpoint(0x81, 2, 512, 0)});
    struct Case {
        const char* what;
        Bytes bytes;
        int endpoints;  // -1: no interface at all
    };
    // The walk stops at the length 0, so the well-formed endpoint 0x02 after it is not reached
    // either.
    Bytes zeroLength = deviceWith({interface(0, 0, 2), {0, 5, 0x81, 2, 0, 2, 0}, endpoint(0x02, 2, 64, 0)});
    // The length 200 runs past the end, which stops the walk but keeps the endpoint already found.
    Bytes overlong = deviceWith({interface(0, 0, 2), endpoint(0x01, 2, 512, 0), {200, 5, 0x81, 2, 0, 2, 0}});
    Bytes claimsMore = good;
    // The total becomes 255 while only 32 bytes follow the device descriptor, so the real size
    // bounds the walk.
    claimsMore[kDeviceDescriptorSize + 2] = 0xFF;  // a total length beyond the bytes
    // Five bytes are a valid step but fewer than the 7 an endpoint needs, so it is skipped and the
    // interface stays without endpoints.
    Bytes shortEndpoint = deviceWith({interface(0, 0, 1), {5, 5, 0x81, 2, 0}});
    Bytes notConfiguration = good;
    // Type 4 where 2 is required makes the header check fail before any walk.
    notConfiguration[kDeviceDescriptorSize + 1] = 4;
    // In the cut case 29 configuration bytes remain and the last endpoint would end at 25 + 7 =
    // 32, so only the first one counts.
    const Case cases[] = {
        {"whole", good, 2},
        {"cut inside the last endpoint", Bytes(good.begin(), good.end() - 3), 1},
        {"a descriptor of length 0", zeroLength, 0},
        {"a descriptor longer than the rest", overlong, 1},
        {"a total length beyond the bytes", claimsMore, 2},
        {"an endpoint descriptor too short", shortEndpoint, 0},
        {"no configuration descriptor", notConfiguration, -1},
        {"only the device descriptor", kDevice, -1},
        {"nothing", {}, -1},
    };
    for (const Case& c : cases) {
        // A copy of exactly the bytes, so that reading past them is caught under AddressSanitizer.
        std::vector<std::uint8_t> exact(c.bytes);
        auto found = firstInterface(exact.data(), exact.size());
        // An interface with no endpoints (0) is a different result from no interface (-1), so the
        // two are checked apart.
        if (c.endpoints < 0) {
            EXPECT_FALSE(found) << c.what;
        } else {
            ASSERT_TRUE(found) << c.what;
            EXPECT_EQ(static_cast<int>(found->endpoints.size()), c.endpoints) << c.what;
        }
    }
}

// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 does
// not fit an int.
std::uint32_t at32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

TEST(PipeInformation, TheRecordHoldsTheInterfaceAndOneEntryPerEndpoint) {
    InterfaceLayout layout;
    layout.number = 2;
    layout.alternateSetting = 1;
    layout.interfaceClass = 0xFF;
    layout.interfaceSubClass = 3;
    layout.interfaceProtocol = 4;
    layout.stringIndex = 9;
    layout.endpoints = {{0x01, 2, 512, 0}, {0x81, 0x0E, 0x0400, 7}};
    std::uint8_t record[pipe_record::kSize];
    // Filled with a non-zero pattern, so that the zeros expected below must have been written by
    // the call.
    std::fill(std::begin(record), std::end(record), 0xEE);
    // A 16-byte header and two entries of 20 bytes: 16 + 2 * 20 = 56.
    EXPECT_EQ(writePipeInformation(layout, record), 56u);
    const Bytes header = {56, 0, 2, 1, 0xFF, 3, 4, 9, 0, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(Bytes(record, record + 16), header);
    // The size used, 56, comes first and the endpoint count, 2, is at byte 12, both low byte
    // first.
    const std::uint8_t* second = record + 16 + 20;
    // The entry opens with the packet size 0x0400, low byte first, then the address and the
    // interval.
    EXPECT_EQ(Bytes(second, second + 4), (Bytes{0x00, 0x04, 0x81, 7}));
    // Attributes 0x0E are 1110 in binary; the low two bits alone give 2.
    EXPECT_EQ(at32(second + 4), 2u) << "the transfer-type bits of the attributes";
    EXPECT_EQ(at32(second + 16), 0u) << "no pipe flags";
    EXPECT_EQ(Bytes(record + 56, record + pipe_record::kSize), Bytes(pipe_record::kSize - 56, 0)) << "cleared";
}

TEST(PipeInformation, EndpointsPastTheLastEntryAreLeftOut) {
    InterfaceLayout layout;
    // Each address equals its index, so an entry shows which endpoint it came from.
    for (int i = 0; i < 60; ++i) layout.endpoints.push_back({static_cast<std::uint8_t>(i), 2, 64, 0});
    std::vector<std::uint8_t> record(pipe_record::kSize);  // exactly the record, for AddressSanitizer
    // Only 50 of the 60 endpoints fit: 16 + 50 * 20 = 1016 bytes.
    EXPECT_EQ(writePipeInformation(layout, record.data()), 16u + 50 * 20);
    EXPECT_EQ(at32(record.data() + pipe_record::kPipeCount), 50u);
    // The last entry starts at 16 + 49 * 20 = 996 and has its address at byte 2, so 49 shows that
    // the first 50 were kept in order.
    EXPECT_EQ(record[16 + 49 * 20 + 2], 49);
}

}  // namespace
}  // namespace bvx::usb
