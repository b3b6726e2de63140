// Conversions at the border between UTF-8 texts in memory and UTF-16 or 8-bit files.

#include <gtest/gtest.h>

#include "TextCodec.h"

namespace sorvanta {
namespace {

TEST(TextCodec, Utf16BytesAreLittleEndianUnitsAndAnOddByteIsDropped) {
    EXPECT_EQ(DecodeUtf16LE(std::string("A\0\xAC\x20", 4)), u"A\u20AC");
    EXPECT_EQ(DecodeUtf16BE(std::string("\0A\x20\xAC", 4)), u"A\u20AC");
    EXPECT_EQ(DecodeUtf16LE(std::string("A\0B", 3)), u"A");
    EXPECT_EQ(EncodeUtf16LE(u"A\u20AC"), std::string("A\0\xAC\x20", 4));
    EXPECT_EQ(UpToFirstNul(std::u16string(u"ab\0cd", 5)), u"ab");
}

TEST(TextCodec, Utf8AndUtf16RoundTripIncludingSurrogatePairs) {
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x94\xAC";  // Grüße € 🔬
    const std::u16string utf16 = Utf8ToUtf16(utf8);
    EXPECT_EQ(utf16, u"Gr\u00FC\u00DFe \u20AC \U0001F52C");
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}

TEST(TextCodec, InvalidInputWidensByteByByteOrBecomesAReplacement) {
    // Bytes that are not UTF-8 (a Latin-1 serial, a truncated sequence, an overlong form).
    EXPECT_EQ(Utf8ToUtf16("S\xE9rie"), u"S\u00E9rie");
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\u00E2\u0082");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\u00C0\u00AF");
    // Unpaired surrogates in a file.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(TextCodec, TrimmingAndAsciiCaseFolding) {
    EXPECT_EQ(Trim(u" \t\r\n\u3000 OK \u00A0\r"), u"OK");
    EXPECT_EQ(Trim(u"   "), u"");
    EXPECT_EQ(TrimAscii(" \t1.5\t2.5\r"), "1.5\t2.5");
    EXPECT_TRUE(EqualsIgnoreCase("english", "ENGLISH"));
    EXPECT_FALSE(EqualsIgnoreCase("English", "Englis"));
    EXPECT_EQ(ToUpperAscii("Mercury-2"), "MERCURY-2");
}

}  // namespace
}  // namespace sorvanta
