// The graph's paint procedure on a recording surface: layout, grid, labels, clipping, colour
// fill, markers and the pixel mapping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "BVGraphCtrl.h"
#include "RecordingSurface.h"

namespace sorvanta {
namespace {

using testing::RecordingSurface;

constexpr PixelRect kClient{0, 0, 430, 340};
constexpr GraphColour kFrame = Rgb(0, 150, 0);

std::vector<std::string> TextsOf(const RecordingSurface& s, GraphFont font) {
    std::vector<std::string> texts;
    for (const auto& t : s.texts) {
        if (t.font == font) texts.push_back(t.text);
    }
    return texts;
}

TEST(GraphLayout, WithoutLabelsThePlotIsTheClientLessFixedMargins) {
    CBVGraphCtrl graph;
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    EXPECT_EQ(graph.PlotRect(), (PixelRect{30, 15, 415, 315}));
    EXPECT_EQ(surface.fills.front(), kClient);

    graph.yAxisTitle = "Counts";  // its height (12) moves the plot even without labels
    graph.Paint(surface, kClient);
    EXPECT_EQ(graph.PlotRect(), (PixelRect{42, 15, 415, 315}));
}

TEST(GraphLayout, LabelsMakeRoomForTheWidestYLabelAndTheLastXLabel) {
    CBVGraphCtrl graph;
    graph.showLabels = true;
    graph.yAxisTitle = "Counts";
    graph.SetRange(200, 1100, 0, 4000);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    // "4000" is 28 wide, "1100" 28 wide and 12 high, the title 12 high.
    EXPECT_EQ(graph.PlotRect(), (PixelRect{28 + 12 + 30, 15, 430 - 14 - 15, 340 - 12 - 25}));
}

TEST(GraphGrid, LinesAtNiceTicksBelowTheEndLabelsUpToIt) {
    CBVGraphCtrl graph;
    graph.showLabels = true;
    graph.SetRange(200, 1100, 0, 4000);
    RecordingSurface surface;
    graph.Paint(surface, kClient);

    std::vector<int> verticalX, horizontalY;
    for (const auto& line : surface.LinesOf(kPenDot, kFrame)) {
        if (line.from.x == line.to.x) verticalX.push_back(line.from.x);
        else horizontalY.push_back(line.from.y);
    }
    std::vector<int> expectedX, expectedY;
    for (double v : {200, 400, 600, 800, 1000}) expectedX.push_back(graph.ValueToPixel(v, 0).x);
    for (double v : {0, 1000, 2000, 3000}) expectedY.push_back(graph.ValueToPixel(0, v).y);
    EXPECT_EQ(verticalX, expectedX);
    EXPECT_EQ(horizontalY, expectedY);

    EXPECT_EQ(TextsOf(surface, GraphFont::Label),
              (std::vector<std::string>{"0", "1000", "2000", "3000", "4000", "200", "400", "600", "800", "1000"}));
    // The frame: four solid lines along the range's edges.
    EXPECT_EQ(surface.LinesOf(kPenSolid, kFrame).size(), 4u);
}

TEST(GraphGrid, LabelsArePlacedBesideAndUnderTheirTicks) {
    CBVGraphCtrl graph;
    graph.showLabels = true;
    graph.xAxisTitle = "Wavelength (nm)";
    graph.yAxisTitle = "Counts";
    graph.SetRange(350, 1000, 0, 10);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const PixelRect plot = graph.PlotRect();

    const auto first = std::find_if(surface.texts.begin(), surface.texts.end(),
                                    [](const auto& t) { return t.text == "400"; });
    ASSERT_NE(first, surface.texts.end()) << "x range 350 to 1000 starts its labels at 400";
    EXPECT_EQ(first->at.x, graph.ValueToPixel(400, 0).x + 21 / 2);
    EXPECT_EQ(first->at.y, plot.bottom + 5);

    const auto zero = std::find_if(surface.texts.begin(), surface.texts.end(), [](const auto& t) { return t.text == "0"; });
    EXPECT_EQ(zero->at.x, plot.left - 5);
    EXPECT_EQ(zero->at.y, plot.bottom - 6);

    const auto yTitle = std::find_if(surface.texts.begin(), surface.texts.end(),
                                     [](const auto& t) { return t.font == GraphFont::LabelTurned; });
    ASSERT_NE(yTitle, surface.texts.end());
    EXPECT_EQ(yTitle->text, "Counts");
    EXPECT_EQ(yTitle->at.y, (plot.top + plot.bottom) / 2 - 42 / 2);
    EXPECT_EQ(yTitle->at.x, plot.left / 2 - (12 + 14 + 10) / 2);  // widest y label "10": 14
    EXPECT_EQ(surface.texts.back().text, "Wavelength (nm)");
    EXPECT_EQ(surface.texts.back().at.x, (plot.left + plot.right) / 2 + 105 / 2);
}

// A range whose ends are ticks (Display Range 400 to 800) labels both ends: "400" stands under
// the plot's left edge.
TEST(GraphGrid, ARangeFromATickLabelsItsStart) {
    CBVGraphCtrl graph;
    graph.showLabels = true;
    graph.SetRange(400, 800, 0, 10);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const std::vector<std::string> labels = TextsOf(surface, GraphFont::Label);
    const auto first = std::find(labels.begin(), labels.end(), "400");
    ASSERT_NE(first, labels.end()) << ::testing::PrintToString(labels);
    EXPECT_EQ(std::vector<std::string>(first, labels.end()),
              (std::vector<std::string>{"400", "450", "500", "550", "600", "650", "700", "750", "800"}));
    const auto drawn = std::find_if(surface.texts.begin(), surface.texts.end(), [](const auto& t) { return t.text == "400"; });
    EXPECT_EQ(drawn->at.x, graph.PlotRect().left + 21 / 2);
}

// Any finite range draws: a curve from one corner of the plot through its centre to the other,
// the frame, and labels that are numbers; a range wide enough for ticks gets its grid. This holds
// also where the span exceeds the largest double and where a pixel is smaller than the smallest
// double. Ranges with an end that is not finite are refused and leave the graph as it was.
TEST(GraphRanges, AnyFiniteRangeDrawsItsCurveFrameLabelsAndGrid) {
    const double most = std::numeric_limits<double>::max();
    const double least = std::numeric_limits<double>::denorm_min();
    const double epsilon = std::numeric_limits<double>::epsilon();
    struct Case {
        double from, to;
        bool grid;
    };
    const Case cases[] = {
        {-1e308, 1e308, true}, {-most, most, true}, {0, most, true},         {-most, -1e307, true},
        {200, 1100, true},     {0, 1e-300, true},   {1, 1 + 64 * epsilon, true}, {0, 40 * least, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "range " << c.from << " to " << c.to);
        CBVGraphCtrl graph;
        graph.showLabels = true;
        graph.SetRange(c.from, c.to, c.from, c.to);
        ASSERT_EQ(graph.XFrom(), c.from);
        ASSERT_EQ(graph.YTo(), c.to);
        const double middle = c.from / 2 + c.to / 2;
        const double xs[] = {c.from, middle, c.to};
        graph.AddElement(Rgb(0, 0, 255), xs, xs, 3);
        RecordingSurface surface;
        graph.Paint(surface, kClient);
        const PixelRect plot = graph.PlotRect();
        ASSERT_LT(plot.left, plot.right);

        EXPECT_EQ(graph.ValueToPixel(c.from, c.from), (PixelPoint{plot.left, plot.bottom}));
        EXPECT_EQ(graph.ValueToPixel(c.to, c.to), (PixelPoint{plot.right, plot.top}));
        const PixelPoint centre = graph.ValueToPixel(middle, middle);
        EXPECT_NEAR(centre.x, (plot.left + plot.right) / 2, 1);
        EXPECT_NEAR(centre.y, (plot.top + plot.bottom) / 2, 1);
        const auto curve = surface.LinesOf(kPenSolid, Rgb(0, 0, 255));
        ASSERT_EQ(curve.size(), 2u) << "the curve's two segments";
        EXPECT_EQ(curve[0].to, centre);
        EXPECT_EQ(surface.LinesOf(kPenSolid, kFrame).size(), 4u) << "the frame";
        if (c.grid) {
            EXPECT_GE(surface.LinesOf(kPenDot, kFrame).size(), 2u) << "grid lines";
            EXPECT_GE(TextsOf(surface, GraphFont::Label).size(), 2u) << "tick labels";
        }
        for (const std::string& label : TextsOf(surface, GraphFont::Label)) {
            EXPECT_TRUE(std::isfinite(std::strtod(label.c_str(), nullptr))) << label;
            EXPECT_EQ(label.find("inf"), std::string::npos) << label;
            EXPECT_EQ(label.find("nan"), std::string::npos) << label;
        }
        double x = (plot.left + plot.right) / 2, y = plot.top;
        ASSERT_TRUE(graph.PixelToValue(x, y));
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << "a click maps to numbers";
    }

    CBVGraphCtrl graph;
    graph.SetRange(0, 1, 0, 1);
    graph.SetRange(0, HUGE_VAL, 0, 1);
    graph.SetRange(-HUGE_VAL, 1, 0, 1);
    graph.SetRange(0, 1, 0, std::nan(""));
    graph.SetXRange(-HUGE_VAL, HUGE_VAL);
    EXPECT_EQ(graph.XFrom(), 0);
    EXPECT_EQ(graph.XTo(), 1);
    EXPECT_EQ(graph.YTo(), 1);
}

TEST(GraphCurves, PointsBeyondAnEdgeRunAlongItWithoutALine) {
    CBVGraphCtrl graph;
    graph.SetRange(0, 10, 0, 1);
    const double xs[] = {5, 20, 30, 5}, ys[] = {0.5, 0.5, 0.8, 0.2};
    graph.AddElement(Rgb(0, 0, 255), xs, ys, 4);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const PixelRect plot = graph.PlotRect();

    const auto lines = surface.LinesOf(kPenSolid, Rgb(0, 0, 255));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].to.x, plot.right) << "the point beyond x to is drawn at the clip edge";
    EXPECT_EQ(lines[0].to.y, graph.ValueToPixel(0, 0.5).y);
    EXPECT_EQ(lines[1].from.x, plot.right);
    EXPECT_EQ(lines[1].from.y, graph.ValueToPixel(0, 0.8).y);
}

TEST(GraphCurves, WideCurvesAreClippedInsideByTheirWidthAndHiddenOnesSkipped) {
    CBVGraphCtrl graph;
    graph.showGrid = false;
    graph.SetRange(0, 10, 0, 1);
    const double xs[] = {-5, 15}, ys[] = {2, -1};
    graph.AddElement(Rgb(1, 2, 3), xs, ys, 2);
    graph.ElementAt(0)->width = 3;
    graph.AddElement(Rgb(4, 5, 6), xs, ys, 2);
    graph.ElementAt(1)->visible = 0;
    graph.AddElement(Rgb(7, 8, 9), xs, ys, 2);
    graph.ElementAt(2)->penStyle = kPenNull;
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const PixelRect plot = graph.PlotRect();

    ASSERT_EQ(surface.lines.size(), 1u + 4u);  // the curve and the frame
    const auto& line = surface.lines[0];
    EXPECT_EQ(line.width, 3);
    EXPECT_EQ(line.from, (PixelPoint{plot.left + 3, plot.top + 3}));
    EXPECT_EQ(line.to, (PixelPoint{plot.right - 3, plot.bottom - 3}));
}

TEST(GraphCurves, ColourFillDrawsOneColumnPerPixelDownToThePlotBottom) {
    CBVGraphCtrl graph;
    graph.showGrid = false;
    graph.SetRange(0, 385, 0, 300);  // one unit per pixel
    const double xs[] = {10, 20, 30}, ys[] = {100, 100, 200};
    graph.AddElement(0, xs, ys, 3);
    graph.SetPointColours(20, 30, [](double x) { return x < 25 ? Rgb(255, 0, 0) : Rgb(0, 255, 0); });
    graph.SetAllCurvesFill(1);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const PixelRect plot = graph.PlotRect();

    // Segment 10 -> 20 ends at a red point whose predecessor has no colour: red columns; segment
    // 20 -> 30 takes the colour of its start (red) as well.
    const auto red = surface.LinesOf(kPenSolid, Rgb(255, 0, 0));
    ASSERT_EQ(red.size(), 20u);
    EXPECT_EQ(red[0].from, (PixelPoint{plot.left + 10, plot.bottom - 100}));
    EXPECT_EQ(red[0].to.y, plot.bottom);
    EXPECT_EQ(red[15].from, (PixelPoint{plot.left + 25, plot.bottom - 150}));
    EXPECT_TRUE(surface.LinesOf(kPenSolid, Rgb(0, 255, 0)).empty());
}

TEST(GraphMarkers, CirclesOfTheRadiusFilledOrWithTheDefaultBrush) {
    CBVGraphCtrl graph;
    graph.SetRange(0, 10, 0, 10);
    graph.AddMarkerPoint(Rgb(255, 0, 0), 5, 5, 3.0);
    graph.AddMarkerPoint(Rgb(0, 255, 0), 20, 5, 3.0);  // beyond the right edge
    graph.AddMarkerPoint(Rgb(0, 0, 255), 30, 6, 3.0);  // beyond it again: no marker
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const PixelRect plot = graph.PlotRect();

    ASSERT_EQ(surface.ellipses.size(), 2u);
    const PixelPoint centre = graph.ValueToPixel(5, 5);
    EXPECT_EQ(surface.ellipses[0].bounds, (PixelRect{centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3}));
    EXPECT_EQ(surface.ellipses[0].brush, Rgb(255, 0, 0));
    EXPECT_EQ(surface.ellipses[1].bounds.right, plot.right - 3 + 3);

    const_cast<CGraphElement&>(*graph.MarkerSets().front()).filled = 0;
    RecordingSurface unfilled;
    graph.Paint(unfilled, kClient);
    EXPECT_EQ(unfilled.ellipses[0].brush, kNoColour);
    EXPECT_EQ(unfilled.ellipses[0].pen, Rgb(255, 0, 0));
}

// Samples on the edge of the range are in view: three equal ones at its top all show, while the
// points beyond it that follow along that edge add no marker.
TEST(GraphMarkers, MarkersWithinTheRangeShowAlsoOnItsEdge) {
    CBVGraphCtrl graph;
    graph.SetRange(0, 4, 0, 0.5);
    for (double x : {1.0, 2.0, 3.0}) graph.AddMarkerPoint(Rgb(0, 0, 255), x, 0.5, 3.0);
    graph.AddMarkerPoint(Rgb(0, 0, 255), 3.5, 0.7, 3.0);  // beyond the top after samples on it
    graph.AddMarkerPoint(Rgb(0, 0, 255), 3.8, 0.9, 3.0);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    ASSERT_EQ(surface.ellipses.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const PixelPoint centre = graph.ValueToPixel(i + 1.0, 0.5);
        EXPECT_EQ(surface.ellipses[i].bounds.left, centre.x - 3) << i;
        EXPECT_EQ(surface.ellipses[i].bounds.top, graph.PlotRect().top) << "held inside the plot by its radius";
    }
}

TEST(GraphPaint, MarkersWithoutAColourTakeTheSetsLineColour) {
    CBVGraphCtrl graph;
    graph.SetRange(0, 10, 0, 10);
    graph.AddMarkerPoint(kNoColour, 5, 5, 3.0);  // as the calibration plot adds its samples
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    ASSERT_EQ(surface.ellipses.size(), 1u);
    EXPECT_EQ(surface.ellipses[0].pen, graph.MarkerSets().front()->lineColour);
    EXPECT_EQ(surface.ellipses[0].brush, graph.MarkerSets().front()->lineColour);
    EXPECT_NE(surface.ellipses[0].pen, kNoColour);
}

TEST(GraphMapping, PixelToValueAnswersInsideThePlotBordersIncluded) {
    CBVGraphCtrl graph;
    graph.SetRange(0, 385, 0, 300);
    RecordingSurface surface;
    double x = 1, y = 1;
    EXPECT_FALSE(graph.PixelToValue(x, y)) << "nothing painted yet: the plot is empty";
    graph.Paint(surface, kClient);
    x = 30;
    y = 15;
    EXPECT_TRUE(graph.PixelToValue(x, y));
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 300);
    x = 415;
    y = 315;
    EXPECT_TRUE(graph.PixelToValue(x, y));
    EXPECT_DOUBLE_EQ(x, 385);
    EXPECT_DOUBLE_EQ(y, 0);
    x = 29;
    y = 100;
    EXPECT_FALSE(graph.PixelToValue(x, y));
    EXPECT_EQ(x, 29);
}

// Points that are not finite (a file row of 1e999 and -1e999 reads as infinities) are not drawn:
// the curve runs from the point before them to the point after them, and no marker stands for
// them, neither in a corner of the plot nor anywhere else.
TEST(GraphMapping, NonFinitePointsAreLeftOut) {
    const double inf = HUGE_VAL, nan = std::nan("");
    CBVGraphCtrl graph;
    graph.SetRange(0, 1, 0, 1);
    const double xs[] = {inf, 0.2, inf, nan, 0.8, 0.5}, ys[] = {0.5, 0.2, -inf, 0.5, 0.8, nan};
    graph.AddElement(Rgb(0, 0, 255), xs, ys, 6);
    graph.AddMarkerPoint(Rgb(255, 0, 0), inf, -inf, 3);
    graph.AddMarkerPoint(Rgb(255, 0, 0), 0.5, 0.5, 3);
    graph.AddMarkerPoint(Rgb(255, 0, 0), nan, 0.5, 3);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const auto curve = surface.LinesOf(kPenSolid, Rgb(0, 0, 255));
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].from, graph.ValueToPixel(0.2, 0.2));
    EXPECT_EQ(curve[0].to, graph.ValueToPixel(0.8, 0.8));
    ASSERT_EQ(surface.ellipses.size(), 1u);
    const PixelPoint centre = graph.ValueToPixel(0.5, 0.5);
    EXPECT_EQ(surface.ellipses[0].bounds, (PixelRect{centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3}));
}

// The labels of a range of +-1e308 are numbers of the range's scale: the middle tick shows 0.
TEST(GraphGrid, AZeroTickOfAHugeRangeIsLabelledZero) {
    CBVGraphCtrl graph;
    graph.showLabels = true;
    graph.SetRange(-1e308, 1e308, -1e308, 1e308);
    RecordingSurface surface;
    graph.Paint(surface, kClient);
    const std::vector<std::string> labels = TextsOf(surface, GraphFont::Label);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "0"), 2) << ::testing::PrintToString(labels);
    for (const std::string& label : labels) {
        EXPECT_TRUE(label == "0" || std::fabs(std::strtod(label.c_str(), nullptr)) >= 1e307) << label;
    }
}

TEST(GraphMapping, NonFiniteAndTinyWindowsStillPaint) {
    CBVGraphCtrl graph;
    graph.showLabels = true;
    graph.SetRange(0, 1, 0, 1);
    const double xs[] = {0.5, std::nan(""), HUGE_VAL, -HUGE_VAL}, ys[] = {HUGE_VAL, 0.5, std::nan(""), 0.1};
    graph.AddElement(1, xs, ys, 4);
    graph.AddMarkerPoint(1, std::nan(""), HUGE_VAL, 3);
    // Points that are not finite are left out and huge ones are clamped, so every coordinate that
    // reaches the surface is a modest whole number, in a small window and in one of no size.
    const auto modest = [](PixelPoint p) { return std::abs(p.x) <= 1000000 && std::abs(p.y) <= 1000000; };
    for (const PixelRect window : {PixelRect{0, 0, 10, 10}, PixelRect{0, 0, 0, 0}}) {
        RecordingSurface surface;
        graph.Paint(surface, window);
        for (const auto& line : surface.lines) {
            EXPECT_TRUE(modest(line.from) && modest(line.to)) << line.from.x << "," << line.from.y;
        }
        for (const auto& ellipse : surface.ellipses) {
            EXPECT_TRUE(modest({ellipse.bounds.left, ellipse.bounds.top})) << ellipse.bounds.left;
        }
    }
}

}  // namespace
}  // namespace sorvanta
