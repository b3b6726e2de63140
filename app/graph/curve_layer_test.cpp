// The overlays of a graph shown from a layer that outlives the paint: pixel for pixel what drawing
// them at every paint shows, after each change a graph window makes; a new spectrum's paint
// draws no overlay again, whatever their number; and where they are drawn anew, paints with a
// budget show them in their order, a budget's worth more at each paint, until all show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OverlaySteps.h"
#include "RasterSurface.h"
#include "RecordingSurface.h"

namespace sorvanta {
namespace {

using testing::OverlaySteps;
using testing::RasterSurface;
using testing::RecordingLayer;
using testing::RecordingSurface;

constexpr PixelRect kClient{0, 0, 430, 340};

// A surface that keeps no layers: the graph draws every curve onto it.
class RasterWithoutLayers : public RasterSurface {
public:
    using RasterSurface::RasterSurface;
    std::unique_ptr<SurfaceLayer> NewLayer(int, int, GraphColour) override { return nullptr; }
};

TEST(CurveLayer, ShowsAfterEachChangeWhatDrawingEveryCurveShows) {
    CBVGraphCtrl layered, drawn;
    RasterSurface layeredPicture(kClient.right, kClient.bottom);
    RasterWithoutLayers drawnPicture(kClient.right, kClient.bottom);
    for (const testing::OverlayStep& step : OverlaySteps()) {
        step.apply(layered);
        step.apply(drawn);
        drawn.Paint(drawnPicture, kClient);
        // The paint after the change, then one that finds the curves settled.
        for (const char* paint : {"the paint after", "the next paint after"}) {
            layered.Paint(layeredPicture, kClient);
            EXPECT_EQ(layeredPicture.Differences(drawnPicture).size(), 0u) << paint << " " << step.name;
        }
    }
    // The window keeps its size: the layer made at first is emptied and drawn again after a change.
    EXPECT_EQ(layeredPicture.layersMade, 1);
}

// What a paint drew: its lines onto the surface, those drawn into the layer, and how often it
// showed the layer.
struct PaintCost {
    std::size_t lines = 0;
    std::size_t layerLines = 0;
    int layersShown = 0;
};

// A recording surface that tells what each paint drew into its layers.
class LayerCounting : public RecordingSurface {
public:
    std::unique_ptr<SurfaceLayer> NewLayer(int width, int height, GraphColour unused) override {
        auto layer = RecordingSurface::NewLayer(width, height, unused);
        last = static_cast<RecordingLayer*>(layer.get());
        ++made;
        return layer;
    }
    PaintCost Paint(CBVGraphCtrl& graph) {
        lines.clear();
        const int madeBefore = made;
        const std::size_t layerLinesBefore = last ? last->drawn.lines.size() : 0;
        const int shownBefore = layersShown;
        graph.Paint(*this, kClient);
        // A new layer holds what this paint drew into it; the one before, what it held and more.
        const std::size_t layerLines = last == nullptr     ? 0
                                       : made != madeBefore ? last->drawn.lines.size()
                                                            : last->drawn.lines.size() - layerLinesBefore;
        return {lines.size(), layerLines, layersShown - shownBefore};
    }
    RecordingLayer* last = nullptr;
    int made = 0;
};

// A window's first paint draws its overlays onto the surface, the next draws them into the layer;
// from then on a new spectrum draws none of them, however many there are, and an overlay added is
// drawn onto the surface at the paint after, and into the layer, alone, at the one after that.
// Other ranges draw the overlays into a new layer at once.
TEST(CurveLayer, ANewSpectrumDrawsNoOverlayAgainAndAnAddedOneOnce) {
    struct Costs {
        PaintCost first, second, newSpectrum, overlayAdded, overlaySettled, zoomed, zoomedNewSpectrum;
    };
    auto costs = [](int overlays) {
        CBVGraphCtrl graph;
        LayerCounting surface;
        OverlaySteps()[0].apply(graph);
        for (int i = 3; i < overlays; ++i) testing::AddOverlay(graph, 100 + i, Rgb(0, 0, 255));
        Costs c;
        c.first = surface.Paint(graph);
        c.second = surface.Paint(graph);
        testing::SetSpectrum(graph, 5);
        c.newSpectrum = surface.Paint(graph);
        testing::AddOverlay(graph, 6, Rgb(255, 0, 0));
        c.overlayAdded = surface.Paint(graph);
        c.overlaySettled = surface.Paint(graph);
        graph.SetRange(1000, 3000, 50, 250);
        c.zoomed = surface.Paint(graph);
        testing::SetSpectrum(graph, 7);
        c.zoomedNewSpectrum = surface.Paint(graph);
        return c;
    };
    const Costs few = costs(3), many = costs(100);
    EXPECT_GT(many.first.lines, few.first.lines + 90 * 100) << "each overlay is drawn at the first paint";
    EXPECT_EQ(many.first.layerLines, 0u);
    EXPECT_GT(many.second.layerLines, few.second.layerLines + 90 * 100) << "and into the layer at the second";
    EXPECT_EQ(many.newSpectrum.lines, few.newSpectrum.lines);
    EXPECT_EQ(many.newSpectrum.layerLines, 0u);
    EXPECT_EQ(many.newSpectrum.layersShown, 1);
    EXPECT_EQ(many.overlayAdded.lines, few.overlayAdded.lines);
    EXPECT_EQ(many.overlayAdded.layerLines, 0u);
    EXPECT_GT(many.overlaySettled.layerLines, 0u);
    EXPECT_EQ(many.overlaySettled.layerLines, few.overlaySettled.layerLines);
    EXPECT_EQ(many.overlaySettled.lines, few.overlaySettled.lines);
    EXPECT_EQ(many.zoomed.lines, few.zoomed.lines);
    EXPECT_GT(many.zoomed.layerLines, few.zoomed.layerLines + 90 * 50);
    EXPECT_EQ(many.zoomedNewSpectrum.layerLines, 0u);
    EXPECT_EQ(many.zoomedNewSpectrum.lines, few.zoomedNewSpectrum.lines);
}

// The first `shown` overlays of the graph visible, the others hidden.
void ShowFirstOverlays(CBVGraphCtrl& graph, std::size_t shown) {
    std::size_t n = 0;
    for (auto it = std::next(graph.Curves().begin(), testing::kOwnCurves); it != graph.Curves().end(); ++it) {
        (*it)->visible = n++ < shown ? 1 : 0;
    }
}

// After each change that draws the overlays anew, paints with a budget of a few curves each, a new
// spectrum between two of them: each shows the overlays up to some one, in their order, at most a
// budget's worth more than the paint before; the last shows all of them, and tells that it does,
// within a paint or two of what their number needs at that budget.
TEST(CurveLayer, PaintsWithABudgetShowTheOverlaysInTheirOrderABudgetMoreEachUntilAllShow) {
    constexpr std::size_t kOverlays = 16, kBudget = 3;
    const CurveBudget budget = [](std::size_t drawn) { return drawn < kBudget; };
    struct Change {
        const char* name;
        PixelRect client;
        void (*apply)(CBVGraphCtrl& graph);
    };
    const Change changes[] = {
        {"the ranges changed", kClient, [](CBVGraphCtrl& g) { g.SetRange(500, 3500, 50, 250); }},
        {"the window's size changed", {0, 0, 400, 300}, [](CBVGraphCtrl&) {}},
        {"the overlays given new points",
         kClient,
         [](CBVGraphCtrl& g) {
             for (auto it = std::next(g.Curves().begin(), testing::kOwnCurves); it != g.Curves().end(); ++it) {
                 g.SetSharedElementData((*it)->id, testing::kDensePoints, testing::Shared(testing::Steps(0, 1)),
                                        testing::Shared(testing::NoisyWave(10)));
             }
         }},
    };
    for (const Change& change : changes) {
        CBVGraphCtrl layered, drawn;
        for (CBVGraphCtrl* graph : {&layered, &drawn}) {
            OverlaySteps()[0].apply(*graph);
            for (int i = 3; i < static_cast<int>(kOverlays); ++i) {
                testing::AddOverlay(*graph, static_cast<std::uint32_t>(100 + i), Rgb(0, 0, 40 + 7 * i));
            }
        }
        RasterSurface picture(kClient.right, kClient.bottom);
        layered.Paint(picture, kClient);
        layered.Paint(picture, kClient);
        change.apply(layered);
        change.apply(drawn);
        RasterSurface sized(change.client.right, change.client.bottom);
        std::size_t shownBefore = 0;
        int paints = 0;
        do {
            if (paints % 2 == 1) {
                testing::SetSpectrum(layered, 20 + paints);
                testing::SetSpectrum(drawn, 20 + paints);
            }
            layered.Paint(sized, change.client, budget);
            ++paints;
            // The overlays that this picture shows, from the first: those before any that it lacks.
            std::size_t shown = shownBefore;
            for (;; ++shown) {
                ShowFirstOverlays(drawn, shown);
                RasterWithoutLayers expected(change.client.right, change.client.bottom);
                drawn.Paint(expected, change.client);
                if (sized.Differences(expected).empty()) break;
                ASSERT_LT(shown, std::min(kOverlays, shownBefore + kBudget))
                    << change.name << ": paint " << paints << " shows more than a budget's worth more, or not the "
                    << "overlays from the first";
            }
            EXPECT_EQ(layered.PaintUnfinished(), shown < kOverlays) << change.name << ", paint " << paints;
            shownBefore = shown;
        } while (layered.PaintUnfinished() && paints < 100);
        EXPECT_EQ(shownBefore, kOverlays) << change.name;
        EXPECT_GE(paints, static_cast<int>(kOverlays / kBudget)) << change.name << ": a paint drew past its budget";
        EXPECT_LE(paints, static_cast<int>(kOverlays / kBudget) + 2) << change.name;
    }
}

}  // namespace
}  // namespace sorvanta
