// The graph's data operations and its tick spacing.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "BVGraphCtrl.h"
#include "CurveIndex.h"
#include "GraphTicks.h"
#include "SpectrumHandler.h"

namespace sorvanta {
namespace {

// A refused call must leave all four bounds as they were, so the first call sets values that no
// later refused call carries. The call with y from 5 to 5 has a valid x range of 0 to 1, and still
// x has to stay at 10 to 20: a range is taken as a whole or not at all.
TEST(GraphRanges, SettersRefuseEmptyOrReversedRanges) {
    CBVGraphCtrl graph;
    graph.SetRange(10, 20, 30, 40);
    graph.SetRange(0, 0, 0, 1);
    graph.SetRange(1, 0, 0, 1);
    graph.SetRange(0, 1, 5, 5);
    graph.SetXRange(5, 5);
    graph.SetXRange(6, 5);
    EXPECT_EQ(graph.XFrom(), 10);
    EXPECT_EQ(graph.XTo(), 20);
    EXPECT_EQ(graph.YFrom(), 30);
    EXPECT_EQ(graph.YTo(), 40);
    // A valid x range replaces the x bounds alone; the upper y bound is still the 40 of the first
    // call.
    graph.SetXRange(-1, 1);
    EXPECT_EQ(graph.XFrom(), -1);
    EXPECT_EQ(graph.YTo(), 40);
}

TEST(GraphElements, AddElementGivesIdsAndKeepsEmptyElements) {
    CBVGraphCtrl graph;
    // Without points the answer is -1, yet the element is stored under id 0 and the id is used up:
    // the next element gets 1. A line colour of -1 is stored as 0.
    EXPECT_EQ(graph.AddElement(-1, nullptr, nullptr, 0), -1);
    ASSERT_EQ(graph.Curves().size(), 1u);
    EXPECT_EQ(graph.Curves().front()->id, 0);
    EXPECT_EQ(graph.Curves().front()->lineColour, 0);

    const double xs[] = {1, 3}, ys[] = {2, 4};
    EXPECT_EQ(graph.AddElement(Rgb(255, 0, 0), xs, ys, 2), 1);
    const CGraphElement* element = graph.FindElement(1);
    ASSERT_NE(element, nullptr);
    // Red lies in the lowest byte of a colour, so Rgb(255, 0, 0) is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(element->lineColour, 0x0000FF);
    // The box starts at the origin, so it still holds it.
    EXPECT_EQ(element->lower.x, 0);
    EXPECT_EQ(element->lower.y, 0);
    EXPECT_EQ(element->upper.x, 3);
    EXPECT_EQ(element->upper.y, 4);

    // A null y array answers -1 but still uses up id 2, which is why the next call answers 3.
    EXPECT_EQ(graph.AddElement(-1, xs, nullptr, 2), -1);
    EXPECT_EQ(graph.AddElement(-1, xs, ys, -3), 3) << "a negative count adds no point but answers the id";
    EXPECT_TRUE(graph.FindElement(3)->PointCount() == 0);
}

TEST(GraphElements, SetElementDataResizesFromTheEndAndKeepsColours) {
    CBVGraphCtrl graph;
    const double xs[] = {1, 2, 3}, ys[] = {4, 5, 6};
    const int id = graph.AddElement(-1, xs, ys, 3);
    // The range 0 to 10 holds x = 1, 2 and 3, so each of the three points has a colour of its own
    // to keep or lose in the calls below.
    graph.SetPointColours(0, 10, [](double) { return 77; });

    const double nx[] = {9, 8}, ny[] = {7, 6};
    // Going from three points to two drops the last one. The two that stay take the new
    // coordinates but keep their place's colour, so the point now at x = 8 still has 77.
    graph.SetElementData(id, 2, nx, ny);
    const CGraphElement* element = graph.FindElement(id);
    ASSERT_EQ(element->PointCount(), 2u);
    EXPECT_EQ(element->PointAt(1).x, 8);
    EXPECT_EQ(element->PointAt(1).y, 6);
    EXPECT_EQ(element->PointAt(1).colour, 77);
    // The new x of 9 lies outside the box, whose upper x stays 3: after new data the box may no
    // longer enclose the points.
    EXPECT_EQ(element->upper.x, 3) << "the box is not changed";

    const double gx[] = {1, 2, 3, 4}, gy[] = {1, 2, 3, 4};
    graph.SetElementData(id, 4, gx, gy);
    // Growing from two points to four appends new ones at the end, and these start without a
    // colour, even though an earlier fourth call for colours covered x = 4's range.
    EXPECT_EQ(element->PointAt(3).colour, kNoColour);
    EXPECT_EQ(element->PointAt(3).x, 4);

    // Null arrays are refused only when the count asks for points. With a count of 0 they are not
    // needed, and the call empties the curve.
    graph.SetElementData(id, 3, nullptr, nullptr);
    EXPECT_EQ(element->PointCount(), 4u) << "null arrays with points change nothing";
    graph.SetElementData(id, 0, nullptr, nullptr);
    EXPECT_TRUE(element->PointCount() == 0);
    // The curve is filled again first, so that the negative count below has something to remove:
    // it works as a count of 0.
    graph.SetElementData(id, 3, gx, gy);
    graph.SetElementData(id, -2, gx, gy);
    EXPECT_TRUE(element->PointCount() == 0);
    graph.SetElementData(99, 2, gx, gy);  // no such id: nothing
}

// x and y that their owner keeps unchanged are shown as they are and held, not copied, while the
// colours and fill flags stay the curve's own: new points have neither.
TEST(GraphElements, SharedPointsAreHeldNotCopied) {
    CBVGraphCtrl graph;
    auto x = std::make_shared<const std::vector<double>>(std::vector<double>{1, 2, 3});
    auto y = std::make_shared<const std::vector<double>>(std::vector<double>{4, 5, 6});
    // The braces build a pointer that aliases: it points at the first number but shares ownership
    // of the whole vector. That is why the use count of x tells whether the curve holds it.
    const int id = graph.AddSharedElement(Rgb(1, 2, 3), {x, x->data()}, {y, y->data()}, 3);
    EXPECT_EQ(x.use_count(), 2) << "held by the curve";
    const CGraphElement& curve = *graph.FindElement(id);
    EXPECT_EQ(curve.upper.x, 3);
    EXPECT_EQ(curve.upper.y, 6);
    // This colours the points at x = 2 and x = 3 with 20 and 30, and the fill flag goes to all
    // three. The cut to two points below then drops the third point's 30 and its flag.
    graph.SetPointColours(2, 3, [](double x) { return static_cast<int>(x) * 10; });
    graph.SetAllCurvesFill(1);

    const double nx[] = {7, 8}, ny[] = {9, 10};
    graph.SetElementData(id, 2, nx, ny);
    EXPECT_EQ(x.use_count(), 1) << "a copy of other points replaces them";
    graph.SetSharedElementData(id, 3, {x, x->data()}, {y, y->data()});
    // From here on the curve alone keeps the vectors alive, so the reads below work only if it
    // really owns them.
    x.reset();
    y.reset();
    ASSERT_EQ(curve.PointCount(), 3u);
    // Point 0 lies outside the coloured range but has its fill flag; point 1 kept 20 and its flag
    // through both changes of data; point 2 was dropped and added again, so it comes back with
    // neither.
    const CElementPoint expected[] = {{1, 4, kNoColour, 1}, {2, 5, 20, 1}, {3, 6, kNoColour, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const CElementPoint point = curve.PointAt(i);
        EXPECT_EQ(point.x, expected[i].x) << i;
        EXPECT_EQ(point.y, expected[i].y) << i;
        EXPECT_EQ(point.colour, expected[i].colour) << i;
        EXPECT_EQ(point.fill, expected[i].fill) << i;
    }
}

// An index of shared points made ahead (on the thread that read them) is what the curve is drawn
// by, from the first paint; one of other points is left, and the curve makes its own.
TEST(GraphElements, AnIndexMadeAheadServesOnlyItsOwnPoints) {
    CBVGraphCtrl graph;
    auto x = std::make_shared<const std::vector<double>>(std::vector<double>{1, 2, 3});
    auto y = std::make_shared<const std::vector<double>>(std::vector<double>{4, 5, 6});
    auto ahead = std::make_shared<const CurveIndex>(x->data(), y->data(), 3);
    const int id = graph.AddSharedElement(Rgb(1, 2, 3), {x, x->data()}, {y, y->data()}, 3, ahead);
    // Addresses are compared, not contents: an equal index that the curve had built itself would
    // fail here.
    EXPECT_EQ(&graph.FindElement(id)->Index(), ahead.get());

    struct Case {
        const char* what;
        std::shared_ptr<const double> x, y;
        std::size_t count;
    };
    // Each case departs in one respect from what the index was made of: the x array, the y array
    // or the count. A match in the other two must not be enough.
    const Case others[] = {
        {"other x", {y, y->data()}, {y, y->data()}, 3},
        {"other y", {x, x->data()}, {x, x->data()}, 3},
        {"fewer points", {x, x->data()}, {y, y->data()}, 2},
    };
    for (const Case& c : others) {
        graph.SetSharedElementData(id, static_cast<int>(c.count), c.x, c.y, ahead);
        const CurveIndex& index = graph.FindElement(id)->Index();
        EXPECT_NE(&index, ahead.get()) << c.what;
        EXPECT_TRUE(index.Indexes(c.x.get(), c.y.get(), c.count)) << c.what;
    }
}

// A curve given its points with an index made ahead takes its bounding box from the index: the
// box that widening it point by point makes, whatever the points hold.
TEST(GraphElements, ABoxFromAnIndexMadeAheadIsThatOfItsPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
    struct Case {
        const char* what;
        std::vector<double> x, y;
    };
    const Case cases[] = {
        {"finite, all positive", {3, 1, 2}, {5, 4, 6}},
        {"below the origin", {-3, 1, 2}, {5, -4, 6}},
        {"not-a-number among them", {nan, 7, -2}, {1, nan, 3}},
        {"no y that is a number", {1, 2}, {nan, nan}},
        {"infinities", {-inf, 1}, {2, inf}},
        {"negative zeros", {-0.0, 0.0}, {-0.0, -0.0}},
    };
    for (const Case& c : cases) {
        CBVGraphCtrl graph;
        const int count = static_cast<int>(c.x.size());
        const int copied = graph.AddElement(Rgb(0, 0, 0), c.x.data(), c.y.data(), count);
        auto x = std::make_shared<const std::vector<double>>(c.x);
        auto y = std::make_shared<const std::vector<double>>(c.y);
        const int shared = graph.AddSharedElement(Rgb(0, 0, 0), {x, x->data()}, {y, y->data()}, count,
                                                  std::make_shared<const CurveIndex>(x->data(), y->data(), c.x.size()));
        const CGraphElement& byPoints = *graph.FindElement(copied);
        const CGraphElement& byIndex = *graph.FindElement(shared);
        const double expected[] = {byPoints.lower.x, byPoints.lower.y, byPoints.upper.x, byPoints.upper.y};
        const double boxed[] = {byIndex.lower.x, byIndex.lower.y, byIndex.upper.x, byIndex.upper.y};
        // The bytes are compared because == would not do: it takes -0.0 and 0.0 as equal, and a
        // not-a-number as unequal even to itself.
        EXPECT_EQ(std::memcmp(expected, boxed, sizeof expected), 0)
            << c.what << ": " << boxed[0] << " " << boxed[1] << " " << boxed[2] << " " << boxed[3] << " instead of "
            << expected[0] << " " << expected[1] << " " << expected[2] << " " << expected[3];
    }
}

TEST(GraphElements, RemoveElementComparesTheSixteenBitId) {
    CBVGraphCtrl graph;
    // This makes 4466 elements, ids 0 to 4465, so that the id 70000 shrinks to, 4464, exists and
    // has a neighbour that must survive.
    for (int i = 0; i <= 4465; ++i) graph.AppendEmptyElement();
    graph.RemoveElement(static_cast<short>(70000));  // 70000 = 65536 + 4464
    EXPECT_EQ(graph.FindElement(4464), nullptr);
    EXPECT_NE(graph.FindElement(4465), nullptr);
    EXPECT_EQ(graph.Curves().size(), 4465u);
    // No element has the id -1, so the count stays at 4465.
    graph.RemoveElement(-1);
    EXPECT_EQ(graph.Curves().size(), 4465u);
}

TEST(GraphElements, LineElementSpansTheVisibleRange) {
    CBVGraphCtrl graph;
    graph.SetRange(400, 800, 0, 1000);
    for (int i = 0; i < 3; ++i) graph.AppendEmptyElement();
    // The first argument is a position in the list, not an id. The second picks the direction: 1
    // gives a vertical line at x = 500 over the y range 0 to 1000, 0 a horizontal one at y = 250
    // over the x range 400 to 800.
    graph.SetLineElement(1, 1, 500);
    graph.SetLineElement(2, 0, 250);
    graph.SetLineElement(3, 0, 250);  // no such position: nothing
    const CGraphElement* vertical = graph.ElementAt(1);
    ASSERT_EQ(vertical->PointCount(), 2u);
    EXPECT_EQ(vertical->lineColour, Rgb(100, 100, 100));
    EXPECT_EQ(vertical->PointAt(0).x, 500);
    EXPECT_EQ(vertical->PointAt(0).y, 0);
    EXPECT_EQ(vertical->PointAt(1).y, 1000);
    const CGraphElement* horizontal = graph.ElementAt(2);
    EXPECT_EQ(horizontal->PointAt(0).x, 400);
    EXPECT_EQ(horizontal->PointAt(1).x, 800);
    EXPECT_EQ(horizontal->PointAt(1).y, 250);
}

TEST(GraphElements, PointColoursOnlyWithinTheRangeOfTheFirstCurve) {
    CBVGraphCtrl graph;
    const double xs[] = {379, 380, 500, 780, 781}, ys[] = {0, 0, 0, 0, 0};
    graph.AddElement(-1, xs, ys, 5);
    graph.SetPointColours(780, 380, [](double) { return 1; });
    // Both ends belong to the range: 380 and 780 get a colour, 379 and 781 do not. The function is
    // given the point's x, so the colour shows which point it was called for.
    graph.SetPointColours(380, 780, [](double x) { return static_cast<int>(x); });
    const CGraphElement& curve = *graph.ElementAt(0);
    EXPECT_EQ(curve.Colour(0), kNoColour);
    EXPECT_EQ(curve.Colour(1), 380);
    EXPECT_EQ(curve.Colour(3), 780);
    EXPECT_EQ(curve.Colour(4), kNoColour);
    // The fill flag does not depend on the coloured range: point 0, at x = 379, gets it as well.
    graph.SetAllCurvesFill(1);
    EXPECT_EQ(curve.Fill(0), 1);
}

TEST(GraphMarkers, RemovingAPointRecomputesTheBoxFromThePointsAlone) {
    CBVGraphCtrl graph;
    graph.RemoveMarkerPoint(1, 2);  // no marker set: nothing
    graph.AddMarkerPoint(0x123456, 1, 2, 3.9);
    // The second marker joins the set that the first one made. The set keeps the first marker's
    // brush colour and its size, cut from 3.9 to 3, while each point keeps its own colour.
    graph.AddMarkerPoint(0x654321, 3, 4, 3.0);
    ASSERT_EQ(graph.MarkerSets().size(), 1u);
    const CGraphElement& set = *graph.MarkerSets().front();
    EXPECT_EQ(set.width, 3);
    EXPECT_EQ(set.brushColour, 0x123456);
    EXPECT_EQ(set.PointAt(1).colour, 0x654321);
    EXPECT_EQ(set.lower.x, 0);

    // Until now the box also held the origin it started from. Removing (1, 2) works it out anew
    // from what is left, so both corners fall on (3, 4); with the last point gone it returns to 0.
    graph.RemoveMarkerPoint(1, 2);
    ASSERT_EQ(set.PointCount(), 1u);
    EXPECT_EQ(set.lower.x, 3);
    EXPECT_EQ(set.lower.y, 4);
    EXPECT_EQ(set.upper.x, 3);
    EXPECT_EQ(set.upper.y, 4);

    graph.RemoveMarkerPoint(3, 4);
    EXPECT_TRUE(set.PointCount() == 0);
    EXPECT_EQ(set.upper.x, 0);

    graph.AddMarkerPoint(1, 5, 6, 3.0);
    // Unlike removing the last point, clearing leaves the box and the set itself in place, so the
    // reference to the set stays usable.
    graph.ClearMarkerPoints();
    EXPECT_TRUE(set.PointCount() == 0);
    EXPECT_EQ(set.upper.x, 5) << "clearing keeps the box";
    EXPECT_EQ(graph.MarkerSets().size(), 1u);
}

// The mode handlers draw through the core's interface: a file viewer's curve and band, its
// overlay, its scaling and the titles of a form.
// A file's record taken with the index made as it was read: the file viewer's spectrum curve and
// the file's overlay are drawn by it, in wavelengths; in frequencies the curves make their own.
TEST(GraphAsTarget, AFileIsDrawnByTheIndexMadeAsItWasRead) {
    CBVGraphCtrl graph;
    for (int i = 0; i < 3; ++i) graph.AppendEmptyElement();
    SpectrumRecord file;
    file.count = 3;
    file.wavelengths = {400, 500, 600};
    file.frequencies = {750, 600, 500};
    file.values = {1, 9, 4};
    // The index is built on wavelengths against values, so it has to be made before the record is
    // moved into the viewer, and it can serve no curve whose x are the frequencies.
    auto ahead = std::make_shared<const CurveIndex>(file.wavelengths.data(), file.values.data(), 3);
    CSpectrumHandler viewer;
    viewer.TakeOverlay(std::move(file), ahead);
    viewer.AttachGraph(&graph);
    viewer.DrawSpectrum();
    // The three elements made above come first, so the file's overlay is the fourth, at position
    // 3. Both it and the spectrum curve at position 0 must answer the very same index.
    ASSERT_EQ(graph.Curves().size(), 4u);
    EXPECT_EQ(&graph.ElementAt(0)->Index(), ahead.get());
    EXPECT_EQ(&graph.ElementAt(3)->Index(), ahead.get());

    viewer.SetXAxisMode(kFrequencyAxis);
    viewer.DrawSpectrum();
    EXPECT_NE(&graph.ElementAt(0)->Index(), ahead.get());
    EXPECT_NE(&graph.ElementAt(3)->Index(), ahead.get());
}

TEST(GraphAsTarget, AHandlerDrawsItsCurvesAndRangesIntoTheControl) {
    CBVGraphCtrl graph;
    for (int i = 0; i < 3; ++i) graph.AppendEmptyElement();  // spectrum curve and two cursor lines
    SpectrumRecord file;
    file.count = 3;
    file.wavelengths = {400, 500, 600};
    file.values = {1, 9, 4};
    CSpectrumHandler viewer;
    viewer.AddOverlay(&file);
    // The record is changed and added a second time. That the first curve still shows 9 below
    // proves that the viewer kept the earlier values and does not read them through the pointer.
    file.values = {2, 2, 2};
    viewer.AddOverlay(&file);
    viewer.AttachGraph(&graph);
    viewer.SetVisibleBand(1);
    viewer.DrawSpectrum();

    ASSERT_EQ(graph.ElementAt(0)->PointCount(), 3u);
    EXPECT_EQ(graph.ElementAt(0)->PointAt(1).y, 9);
    EXPECT_NE(graph.ElementAt(0)->PointAt(1).colour, kNoColour) << "500 nm lies in the visible band";
    EXPECT_EQ(graph.ElementAt(0)->PointAt(1).fill, 1);
    ASSERT_EQ(graph.Curves().size(), 5u) << "both overlays became curves of their own";
    EXPECT_EQ(graph.ElementAt(4)->lineColour, Rgb(0, 255, 0));
    double xFrom, xTo, yFrom, yTo;
    graph.GetRange(xFrom, xTo, yFrom, yTo);
    EXPECT_EQ(xFrom, 400);
    EXPECT_EQ(xTo, 600);
    EXPECT_EQ(yFrom, 0);

    // The titles are set through the interface, as a handler does it, and read back from the
    // control's own fields.
    GraphTarget& target = graph;
    target.SetXAxisTitle("x");
    target.SetYAxisTitle("y");
    EXPECT_EQ(graph.xAxisTitle, "x");
    EXPECT_EQ(graph.yAxisTitle, "y");
    EXPECT_EQ(target.ClientWidth(), 0) << "no window shows it";
    EXPECT_EQ(target.ParentForm(), nullptr);
}

TEST(GraphTicks, NiceStepPrefersTheLargerCandidateOnTies) {
    const struct {
        double raw, step;
    } cases[] = {{112.5, 200}, {800, 1000}, {75, 100}, {0.3, 0.2}, {3, 2}, {0.05, 0.05}, {0.01, 0.02},
                 {1, 1},       {0.1, 0.2},  {10, 10},  {7, 5},     {4, 5}};
    // The table pins exact answers, each 1, 2 or 5 times a power of ten, and not mere nearness: 75
    // lies 25 from both 50 and 100 and gets 100, but 112.5 gets 200. The tick lists below rest on
    // them: 200 to 1100 in 8 divisions is 112.5 each, hence ticks every 200.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NiceTickStep(c.raw), c.step) << c.raw;
    }
    // An answer of 0 stands for no step, so a caller has to check for it before dividing by the
    // step or adding it up.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(NiceTickStep(bad), 0.0) << bad;
    }
}

TEST(GraphTicks, FirstTickIsTheFirstMultipleOfTheStepFromTheStartOn) {
    const struct {
        double from, step, first;
    } cases[] = {{0, 50, 0},     {50, 50, 50},      {123, 50, 150},   {400, 50, 400},  {800, 50, 800},
                 {-120, 50, -100}, {-150, 50, -150}, {-0.0, 50, 0},
                 // Starts that are multiples but for the rounding of the division (1.1 / 0.1 gives
                 // 11.000000000000002, 0.7 / 0.1 gives 6.999999999999999).
                 {1.1, 0.1, 1.1}, {0.7, 0.1, 0.7},  {0.3, 0.1, 0.3},   {1.15, 0.1, 1.2},
                 // A deep zoom: the start lies 5e10 steps from 0, a third of a step past a tick.
                 {500.000000123, 1e-8, 500.00000013}};
    for (const auto& c : cases) {
        const double first = FirstTickValue(c.from, c.step);
        // The tolerance is the larger of a billionth of a step and a rounding error of the value.
        // In the deep zoom the first is 1e-17, finer than doubles near 500 can tell apart, so the
        // second, 5e-13, decides; it is still far below the step of 1e-8.
        EXPECT_NEAR(first, c.first, std::max(c.step * 1e-9, std::fabs(c.first) * 1e-15))
            << c.from << " in steps of " << c.step;
        // The tolerance above would let a tick fall a hair before the start; this check does not,
        // as such a tick would lie outside the range.
        EXPECT_GE(first, c.from) << c.from << " in steps of " << c.step;
    }
}

TEST(GraphTicks, TickListsEndOnRangesOfAnyScale) {
    EXPECT_EQ(TickValues(200, 1100, 8, false), (std::vector<double>{200, 400, 600, 800, 1000}));
    // The last argument tells whether a tick on the end of the range counts: 4000 is left out here
    // and listed in the next line.
    EXPECT_EQ(TickValues(0, 4000, 5, false), (std::vector<double>{0, 1000, 2000, 3000}));
    EXPECT_EQ(TickValues(0, 4000, 5, true), (std::vector<double>{0, 1000, 2000, 3000, 4000}));
    EXPECT_EQ(TickValues(350, 1000, 8, true), (std::vector<double>{400, 500, 600, 700, 800, 900, 1000}));
    // A range set to whole ticks (Display Range 400 to 800) has a tick at either end.
    EXPECT_EQ(TickValues(400, 800, 8, true), (std::vector<double>{400, 450, 500, 550, 600, 650, 700, 750, 800}));
    EXPECT_EQ(TickValues(-200, 200, 4, true), (std::vector<double>{-200, -100, 0, 100, 200}));
    EXPECT_TRUE(TickValues(5, 5, 8, true).empty());
    EXPECT_TRUE(TickValues(0, 1, 0, true).empty()) << "no divisions: no step";
    // Adding the step no longer changes values this large: the list stops instead of spinning.
    EXPECT_LE(TickValues(1e17, 1e17 + 32, 8, true).size(), 1u);
    // A span beyond the largest double still divides into ticks, up to its end.
    const std::vector<double> huge = TickValues(-1e308, 1e308, 8, true);
    // The span of 2e308 overflows a double, but an eighth of it, 2.5e307, does not and gives steps
    // of 2e307. The size and the last tick show that the list runs on to near the end instead of
    // breaking off.
    ASSERT_GE(huge.size(), 8u);
    EXPECT_LE(huge.back(), 1e308);
    EXPECT_GT(huge.back(), 0.75e308);
    EXPECT_TRUE(std::is_sorted(huge.begin(), huge.end()));
    // The tick reached from -8e307 in steps of 2e307 is zero but for the steps' rounding.
    EXPECT_NE(std::find(huge.begin(), huge.end(), 0.0), huge.end()) << ::testing::PrintToString(huge);
    // Adding up rounded steps can leave a tiny remainder where 0 is meant, which would be labelled
    // as an odd huge or small number. A tick is therefore either exactly 0 or about a step away
    // from it.
    for (const double tick : huge) EXPECT_FALSE(tick != 0.0 && std::fabs(tick) < 1e307) << tick;
    EXPECT_LE(TickValues(0, 1e-300, 5, true).size(), static_cast<size_t>(kMaxTicks));
}

TEST(GraphLabels, FormatUsesAPointWhateverTheLocale) {
    EXPECT_EQ(FormatGraphLabel(1000, "%g"), "1000");
    EXPECT_EQ(FormatGraphLabel(0.25, "%g"), "0.25");
    EXPECT_EQ(FormatGraphLabel(1e7, "%g"), "1e+07");
    // With a null name setlocale only asks for the current locale. The answer is copied because a
    // later call may overwrite the text it points to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "German_Germany.1252") == nullptr) {  // as Windows names it
        // A setlocale that fails changes nothing, so there is nothing to restore before skipping.
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    }
    const std::string text = FormatGraphLabel(2.5, "%g");
    // The locale belongs to the whole process, so it is put back before the check, and later tests
    // run under the one they expect.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "2.5");
}

TEST(GraphPixels, TruncationSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TruncToPixel(2.9), 2);
    EXPECT_EQ(TruncToPixel(-2.9), -2);
    // The limit is 2 to the power of 28. Converting a double beyond the range of int is undefined
    // in C++, so the value must be limited first; the sum or difference of two limited values
    // still fits into 32 bits.
    EXPECT_EQ(TruncToPixel(1e300), 268435456);
    EXPECT_EQ(TruncToPixel(-std::numeric_limits<double>::infinity()), -268435456);
    // Not-a-number fails every comparison with a limit, so it needs an answer of its own, 0.
    EXPECT_EQ(TruncToPixel(std::nan("")), 0);
}

}  // namespace
}  // namespace sorvanta
