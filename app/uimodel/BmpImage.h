#pragma once
// Reading Windows bitmap files (the splash image and the tool bar's button strips) into plain RGB
// pixels: uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or top-down.

#include <cstdint>
#include <string_view>
#include <vector>

namespace sorvanta {

struct BmpImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    // The header's number of colours used, or 2^bits per pixel when it gives 0.
    long long colourCount = 0;
    // The colour of the first pixel stored in the file (the bottom-left one of a bottom-up
    // bitmap), as 0x00BBGGRR: the tool bar's transparent colour.
    int firstStoredColour = 0;
    // width * height * 3 bytes, R, G, B, top row first.
    std::vector<uint8_t> rgb;
};

enum class BmpStatus {
    Ok,
    NotBmp,       // no "BM" at the start: "It is not BMP file!"
    BadHeader,    // a header that no bitmap can be made from: "Can not form a DIBSection"
};

// Decodes the bytes of a ".bmp" file. Pixel data beyond the image is ignored; rows missing at
// the end of a short file stay black.
BmpStatus DecodeBmp(std::string_view bytes, BmpImage& image);

}  // namespace sorvanta
