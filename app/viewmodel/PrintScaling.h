#pragma once
// How a graph window's screen image is scaled onto the printed page: by the ratio of the
// printer's to the screen's pixels per inch, then up or down, keeping its proportions, until its
// limiting side fills the printable area.

namespace sorvanta {

struct PrintMapping {
    // The logical-to-device mapping: device = logical x viewport / window, per axis.
    int windowX = 1;
    int windowY = 1;
    int viewportX = 1;
    int viewportY = 1;
};

// `screenPpi` and `printerPpi` are pixels per inch; `image` the screen image's size in pixels;
// `page` the printable area in printer pixels.
PrintMapping PrintImageMapping(int screenPpiX, int screenPpiY, int printerPpiX, int printerPpiY, int imageWidth,
                               int imageHeight, int pageWidth, int pageHeight);

}  // namespace sorvanta
