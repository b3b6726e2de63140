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

// Searching the units of bytes finds what searching the decoded text up to its first NUL finds.
TEST(TextCodec, SearchingUtf16BytesStopsAtTheFirstNul) {
    const std::string text = EncodeUtf16LE(u"ab\naab\n==\nend");
    const struct {
        std::string bytes;
        std::u16string pattern;
        std::size_t from;
    } cases[] = {
        {text, u"ab", 0},        {text, u"ab", 1},  {text, u"aab\n", 0},  {text, u"\n", 8},
        {text, u"end", 0},       {text, u"endx", 0}, {text, u"ab", 40},   {text + "e", u"end", 3},
        {EncodeUtf16LE(std::u16string(u"ab\0ab", 5)), u"ab", 1},  // beyond the NUL: not found
        {EncodeUtf16LE(std::u16string(u"a\0bc", 4)), u"bc", 2},   // starting after the NUL: neither
        {std::string("a\0b\0\0c\0", 7), u"c", 0},              // bytes make units in pairs
        {std::string("a\0\0b", 4), u"\u6200", 0},               // not across a pair's border
    };
    for (const auto& c : cases) {
        const std::size_t expected = UpToFirstNul(DecodeUtf16LE(c.bytes)).find(c.pattern, c.from);
        EXPECT_EQ(FindInUtf16LE(c.bytes, c.pattern, c.from), expected)
            << Utf16ToUtf8(c.pattern) << " from " << c.from << " in " << c.bytes.size() << " bytes";
    }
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
