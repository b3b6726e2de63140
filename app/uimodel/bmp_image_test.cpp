// Reading bitmap files: depths, row order, palettes, and files that lie about their size.

#include <gtest/gtest.h>

#include <string>

#include "BmpImage.h"

namespace sorvanta {
namespace {

void Put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v);
    s[at + 1] = static_cast<char>(v >> 8);
}

// A bitmap file with the given header fields, colour table and pixel bytes.
std::string BmpFile(int width, int height, int bits, const std::string& palette, const std::string& pixels,
                    uint32_t coloursUsed = 0) {
    std::string s(54, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 10, static_cast<uint32_t>(54 + palette.size()));
    Put32(s, 14, 40);
    Put32(s, 18, static_cast<uint32_t>(width));
    Put32(s, 22, static_cast<uint32_t>(height));
    Put16(s, 26, 1);
    Put16(s, 28, static_cast<uint16_t>(bits));
    Put32(s, 46, coloursUsed);
    s += palette;
    s += pixels;
    Put32(s, 2, static_cast<uint32_t>(s.size()));
    return s;
}

// 2 x 2, 24 bits, bottom-up: bottom row blue, white; top row red, green (rows padded to 8 bytes).
const std::string kPixels24 = std::string("\xFF\x00\x00\xFF\xFF\xFF\0\0", 8) + std::string("\x00\x00\xFF\x00\xFF\x00\0\0", 8);

TEST(BmpDecode, TwentyFourBitsBottomUp) {
    BmpImage image;
    ASSERT_EQ(DecodeBmp(BmpFile(2, 2, 24, "", kPixels24), image), BmpStatus::Ok);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.colourCount, 1LL << 24);
    const std::vector<uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    EXPECT_EQ(image.rgb, expected);
    EXPECT_EQ(image.firstStoredColour, 0xFF0000) << "blue, the bottom-left pixel, as 0x00BBGGRR";
}

TEST(BmpDecode, TopDownRowsAndPalettes) {
    BmpImage image;
    ASSERT_EQ(DecodeBmp(BmpFile(2, -2, 24, "", kPixels24), image), BmpStatus::Ok);
    EXPECT_EQ(image.rgb[2], 255) << "the first stored row is the top one";

    // 8 bits with two used colours: index 1 is yellow.
    const std::string palette("\x00\x00\x00\x00\x00\xFF\xFF\x00", 8);
    ASSERT_EQ(DecodeBmp(BmpFile(3, 1, 8, palette, std::string("\x01\x00\x07\x00", 4), 2), image), BmpStatus::Ok);
    EXPECT_EQ(image.colourCount, 2);
    EXPECT_EQ(image.rgb, (std::vector<uint8_t>{255, 255, 0, 0, 0, 0, 0, 0, 0})) << "an index past the table is black";

    // 1 bit, full table of two colours: 0b10100000 -> white, black, white.
    const std::string mono("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
    ASSERT_EQ(DecodeBmp(BmpFile(3, 1, 1, mono, std::string("\xA0\0\0\0", 4)), image), BmpStatus::Ok);
    EXPECT_EQ(image.rgb[0], 255);
    EXPECT_EQ(image.rgb[3], 0);
    EXPECT_EQ(image.rgb[6], 255);
}

TEST(BmpDecode, RefusesWhatIsNoBitmap) {
    BmpImage image;
    EXPECT_EQ(DecodeBmp("", image), BmpStatus::NotBmp);
    EXPECT_EQ(DecodeBmp("BM", image), BmpStatus::NotBmp);
    EXPECT_EQ(DecodeBmp(std::string(100, 'x'), image), BmpStatus::NotBmp);

    const std::string good = BmpFile(2, 2, 24, "", kPixels24);
    std::string badDepth = good;
    Put16(badDepth, 28, 7);
    std::string compressed = good;
    Put32(compressed, 30, 1);
    std::string huge = good;
    Put32(huge, 18, 1u << 20);
    Put32(huge, 22, 1u << 20);
    std::string shortOffset = good;
    Put32(shortOffset, 10, 20);
    std::string noWidth = good;
    Put32(noWidth, 18, 0);
    for (const std::string* bad : {&badDepth, &compressed, &huge, &shortOffset, &noWidth}) {
        EXPECT_EQ(DecodeBmp(*bad, image), BmpStatus::BadHeader);
    }
    EXPECT_EQ(DecodeBmp(good.substr(0, 40), image), BmpStatus::BadHeader);
    // A palette that the header promises but the file does not hold.
    EXPECT_EQ(DecodeBmp(BmpFile(2, 1, 8, "", std::string(4, '\0'), 200), image), BmpStatus::BadHeader);
}

TEST(BmpDecode, PixelDataOfTheWrongSizeIsCutOrPadded) {
    BmpImage image;
    // More bytes than the image holds: the rest is not read (the buffer never overflows).
    ASSERT_EQ(DecodeBmp(BmpFile(2, 2, 24, "", kPixels24 + std::string(5000, '\x7F')), image), BmpStatus::Ok);
    EXPECT_EQ(image.rgb.size(), 12u);
    // Fewer: the missing top row stays black.
    ASSERT_EQ(DecodeBmp(BmpFile(2, 2, 24, "", kPixels24.substr(0, 8)), image), BmpStatus::Ok);
    EXPECT_EQ(image.rgb[0], 0);
    EXPECT_EQ(image.rgb[8], 255);
}

}  // namespace
}  // namespace sorvanta
