// Curves drawn by pixel columns: the picture is that of every segment drawn, pixel for pixel, on
// a raster that leaves out a line's last pixel as Windows does, also after the points changed;
// the lines drawn are bounded by the plot's width; and the index behind it finds what a plain
// walk over the points finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "CurveIndex.h"
#include "DenseCurves.h"
#include "EverySegmentGraph.h"
#include "RasterSurface.h"
#include "RecordingSurface.h"

namespace sorvanta {
namespace {

using testing::DenseCurveCase;
using testing::EverySegmentGraph;
using testing::RasterSurface;

constexpr PixelRect kClient{0, 0, 430, 340};

// The pixels where the graph's picture differs from that of every segment drawn, described.
std::string DifferencesFromEverySegment(CBVGraphCtrl& byColumns, EverySegmentGraph& everySegment) {
    RasterSurface drawn(kClient.right, kClient.bottom), expected(kClient.right, kClient.bottom);
    byColumns.Paint(drawn, kClient);
    everySegment.Paint(expected, kClient);
    const std::vector<PixelPoint> differences = drawn.Differences(expected);
    if (differences.empty()) return "";
    const PixelPoint first = differences.front();
    return std::to_string(differences.size()) + " pixels differ, the first at (" + std::to_string(first.x) + ", " +
           std::to_string(first.y) + ")";
}

TEST(CurvesByColumns, LookLikeEverySegmentDrawn) {
    for (const DenseCurveCase& c : testing::DenseCurveCases()) {
        CBVGraphCtrl byColumns;
        EverySegmentGraph everySegment;
        c.draw(byColumns);
        c.draw(everySegment);
        EXPECT_EQ(DifferencesFromEverySegment(byColumns, everySegment), "") << c.name;
    }
}

// What a graph worked out from a curve's points for its drawing is worked out again once they
// change: new coordinates, fewer or more points, a cursor line, new fill flags.
TEST(CurvesByColumns, FollowThePointsWhenTheyChange) {
    CBVGraphCtrl byColumns;
    EverySegmentGraph everySegment;
    for (CBVGraphCtrl* graph : {&byColumns, static_cast<CBVGraphCtrl*>(&everySegment)}) {
        testing::DenseCurveCases()[0].draw(*graph);
        graph->AppendEmptyElement();
    }
    ASSERT_EQ(DifferencesFromEverySegment(byColumns, everySegment), "");
    const std::vector<double> x = testing::Steps(0, 1), y = testing::NoisyWave(11);
    const struct {
        const char* name;
        void (*change)(CBVGraphCtrl& graph, const std::vector<double>& x, const std::vector<double>& y);
    } changes[] = {
        {"new y",
         [](CBVGraphCtrl& g, auto& x, auto& y) { g.SetElementData(0, testing::kDensePoints, x.data(), y.data()); }},
        {"fewer points",
         [](CBVGraphCtrl& g, auto& x, auto& y) { g.SetElementData(0, 2500, x.data() + 700, y.data()); }},
        {"more points", [](CBVGraphCtrl& g, auto& x, auto& y) { g.SetElementData(0, 3900, y.data(), x.data()); }},
        {"a cursor line", [](CBVGraphCtrl& g, auto&, auto&) { g.SetLineElement(1, 1, 1234.5); }},
        {"the band", [](CBVGraphCtrl& g, auto&, auto&) {
             g.SetPointColours(0, 3000, [](double x) { return static_cast<int>(x) * 77; });
             g.SetAllCurvesFill(1);
         }},
        {"points without a fill flag after the band",
         [](CBVGraphCtrl& g, auto& x, auto& y) { g.SetElementData(0, testing::kDensePoints, x.data(), y.data()); }},
        {"the band again", [](CBVGraphCtrl& g, auto&, auto&) { g.SetAllCurvesFill(1); }},
    };
    for (const auto& c : changes) {
        c.change(byColumns, x, y);
        c.change(everySegment, x, y);
        EXPECT_EQ(DifferencesFromEverySegment(byColumns, everySegment), "") << "after " << c.name;
    }
    const CGraphElement& curve = *byColumns.ElementAt(0);
    for (std::size_t i = 0; i < curve.PointCount(); ++i) {
        ASSERT_EQ(curve.Fill(i), 1) << "point " << i
                                    << " came after the band was set: it gets it with the band set again";
    }
}

// The curve of a large file on a plot of 385 columns: a handful of lines per column, however many
// points fall into it.
TEST(CurvesByColumns, DrawAFewLinesPerColumn) {
    constexpr int kPoints = 200000;
    std::vector<double> x(kPoints), y(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        x[i] = i;
        y[i] = (i * 7919 % 1000) / 10.0;
    }
    CBVGraphCtrl graph;
    graph.showGrid = false;
    graph.SetRange(0, kPoints, 0, 100);
    graph.AddElement(Rgb(255, 0, 0), x.data(), y.data(), kPoints);
    testing::RecordingSurface surface;
    graph.Paint(surface, kClient);
    const int columns = graph.PlotRect().Width() + 1;
    EXPECT_LE(surface.LinesOf(kPenSolid, Rgb(255, 0, 0)).size(), static_cast<std::size_t>(5 * columns));
}

// The index's answers against a walk over the points, for many ranges within the stretches of a
// curve with gaps and turns, whose y stays level for long stretches with a point off now and then.
TEST(CurveIndexTest, FindsWhatAWalkOverThePointsFinds) {
    std::mt19937 random(7);
    constexpr std::size_t kPoints = 20000;
    std::vector<double> xs(kPoints), ys(kPoints);
    double x = 0;
    for (std::size_t i = 0; i < kPoints; ++i) {
        x += (i / 3000) % 2 == 0 ? random() % 3 : -static_cast<double>(random() % 3);  // turns every 3000 points
        xs[i] = x;
        ys[i] = random() % 200 == 0 ? static_cast<double>(random() % 50) : static_cast<double>(i / 1000 * 7 % 50);
        if (random() % 500 == 0) ys[i] = std::numeric_limits<double>::quiet_NaN();
    }
    const CurveIndex index(xs.data(), ys.data(), kPoints);
    ASSERT_GT(index.Stretches().size(), 10u);
    std::size_t covered = 0;
    for (const CurveIndex::Stretch& s : index.Stretches()) {
        ASSERT_LT(s.begin, s.end);
        for (std::size_t i = s.begin; i < s.end; ++i) ASSERT_FALSE(std::isnan(ys[i])) << i;
        covered += s.end - s.begin;
    }
    const auto gaps = std::count_if(ys.begin(), ys.end(), [](double y) { return std::isnan(y); });
    EXPECT_EQ(covered, kPoints - static_cast<std::size_t>(gaps));

    for (int trial = 0; trial < 3000; ++trial) {
        const CurveIndex::Stretch& s = index.Stretches()[random() % index.Stretches().size()];
        const std::size_t begin = s.begin + random() % (s.end - s.begin);
        const std::size_t end = begin + 1 + random() % (s.end - begin);
        const CurveIndex::Extremes found = index.ExtremesOf(begin, end);
        const auto [lowest, highest] = std::minmax_element(ys.begin() + begin, ys.begin() + end);
        ASSERT_TRUE(found.lowest >= begin && found.lowest < end && found.highest >= begin && found.highest < end);
        ASSERT_EQ(ys[found.lowest], *lowest) << begin << ".." << end;
        ASSERT_EQ(ys[found.highest], *highest) << begin << ".." << end;

        const double low = ys[end - 1] - random() % 3, high = ys[end - 1] + random() % 3;
        auto inside = [&](double y) { return low <= y && y <= high; };
        std::size_t trailing = end;
        while (trailing > begin && inside(ys[trailing - 1])) --trailing;
        ASSERT_EQ(index.StartOfTrailingRun(begin, end, inside), trailing) << begin << ".." << end << " in " << low;
    }
}

}  // namespace
}  // namespace sorvanta
