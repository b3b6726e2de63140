// Curves drawn by pixel columns through the program's own drawing surface onto a bitmap: the
// picture of every segment drawn, pixel for pixel, as this system's toolkit draws lines (GTK's
// lines cover their last pixel, Windows' leave it out); and overlays shown from the toolkit's
// masked bitmap, as drawn at every paint.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "DenseCurves.h"
#include "EverySegmentGraph.h"
#include "OverlaySteps.h"
#include "WxDrawingSurface.h"

namespace sorvanta {
namespace {

constexpr PixelRect kClient{0, 0, 430, 340};

// A surface of the toolkit that keeps no layers: the graph draws every curve onto it.
class WxSurfaceWithoutLayers : public WxDrawingSurface {
public:
    using WxDrawingSurface::WxDrawingSurface;
    std::unique_ptr<SurfaceLayer> NewLayer(int, int, GraphColour) override { return nullptr; }
};

// A surface of the toolkit that counts the layers it makes.
class WxSurfaceCountingLayers : public WxDrawingSurface {
public:
    using WxDrawingSurface::WxDrawingSurface;
    std::unique_ptr<SurfaceLayer> NewLayer(int width, int height, GraphColour unused) override {
        ++made;
        return WxDrawingSurface::NewLayer(width, height, unused);
    }
    static inline int made = 0;
};

template <class Surface = WxDrawingSurface>
wxImage Picture(CBVGraphCtrl& graph, const PixelRect& client = kClient) {
    wxBitmap bitmap(client.right, client.bottom, 24);
    {
        wxMemoryDC memory(bitmap);
        Surface surface(memory);
        graph.Paint(surface, client);
    }
    return bitmap.ConvertToImage();
}

// The differing pixels, described; empty when there are none.
std::string Differences(const wxImage& drawn, const wxImage& expected) {
    int count = 0, firstX = 0, firstY = 0;
    for (int y = 0; y < expected.GetHeight(); ++y) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            if (drawn.GetRed(x, y) != expected.GetRed(x, y) || drawn.GetGreen(x, y) != expected.GetGreen(x, y) ||
                drawn.GetBlue(x, y) != expected.GetBlue(x, y)) {
                if (count++ == 0) firstX = x, firstY = y;
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
                                 std::to_string(firstY) + ")";
}

TEST(CurvesOnTheToolkitsRaster, LookLikeEverySegmentDrawn) {
    for (const testing::DenseCurveCase& c : testing::DenseCurveCases()) {
        CBVGraphCtrl byColumns;
        testing::EverySegmentGraph everySegment;
        c.draw(byColumns);
        c.draw(everySegment);
        EXPECT_EQ(Differences(Picture(byColumns), Picture(everySegment)), "") << c.name;
    }
}

TEST(CurvesOnTheToolkitsRaster, OverlaysShownFromALayerLookAsDrawnAtEachPaint) {
    CBVGraphCtrl layered, drawn;
    for (const testing::OverlayStep& step : testing::OverlaySteps()) {
        step.apply(layered);
        step.apply(drawn);
        const wxImage expected = Picture<WxSurfaceWithoutLayers>(drawn);
        // The paint after the change, then one that finds the curves settled.
        for (const char* paint : {"the paint after", "the next paint after"}) {
            EXPECT_EQ(Differences(Picture(layered), expected), "") << paint << " " << step.name;
        }
    }
}

// The window made smaller, larger again and of another shape within the first size: the layer made
// at first serves each size, and shows what drawing every overlay at each paint shows.
TEST(CurvesOnTheToolkitsRaster, AnOverlayLayerServesEverySizeWithinItsOwn) {
    CBVGraphCtrl layered, drawn;
    testing::OverlaySteps()[0].apply(layered);
    testing::OverlaySteps()[0].apply(drawn);
    WxSurfaceCountingLayers::made = 0;
    for (const PixelRect client : {kClient, PixelRect{0, 0, 300, 200}, kClient, PixelRect{0, 0, 200, 340}}) {
        const wxImage expected = Picture<WxSurfaceWithoutLayers>(drawn, client);
        // The paint after the change, then one that finds the curves settled.
        for (const char* paint : {"the paint after", "the next paint after"}) {
            EXPECT_EQ(Differences(Picture<WxSurfaceCountingLayers>(layered, client), expected), "")
                << paint << " the size " << client.right << "x" << client.bottom;
        }
    }
    EXPECT_EQ(WxSurfaceCountingLayers::made, 1);
}

}  // namespace
}  // namespace sorvanta
