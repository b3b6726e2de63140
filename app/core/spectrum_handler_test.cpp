// The mode handler base: visible colours, the file viewer, overlays and their colours, ranges
// and the one automatic scaling, the x unit, the visible band and the element lines.

#include <gtest/gtest.h>

#include <cmath>

#include "EmissionLineLibrary.h"
#include "FakeSpectrometerSource.h"
#include "RecordingGraph.h"
#include "SpectrumHandler.h"
#include "TextCodec.h"
#include "VisibleColour.h"

namespace sorvanta {
namespace {

using testing::LiveNode;
using testing::RecordingGraph;

int Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

SpectrumRecord FileRecord(std::vector<double> wavelengths, std::vector<double> values, std::string title = "file") {
    SpectrumRecord record;
    record.title = std::move(title);
    record.count = static_cast<int>(values.size());
    record.values = std::move(values);
    record.wavelengths = std::move(wavelengths);
    for (double nm : record.wavelengths) {
        record.frequencies.push_back(300000.0 / nm);
    }
    return record;
}

TEST(VisibleColour, WavelengthColoursAtTheBandsEdgesAndInside) {
    struct Case {
        double nm;
        int colour;
    };
    for (const Case& c : {
             Case{380.0, 0},                  // the band is open below
             Case{380.5, Rgb(78, 0, 78)},     // dim violet
             Case{430.0, Rgb(42, 0, 255)},
             Case{500.0, Rgb(0, 255, 127)},
             Case{645.0, Rgb(255, 0, 0)},     // pure red at full factor
             Case{700.5, Rgb(253, 0, 0)},
             Case{780.0, Rgb(76, 0, 0)},      // red at factor 0.3 (as a float)
             Case{781.0, 0},
             Case{1e6, 0},
             Case{NAN, 0},
         }) {
        EXPECT_EQ(WavelengthColour(c.nm), c.colour) << c.nm;
    }
    EXPECT_EQ(FrequencyColour(300000.0 / 645.0), Rgb(255, 0, 0));
    EXPECT_EQ(FrequencyColour(0.0), 0);
}

TEST(SpectrumHandler, APlainHandlerWithoutOverlaysDrawsNothingAndDoesNotScale) {
    RecordingGraph graph(3);
    graph.SetRange(10, 20, 30, 40);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    EXPECT_EQ(handler.ProcessSpectrum(0), nullptr);
    handler.DrawSpectrum();
    EXPECT_EQ(graph.curves.size(), 3u);
    EXPECT_TRUE(graph.Find(kSpectrumCurveId)->points.empty());
    EXPECT_EQ(graph.xFrom, 10);  // nothing to scale to yet
    EXPECT_FALSE(handler.ComputeRanges());
    EXPECT_EQ(handler.XMax(), 1.0);
}

TEST(SpectrumHandler, AFileViewerShowsItsFirstOverlayAndScalesToItOnce) {
    RecordingGraph graph(3);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    const SpectrumRecord file = FileRecord({500, 600, 700}, {5, -2, 9});
    handler.AddOverlay(&file);
    const SpectrumRecord* current = handler.ProcessSpectrum(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->xData(), current->wavelengths.data());
    EXPECT_EQ(current->yData(), current->values.data());

    handler.DrawSpectrum();
    EXPECT_EQ(graph.Xs(kSpectrumCurveId), (std::vector<double>{500, 600, 700}));
    EXPECT_EQ(graph.Ys(kSpectrumCurveId), (std::vector<double>{5, -2, 9}));
    // Without a node the y range reaches the data's maximum, from 0.
    EXPECT_EQ((std::vector<double>{graph.xFrom, graph.xTo, graph.yFrom, graph.yTo}),
              (std::vector<double>{500, 700, 0, 9}));
    graph.SetRange(550, 650, 0, 4);  // the user zooms; later draws keep it
    handler.DrawSpectrum();
    EXPECT_EQ(graph.xFrom, 550);
    EXPECT_EQ(graph.yTo, 4);
}

TEST(SpectrumHandler, OverlayColoursGoRoundAndEachOverlayIsAddedOnce) {
    RecordingGraph graph(3);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    const SpectrumRecord file = FileRecord({500, 600}, {1, 2});
    for (int i = 0; i < 4; ++i) {
        handler.AddOverlay(&file);
    }
    handler.DrawSpectrum();
    handler.DrawSpectrum();
    ASSERT_EQ(graph.curves.size(), 7u);
    const int expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x0000FF};
    for (int i = 0; i < 4; ++i) {
        const auto& overlay = *handler.Overlays()[i];
        EXPECT_EQ(overlay.onGraphMarker, kOnGraphMarker);
        EXPECT_EQ(overlay.curveId, 3 + i);
        EXPECT_EQ(graph.Find(overlay.curveId)->colour, expected[i]);
    }
}

TEST(SpectrumHandler, RangesSkipEmptyRecordsAndWidenOverEveryOverlay) {
    CSpectrumHandler handler;
    const SpectrumRecord empty = FileRecord({}, {});
    const SpectrumRecord first = FileRecord({700, 600, 500}, {3, 1, 2});  // descending x
    const SpectrumRecord second = FileRecord({400, 650}, {-4, 2});
    handler.AddOverlay(&empty);
    EXPECT_FALSE(handler.ComputeRanges());
    handler.AddOverlay(&first);
    EXPECT_EQ((std::vector<double>{handler.XMin(), handler.XMax(), handler.YMin(), handler.YMax()}),
              (std::vector<double>{500, 700, 1, 3}));
    handler.AddOverlay(&second);
    EXPECT_EQ((std::vector<double>{handler.XMin(), handler.XMax(), handler.YMin(), handler.YMax()}),
              (std::vector<double>{400, 700, -4, 3}));
}

TEST(SpectrumHandler, StoreCopiesCountValuesAndWavelengthsIntoItsThreeSlots) {
    SpectrumRecord source = FileRecord({500, 600}, {1, 2}, "kept out");
    CSpectrumHandler handler(&source, nullptr);
    ASSERT_NE(handler.Reference(), nullptr);
    EXPECT_EQ(handler.Dark(), nullptr);
    EXPECT_EQ(handler.Reference()->values, source.values);
    EXPECT_EQ(handler.Reference()->wavelengths, source.wavelengths);
    EXPECT_TRUE(handler.Reference()->title.empty());
    EXPECT_TRUE(handler.Reference()->frequencies.empty());
    source.values[0] = 99;  // the handler holds its own copy
    EXPECT_EQ(handler.Reference()->values[0], 1);

    handler.Store(kDarkSlot, &source);
    EXPECT_EQ(handler.Dark()->values[0], 99);
    handler.Store(kDarkSlot, nullptr);  // nothing stored, nothing lost
    EXPECT_NE(handler.Dark(), nullptr);
    handler.Store(3, &source);
    handler.Store(kResultSlot, &source);
    EXPECT_EQ(handler.Result()->count, 2);
    handler.MakeResult(4);
    EXPECT_EQ(handler.Result()->frequencies.size(), 4u);
}

TEST(SpectrumHandler, SwitchingTheXUnitTwiceReturnsToTheSameRangeAndMovesTheOverlays) {
    RecordingGraph graph(3);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    const SpectrumRecord file = FileRecord({400, 500, 800}, {1, 2, 3});
    handler.AddOverlay(&file);
    handler.DrawSpectrum();
    ASSERT_EQ(graph.xFrom, 400);
    const int overlayCurve = handler.Overlays()[0]->curveId;

    handler.SetXAxisMode(kFrequencyAxis);
    handler.DrawSpectrum();
    EXPECT_DOUBLE_EQ(graph.xFrom, 375.0);
    EXPECT_DOUBLE_EQ(graph.xTo, 750.0);
    EXPECT_DOUBLE_EQ(graph.Xs(overlayCurve)[0], 750.0);
    handler.SetXAxisMode(kFrequencyAxis);  // no change: nothing converts
    handler.DrawSpectrum();
    EXPECT_DOUBLE_EQ(graph.xFrom, 375.0);

    handler.SetXAxisMode(kWavelengthAxis);
    handler.DrawSpectrum();
    EXPECT_NEAR(graph.xFrom, 400.0, 1e-9);
    EXPECT_NEAR(graph.xTo, 800.0, 1e-9);
    EXPECT_DOUBLE_EQ(graph.Xs(overlayCurve)[0], 400.0);
}

TEST(SpectrumHandler, TheVisibleBandColoursTheSpectrumCurveInEitherUnit) {
    RecordingGraph graph(3);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    handler.SetVisibleBand(1);  // before there is a curve: its points get the band when they come
    const SpectrumRecord file = FileRecord({300, 500, 645}, {1, 2, 3});
    handler.AddOverlay(&file);
    handler.DrawSpectrum();
    const auto& points = graph.Find(kSpectrumCurveId)->points;
    EXPECT_EQ(points[0].colour, -1);  // outside the band
    EXPECT_EQ(points[1].colour, Rgb(0, 255, 127));
    EXPECT_EQ(points[2].colour, Rgb(255, 0, 0));
    EXPECT_EQ(points[1].fill, 1);

    handler.SetVisibleBand(0);
    EXPECT_EQ(graph.Find(kSpectrumCurveId)->points[1].fill, 0);

    handler.SetVisibleBand(1);
    handler.SetXAxisMode(kFrequencyAxis);
    handler.DrawSpectrum();  // the curve now runs in terahertz, and the band with it
    EXPECT_DOUBLE_EQ(graph.Find(kSpectrumCurveId)->points[1].x, 600.0);
    EXPECT_EQ(graph.Find(kSpectrumCurveId)->points[1].colour, Rgb(0, 255, 127));
    EXPECT_EQ(graph.Find(kSpectrumCurveId)->points[2].fill, 1);
}

TEST(SpectrumHandler, RemovingAnOverlayByTitleRemovesEveryMatchAndItsCurve) {
    RecordingGraph graph(3);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    const SpectrumRecord a = FileRecord({500, 600}, {1, 2}, "a");
    const SpectrumRecord b = FileRecord({500, 600}, {1, 2}, "b");
    handler.AddOverlay(&a);
    handler.AddOverlay(&b);
    handler.AddOverlay(&a);
    handler.DrawSpectrum();
    handler.AddOverlay(&a);  // not drawn yet: it has no curve of its own
    handler.RemoveOverlay("A");
    EXPECT_EQ(handler.Overlays().size(), 4u);  // titles compare exactly
    handler.RemoveOverlay("a");
    ASSERT_EQ(handler.Overlays().size(), 1u);
    EXPECT_EQ(handler.Overlays()[0]->title, "b");
    EXPECT_EQ(graph.curves.size(), 4u);  // the three curves of the window and b's
    EXPECT_NE(graph.Find(kSpectrumCurveId), nullptr);
}

// A file's points never change: its curve is handed to the graph once, not at every spectrum (a
// file of millions of points would be copied at each), and again only when the x unit changes or
// another overlay becomes the current curve. Overlays drawn meanwhile still get the band's fill,
// and the ranges follow the overlays that remain.
TEST(SpectrumHandler, AFileViewerHandsItsCurveToTheGraphOnlyWhenItChanges) {
    RecordingGraph graph(3);
    CSpectrumHandler handler;
    handler.AttachGraph(&graph);
    handler.SetVisibleBand(1);
    const SpectrumRecord first = FileRecord({500, 600}, {1, 2}, "first");
    const SpectrumRecord second = FileRecord({400, 450, 650}, {-4, 7, 2}, "second");
    handler.AddOverlay(&first);
    for (int spectrum = 0; spectrum < 3; ++spectrum) handler.DrawSpectrum();
    EXPECT_EQ(graph.dataSettings[kSpectrumCurveId], 1);
    handler.AddOverlay(&second);
    handler.DrawSpectrum();
    handler.DrawSpectrum();
    EXPECT_EQ(graph.dataSettings[kSpectrumCurveId], 1) << "the first file is still the current curve";
    for (const auto& point : graph.Find(handler.Overlays()[1]->curveId)->points) {
        EXPECT_EQ(point.fill, 1) << "an overlay drawn since has the band's fill";
    }

    handler.SetXAxisMode(kFrequencyAxis);
    handler.DrawSpectrum();
    EXPECT_EQ(graph.dataSettings[kSpectrumCurveId], 2);
    EXPECT_DOUBLE_EQ(graph.Xs(kSpectrumCurveId)[0], 600.0);
    handler.RemoveOverlay("first");
    handler.DrawSpectrum();
    EXPECT_EQ(graph.dataSettings[kSpectrumCurveId], 3);
    EXPECT_EQ(graph.Ys(kSpectrumCurveId), (std::vector<double>{-4, 7, 2}));
    ASSERT_TRUE(handler.ComputeRanges());
    EXPECT_EQ((std::vector<double>{handler.YMin(), handler.YMax()}), (std::vector<double>{-4, 7}));
}

struct ElementLinesTest : ::testing::Test {
    RecordingGraph graph{3};
    CEmissionLineLibrary library;
    CSpectrumHandler handler;

    ElementLinesTest() {
        library.ParseLibraryText(Utf8ToUtf16("Element Name: Mercury\nAbbreviation: Hg\n5460.7\t1000\n4358.3\t500\n"
                                             "Element Name: Dim\nAbbreviation: Dm\n5000\t-3\n"));
        handler.SetElementLibrary(&library);
        handler.AttachGraph(&graph);
        graph.SetRange(400, 800, 0, 100);
    }
    static _tagReferenceElement Element(const char* name, const char* abbreviation) {
        _tagReferenceElement element;
        element.firstText = name;
        element.secondText = abbreviation;
        return element;
    }
};

TEST_F(ElementLinesTest, AnElementIsDrawnAsSpikesAcrossTheLatestSpectrum) {
    LiveNode live({1, 2, 3, 4, 5}, 400.0, 100.0);  // 400 to 800 nm
    handler.SetNode(&live.node);
    handler.SetReferenceElements({Element("mercury", "HG")});  // found ignoring case
    handler.DrawSpectrum();
    ASSERT_EQ(handler.Overlays().size(), 1u);
    const SpectrumRecord& spikes = *handler.Overlays()[0];
    EXPECT_EQ(spikes.title, "mercuryHG");
    ASSERT_EQ(spikes.count, 12);
    // H = 0.8 x 100, base = 0.02 x H; a line of the largest intensity rises by H.
    const std::vector<double> x = {400, 545.57, 545.82, 546.07, 546.32, 546.57,
                                   435.33, 435.58, 435.83, 436.08, 436.33, 800};
    const std::vector<double> y = {1.6, 1.6, 9.6, 81.6, 9.6, 1.6, 1.6, 5.6, 41.6, 5.6, 1.6, 1.6};
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(spikes.wavelengths[i], x[i], 1e-9) << i;
        EXPECT_NEAR(spikes.values[i], y[i], 1e-9) << i;
        EXPECT_NEAR(spikes.frequencies[i], 300000.0 / x[i], 1e-9) << i;
    }
    EXPECT_EQ(handler.ReferenceElements()[0].drawn, 1);
    EXPECT_EQ(graph.Find(spikes.curveId)->colour, 0x0000FF);
    handler.DrawSpectrum();
    EXPECT_EQ(handler.Overlays().size(), 1u);  // drawn once

    // Kept in the new list: still shown. Left out: its spikes go.
    handler.SetReferenceElements({Element("mercury", "HG"), Element("Dim", "Dm")});
    EXPECT_EQ(handler.ReferenceElements()[0].drawn, 1);
    handler.DrawSpectrum();
    ASSERT_EQ(handler.Overlays().size(), 2u);
    // An element whose intensities are all 0 or below stays on its base.
    const std::vector<double>& dim = handler.Overlays()[1]->values;
    EXPECT_EQ(dim.size(), 7u);
    for (double v : dim) {
        EXPECT_EQ(v, dim[0]);
    }
    const int dimCurve = handler.Overlays()[1]->curveId;
    handler.SetReferenceElements({Element("mercury", "HG")});
    ASSERT_EQ(handler.Overlays().size(), 1u);
    EXPECT_EQ(graph.Find(dimCurve), nullptr);
}

TEST_F(ElementLinesTest, WithoutASpectrumOrAnEntryNothingIsDrawnUntilThereIsOne) {
    handler.SetReferenceElements({Element("Mercury", "Hg"), Element("Neon", "Ne")});
    handler.DrawSpectrum();  // no node: no ends for the curve
    EXPECT_TRUE(handler.Overlays().empty());
    EXPECT_EQ(handler.ReferenceElements()[0].drawn, 0);

    LiveNode live({1, 2}, 500.0, 10.0);
    handler.SetNode(&live.node);
    handler.DrawSpectrum();
    ASSERT_EQ(handler.Overlays().size(), 1u);  // Neon is not in the library
    EXPECT_EQ(handler.ReferenceElements()[1].drawn, 0);
    EXPECT_EQ(handler.Overlays()[0]->wavelengths.back(), 510.0);
}

}  // namespace
}  // namespace sorvanta
