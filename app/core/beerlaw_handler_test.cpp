// The concentration mode: the absorbance at the analysis wavelength, the model in both
// directions, the calibration plot, and single-shot and timed updates.

#include <gtest/gtest.h>

#include <cstdint>

#include "BeerlawHandler.h"
#include "FakeSpectrometerSource.h"
#include "LanguageLoader.h"
#include "RecordingGraph.h"

namespace sorvanta {
namespace {

using testing::LiveNode;
using testing::RecordingGraph;

// Ten points at 400, 401, ... 409 nm with the values 0.0, 0.1, ... 0.9.
SpectrumRecord TenPoints() {
    SpectrumRecord record;
    record.count = 10;
    for (int i = 0; i < 10; ++i) {
        record.wavelengths.push_back(400.0 + i);
        record.values.push_back(0.1 * i);
    }
    return record;
}

TEST(AnalysisWavelength, FirstPointAboveTheWavelengthOrTheMeanOverTheBand) {
    const SpectrumRecord record = TenPoints();
    struct Case {
        double first, second, expected;
    };
    for (const Case& c : {
             Case{300, 0, 0.1},           // below the spectrum: index 1, never index 0
             Case{403.5, 0, 0.4},
             Case{403, 0, 0.4},           // strictly above
             Case{406, 402, 0.7},         // a band given backwards: the first wavelength only
             Case{402, 406, 0.4},         // 403, 404 and 405 nm: below the band's end
             Case{402.2, 402.8, 0.3},     // both ends between two points: that point's value
             Case{402, 1000, 0.55},       // the last point never counts in a band
             Case{500, 0, 0.9},           // beyond the spectrum: its last point
             Case{500, 600, 0.9},
         }) {
        const std::optional<double> value = AbsorbanceAtAnalysisWavelength(record, c.first, c.second);
        ASSERT_TRUE(value.has_value()) << c.first << " " << c.second;
        EXPECT_NEAR(*value, c.expected, 1e-12) << c.first << " " << c.second;
    }
    SpectrumRecord one;
    one.count = 1;
    one.wavelengths = {400};
    one.values = {1};
    EXPECT_FALSE(AbsorbanceAtAnalysisWavelength(one, 300, 0).has_value());
}

TEST(BeerlawModel, ConcentrationForAbsorbanceAndBack) {
    CBeerlawHandler handler(nullptr, nullptr);
    EXPECT_EQ(handler.ModeType(), kConcentrationMode);
    EXPECT_EQ(handler.SingleShot(), 1);
    EXPECT_EQ(handler.UpdateInterval(), 0);
    EXPECT_EQ(handler.ConcentrationForAbsorbance(2.0), 0.0);  // no coefficients
    EXPECT_EQ(handler.AbsorbanceForConcentration(2.0), 3.0);

    handler.SetConcentrationModel({1, 2.0, 0.5, {7.0}});  // the law: A / (path x absorptivity)
    EXPECT_DOUBLE_EQ(handler.ConcentrationForAbsorbance(0.5), 0.5);
    EXPECT_DOUBLE_EQ(handler.AbsorbanceForConcentration(14.0), 2.0);  // the inverse ignores the law

    struct Case {
        std::vector<double> coefficients;
        double absorbance, concentration;  // c = sum of c[i] A^i
        double x, absorbanceForX;          // the plot's inverse
    };
    for (const Case& c : {
             Case{{1, 2}, 3, 7, 7, 3},
             Case{{0, 1, 1}, 1, 2, 2, 1},          // disc = 9: A = (3 - 1) / 2
             Case{{5, 0, 1}, 2, 9, 1, 3.0},        // a negative discriminant: 3.0
             Case{{1, 2, 0}, 3, 7, 7, 3},          // no square term: the line
             Case{{1, 0}, 3, 1, 7, 3.0},           // a flat line has no inverse
             Case{{1, 1, 1, 1}, 1, 4, 4, 3.0},     // more than three: 3.0
         }) {
        handler.SetConcentrationModel({0, 0.0, 0.0, c.coefficients});
        EXPECT_DOUBLE_EQ(handler.ConcentrationForAbsorbance(c.absorbance), c.concentration);
        EXPECT_DOUBLE_EQ(handler.AbsorbanceForConcentration(c.x), c.absorbanceForX);
    }
}

struct BeerlawTest : ::testing::Test {
    // Absorbance 1 at every point: a tenth of the reference's light.
    LiveNode live{{100, 100, 100, 100, 100}, 400.0, 1.0};
    SpectrumRecord reference;
    SpectrumRecord dark;
    RecordingGraph graph{3, 400};
    std::unique_ptr<CBeerlawHandler> handler;
    std::uint32_t now = 0;

    BeerlawTest() {
        reference.count = dark.count = 5;
        reference.values.assign(5, 1000.0);
        dark.values.assign(5, 0.0);
        handler = std::make_unique<CBeerlawHandler>(&reference, &dark);
        handler->SetNode(&live.node);
        handler->AttachGraph(&graph);
        handler->SetAnalysisWavelengths(401.5, 0.0);
        handler->SetTickCount([this] { return now; });
    }
    std::string Shown() {
        auto it = graph.form.items.find(kConcentrationResultItem);
        return it == graph.form.items.end() ? "<none>" : it->second;
    }
};

TEST_F(BeerlawTest, TheCalibrationPlotIsScaledOnceOverTheSamples) {
    handler->SetConcentrationModel({0, 0.0, 0.0, {0.0, 10.0}});  // c = 10 A
    handler->SetCalibrationSamples({{1, 0.1}, {2, 0.2}, {4, 0.4}});
    handler->DrawSpectrum();
    ASSERT_EQ(graph.markers.size(), 3u);
    EXPECT_EQ(graph.markers[0].x, 4);  // the last sample first
    EXPECT_EQ(graph.markers[2].x, 1);
    EXPECT_EQ(graph.markers[0].radius, 3.0);
    // x up to 1.1 x 1.05 x the largest concentration; y the calibration's absorbance there.
    EXPECT_DOUBLE_EQ(graph.xTo, 1.1 * (4 * 1.05));
    EXPECT_DOUBLE_EQ(graph.yTo, 1.1 * (4 * 1.05) / 10.0);
    EXPECT_EQ(graph.xFrom, 0);
    const std::vector<double> as = graph.Ys(kSpectrumCurveId);
    const std::vector<double> cs = graph.Xs(kSpectrumCurveId);
    ASSERT_EQ(as.size(), 400u);  // one point per pixel column
    EXPECT_EQ(as[0], 0.0);
    EXPECT_DOUBLE_EQ(as[200], 200 * graph.yTo / 400);
    EXPECT_DOUBLE_EQ(cs[200], 10 * as[200]);
    EXPECT_EQ(Shown(), "<none>");  // single-shot: nothing until asked

    graph.SetRange(0, 1, 0, 1);
    handler->DrawSpectrum();
    EXPECT_EQ(graph.xTo, 1);
}

TEST_F(BeerlawTest, ANegativeDiscriminantGivesTheDefaultAbsorbanceRange) {
    handler->SetConcentrationModel({0, 0.0, 0.0, {5.0, 0.0, 1.0}});
    handler->SetCalibrationSamples({{1, 0.5}});
    handler->DrawSpectrum();
    EXPECT_DOUBLE_EQ(graph.xTo, 1.1 * 1.05);
    EXPECT_EQ(graph.yTo, 3.0);
}

TEST_F(BeerlawTest, ARequestedUpdateShowsAndPlotsTheConcentration) {
    CLanguageLoader language{std::filesystem::path()};
    handler->SetLanguage(&language);
    handler->SetConcentrationModel({1, 2.0, 0.5, {}});  // the law, without samples
    handler->DrawSpectrum();
    EXPECT_EQ(graph.xTo, 1);  // nothing to scale x to: the window's own range stays
    EXPECT_EQ(Shown(), "<none>");

    handler->SetUpdateDue(1);
    handler->DrawSpectrum();
    EXPECT_EQ(handler->UpdateDue(), 0);
    EXPECT_EQ(Shown(), "1.000");
    ASSERT_EQ(graph.markers.size(), 1u);
    EXPECT_DOUBLE_EQ(graph.markers[0].x, 1.0);
    EXPECT_DOUBLE_EQ(graph.markers[0].y, 1.0);
    // The maxima rise to the measurement (minima stay); the curve follows the new y range.
    EXPECT_DOUBLE_EQ(graph.xTo, 1.05);
    EXPECT_DOUBLE_EQ(graph.yTo, 1.05);
    EXPECT_DOUBLE_EQ(graph.Ys(kSpectrumCurveId)[399], 399 * 1.05 / 400);

    live.Push({10, 10, 10, 10, 10});  // absorbance 2
    handler->DrawSpectrum();
    EXPECT_EQ(Shown(), "1.000");  // not asked again
    handler->SetUpdateDue(1);
    handler->DrawSpectrum();
    EXPECT_EQ(Shown(), "2.000");
    EXPECT_EQ(graph.markers.size(), 1u);
}

TEST_F(BeerlawTest, TimedUpdatesComeOncePerIntervalAcrossTheTickCountsWrap) {
    handler->SetConcentrationModel({1, 1.0, 1.0, {}});
    handler->SetSingleShot(0);
    handler->SetUpdateInterval(2);
    struct Step {
        std::uint32_t now;
        bool updates;
    };
    for (const Step& step : {Step{5000, true}, Step{6000, false}, Step{7000, false}, Step{7001, true},
                             Step{0xFFFFFF00u, true}, Step{0x300u, false}, Step{0x8D0u, true}}) {
        now = step.now;
        graph.form.items.clear();
        handler->DrawSpectrum();
        EXPECT_EQ(Shown() != "<none>", step.updates) << step.now;
    }
}

TEST_F(BeerlawTest, NoAbsorbanceMeansNoUpdate) {
    CBeerlawHandler noDark(&reference, nullptr);
    noDark.SetNode(&live.node);
    noDark.AttachGraph(&graph);
    noDark.SetConcentrationModel({1, 1.0, 1.0, {}});
    noDark.SetUpdateDue(1);
    noDark.DrawSpectrum();
    EXPECT_EQ(Shown(), "<none>");
    EXPECT_EQ(noDark.UpdateDue(), 0);
}

}  // namespace
}  // namespace sorvanta
