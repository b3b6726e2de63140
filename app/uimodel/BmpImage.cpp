/*
 * Turns the bytes of a bitmap file into RGB triples, top row first. DecodeBmp checks the headers,
 * builds the colour table for depths up to 8 bits, copies the stored rows into a zero-filled
 * buffer and converts each pixel through PixelOf. Copying first means that the pixel loop needs no
 * check against the file's end. The image is reset on entry and its size fields are set before the
 * colour table is checked, so they describe a picture only when the answer is Ok.
 */
#include "BmpImage.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>

namespace sorvanta {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr long long kMaxPixels = 1LL << 26;  // far beyond any splash or tool bar

// Reads little-endian without a bounds check: the caller makes sure that at + 3 lies inside b. The
// top byte is widened to unsigned before the shift, since 128 or more moved up 24 places would not
// fit a signed int.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

struct Rgb {
    uint8_t r, g, b;
};

// The colour of pixel `x` of one stored row.
Rgb PixelOf(const uint8_t* row, int x, int bits, const std::vector<Rgb>& palette) {
    // An index beyond a short colour table gives black instead of a read outside it.
    auto indexed = [&](unsigned index) { return index < palette.size() ? palette[index] : Rgb{0, 0, 0}; };
    switch (bits) {
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: return indexed((row[x / 8] >> (7 - x % 8)) & 1);
        case 4: return indexed((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
        case 8: return indexed(row[x]);
        case 16: {
            const unsigned v = row[2 * x] | row[2 * x + 1] << 8;  // 5-5-5
            // Repeats the top bits in the low ones so that the range stays full: 31 gives 248 | 7
            // = 255, and 0 stays 0.
            auto scale = [](unsigned c) { return static_cast<uint8_t>((c << 3) | (c >> 2)); };
            return {scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31)};
        }
        case 24: return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
        default: return {row[4 * x + 2], row[4 * x + 1], row[4 * x]};
    }
}

}  // namespace

BmpStatus DecodeBmp(std::string_view bytes, BmpImage& image) {
    image = BmpImage{};
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return BmpStatus::NotBmp;
    }
    const size_t bitsOffset = U32(bytes, 10);
    // The information header and colour table lie between the file header and the bits.
    if (bitsOffset < kFileHeaderSize + kInfoHeaderSize || bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
        return BmpStatus::BadHeader;
    }
    // Ends at the pixel data or at the file's end, whichever comes first. Both are at least 54 by
    // now, so the view holds at least 40 bytes, enough for the fixed offsets read below.
    const std::string_view info = bytes.substr(kFileHeaderSize, std::min(bitsOffset, bytes.size()) - kFileHeaderSize);
    const uint32_t headerSize = U32(info, 0);
    // Sizes are signed in the file and widened here, so that neither the absolute value of the
    // lowest 32-bit height nor width * height overflows.
    const long long width = static_cast<int32_t>(U32(info, 4));
    const long long signedHeight = static_cast<int32_t>(U32(info, 8));
    const int planes = U16(info, 12);
    const int bits = U16(info, 14);
    const uint32_t compression = U32(info, 16);
    const uint32_t coloursUsed = U32(info, 32);
    const long long height = std::llabs(signedHeight);
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (headerSize < kInfoHeaderSize || headerSize > info.size() || planes != 1 || !knownDepth || compression != 0 ||
        width <= 0 || height == 0 || width * height > kMaxPixels) {
        return BmpStatus::BadHeader;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.bitsPerPixel = bits;
    image.colourCount = coloursUsed != 0 ? coloursUsed : 1LL << bits;

    std::vector<Rgb> palette;
    if (bits <= 8) {
        // Caps the header's count at what the depth can index: a 4-bit file that claims 300
        // colours reads 16 entries, while colourCount stays 300.
        const size_t entries = std::min<size_t>(image.colourCount, size_t{1} << bits);
        if (headerSize + entries * 4 > info.size()) {
            return BmpStatus::BadHeader;
        }
        for (size_t i = 0; i < entries; ++i) {
            const size_t at = headerSize + 4 * i;
            palette.push_back({static_cast<uint8_t>(info[at + 2]), static_cast<uint8_t>(info[at + 1]),
                               static_cast<uint8_t>(info[at])});
        }
    }

    // The stored rows; what the file lacks stays 0, what it holds beyond them is not read.
    const size_t stride = static_cast<size_t>((width * bits + 31) / 32) * 4;
    // The stride pads each row to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31)
    // / 32 = 4 units, 16 bytes.
    std::vector<uint8_t> stored(stride * static_cast<size_t>(height), 0);
    if (bitsOffset < bytes.size()) {
        const size_t available = bytes.size() - bitsOffset;
        std::memcpy(stored.data(), bytes.data() + bitsOffset, std::min(available, stored.size()));
    }

    image.rgb.resize(static_cast<size_t>(width * height) * 3);
    for (long long storedRow = 0; storedRow < height; ++storedRow) {
        // A positive height means bottom-up storage: with 3 rows, stored row 0 becomes row 2 of
        // the picture.
        const long long row = signedHeight > 0 ? height - 1 - storedRow : storedRow;
        const uint8_t* source = stored.data() + stride * static_cast<size_t>(storedRow);
        uint8_t* target = image.rgb.data() + static_cast<size_t>(row * width) * 3;
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = PixelOf(source, x, bits, palette);
            target[3 * x] = c.r;
            target[3 * x + 1] = c.g;
            target[3 * x + 2] = c.b;
        }
    }
    const Rgb first = PixelOf(stored.data(), 0, bits, palette);
    image.firstStoredColour = first.r | first.g << 8 | first.b << 16;
    return BmpStatus::Ok;
}

}  // namespace sorvanta
