// The text of a string descriptor reply.

#include <gtest/gtest.h>

#include <vector>

#include "SimulatedUsbDevices.h"
#include "StringDescriptor.h"

namespace bvx::usb {
namespace {

using Bytes = std::vector<std::uint8_t>;
using bvx::usb::testing::stringDescriptor;

TEST(StringDescriptor, TextIsCountedByTheLengthByteAndNarrowed) {
    Bytes long255 = stringDescriptor(std::u16string(200, u'x'));
    // Gives 255 / 2 - 1 = 126 characters: the odd byte is dropped and the cap of 128 is not
    // reached.
    long255[0] = 255;
    // The length byte promises 40 / 2 - 1 = 19 characters, but the 6 bytes hold (6 - 2) / 2 = 2,
    // and the smaller count wins.
    Bytes claimsMore = {40, 3, 'h', 0, 'i', 0};
    // Four characters promised, 7 bytes present: (7 - 2) / 2 = 2 whole ones, so 'c' is left out.
    Bytes oddCut = {10, 3, 'a', 0, 'b', 0, 'c'};  // the last character's high byte is missing
    struct Case {
        const char* what;
        Bytes reply;
        std::u16string text;
    };
    const Case cases[] = {
        {"plain", stringDescriptor(u"SIM-USB2048"), u"SIM-USB2048"},
        {"length byte 2", {2, 3, 'a', 0}, u""},
        {"length byte 3", {3, 3, 'a', 0}, u""},
        {"length byte 1", {1, 3, 'a', 0}, u""},
        {"length byte 0", {0, 3, 'a', 0}, u""},
        {"length byte 255", long255, std::u16string(126, u'x')},
        {"narrowed to the low byte", stringDescriptor(u"\u0141\u00f3d\u017a"), u"A\u00f3dz"},
        {"a low byte 0 ends the text", stringDescriptor(u"ab\u0100cd"), u"ab"},
        {"counted no further than the bytes returned", claimsMore, u"hi"},
        {"a character cut in half", oddCut, u"ab"},
        {"no type byte", {2}, u""},
        {"nothing returned", {}, u""},
    };
    for (const Case& c : cases) {
        // Sized to the reply alone, so that a memory checker can notice a read past its end.
        Bytes exact(c.reply);
        EXPECT_EQ(narrowedStringText(exact.data(), exact.size()), c.text) << c.what;
    }
}

}  // namespace
}  // namespace bvx::usb
