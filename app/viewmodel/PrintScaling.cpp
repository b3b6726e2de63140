/*
 * Fits a screen image to the page in one calculation: the printer-to-screen resolution ratio gives
 * a first extent on each axis, and a single share then stretches or shrinks both.
 */
#include "PrintScaling.h"

#include <algorithm>

namespace sorvanta {

PrintMapping PrintImageMapping(int screenPpiX, int screenPpiY, int printerPpiX, int printerPpiY, int imageWidth,
                               int imageHeight, int pageWidth, int pageHeight) {
    // Raising each resolution to at least 1 keeps the divisions below from dividing by zero.
    PrintMapping mapping{std::max(screenPpiX, 1), std::max(screenPpiY, 1), std::max(printerPpiX, 1),
                         std::max(printerPpiY, 1)};
    if (imageWidth <= 0 || imageHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) {
        return mapping;
    }
    // The image's extent on the printer at the plain resolution ratio, as a share of the page.
    const double right = static_cast<double>(imageWidth) * mapping.viewportX / mapping.windowX;
    const double bottom = static_cast<double>(imageHeight) * mapping.viewportY / mapping.windowY;
    // The larger share belongs to the side that fills the page first. A 960 x 480 image from 96 to
    // 600 ppi covers 6000 x 3000; on a 4800 x 6000 page the shares are 1.25 and 0.5, so both
    // viewports become 600 / 1.25 = 480 and the width is exactly 4800.
    const double share = std::max(right / pageWidth, bottom / pageHeight);
    mapping.viewportX = std::max(static_cast<int>(mapping.viewportX / share), 1);
    mapping.viewportY = std::max(static_cast<int>(mapping.viewportY / share), 1);
    return mapping;
}

}  // namespace sorvanta
