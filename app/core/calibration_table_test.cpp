// The concentration calibration's table: edits' text rules, when it fits, what the lists show,
// the regression plot, deleting samples and the absorbance read from the live spectrum.

#include <gtest/gtest.h>

#include <cmath>

#include "CalibrationTable.h"
#include "FakeSpectrometerSource.h"
#include "RecordingGraph.h"

namespace sorvanta {
namespace {

using testing::LiveNode;
using testing::RecordingGraph;
using Row = std::array<std::string, 5>;
using CoefficientRow = std::array<std::string, 2>;

// What the sample and order fields show once left, which is what the page takes from them.
TEST(CalibrationEdits, SampleFieldsAndTheOrder) {
    // Characters that cannot belong to an unsigned decimal are dropped and the rest closes up, so
    // "1-1" gives 11 and "1e400" gives 1400. A second point ends the number instead, and a text
    // without digits becomes empty. The kept text is not reformatted: "0.10" keeps its last zero.
    for (const auto& [typed, kept] : std::vector<std::pair<std::string, std::string>>{
             {"12a", "12"}, {"1.5", "1.5"}, {"1-", "1"}, {"-1", "1"}, {"1-1", "11"}, {"-", ""}, {"", ""}, {"abc", ""},
             {".", ""}, {"0.", "0."}, {".5", ".5"}, {"a1", "1"}, {"1.2.3", "1.2"}, {"1e400", "1400"}, {" 0.10 ", "0.10"}}) {
        EXPECT_EQ(SampleFieldText(typed), kept) << typed;
    }
    // The order is 1 or 2, nothing else. A leading integer above 1 gives 2, even one too long for
    // an int, while empty, negative and unreadable texts give 1.
    for (const auto& [typed, order] : std::vector<std::pair<std::string, int>>{
             {"3", 2}, {"10", 2}, {"11", 2}, {"0", 1}, {"", 1}, {"-1", 1}, {"x", 1}, {"1abc", 1}, {"1", 1}, {"2", 2},
             {"05", 2}, {"99999999999999999999", 2}}) {
        EXPECT_EQ(OrderOfText(typed), order) << typed;
    }
}

// The plot is declared before the table because the table holds its address: members are destroyed
// in reverse order, so the plot outlives the table. Its 400 is the number of pixel columns, hence
// of curve points.
struct CalibrationTableTest : ::testing::Test {
    RecordingGraph plot{1, 400};
    CalibrationTable table{&plot};
};

TEST_F(CalibrationTableTest, TheThirdSampleFitsAndTheListsShowTheFit) {
    // Samples come in as field texts or as numbers, and both forms go into the same list.
    table.AddSample("1", "1", "blank");
    table.AddSample(2.0, 3.0, "");
    EXPECT_FALSE(table.FinishEnabled());
    EXPECT_FALSE(table.HasFit());
    // Numbers are shown with three decimals, padded to eight characters. The residual cell stays
    // empty until there is a fit, because 0.000 would read as a perfect one.
    EXPECT_EQ(table.SampleRows()[1], (Row{"2", "   2.000", "   3.000", "", ""}));
    EXPECT_TRUE(table.CoefficientRows().empty());

    table.AddSample(3.0, 2.0, "third");
    EXPECT_TRUE(table.FinishEnabled());
    ASSERT_TRUE(table.HasFit());
    // Least squares through (1, 1), (2, 3), (3, 2), worked out by hand: A = 1 + 0.5 c, the
    // residuals -0.5, 1, -0.5, R² = 1 - 1.5 / 2; and c = 1 + 0.5 A the other way round.
    ASSERT_EQ(table.AbsorbanceCurve().size(), 2u);
    EXPECT_NEAR(table.AbsorbanceCurve()[0], 1.0, 1e-12);
    EXPECT_NEAR(table.AbsorbanceCurve()[1], 0.5, 1e-12);
    // Around the means of 2, both sums of squares are 2 and the cross sum is 1, so the slope is
    // 1/2 in either direction.
    EXPECT_NEAR(table.ConcentrationCurve()[0], 1.0, 1e-12);
    EXPECT_NEAR(table.ConcentrationCurve()[1], 0.5, 1e-12);
    EXPECT_NEAR(table.RSquared(), 0.25, 1e-12);
    // A residual is the measured minus the fitted absorbance: 1 - 1.5 = -0.5 for the first sample
    // and 3 - 2 = 1 for the second.
    EXPECT_EQ(table.SampleRows(), (std::vector<Row>{{"1", "   1.000", "   1.000", "  -0.500", "blank"},
                                                    {"2", "   2.000", "   3.000", "   1.000", ""},
                                                    {"3", "   3.000", "   2.000", "  -0.500", "third"}}));
    EXPECT_EQ(table.CoefficientRows(), (std::vector<CoefficientRow>{{"0", "   1.000"}, {"1", "   0.500"}}));
    EXPECT_EQ(table.SampleCountText(), "3");
    EXPECT_EQ(table.RSquaredText(), "   0.250");
    EXPECT_EQ(table.SamplePoints().size(), 3u);
    EXPECT_EQ(table.SamplePoints()[2].absorbance, 2.0);
}

TEST_F(CalibrationTableTest, ZeroInterceptOfOrderTwoFitsTheSquareAndLinearTermsOnly) {
    for (double c : {1.0, 2.0, 3.0}) {
        table.AddSample(c, c + c * c, "");  // A = c + c²
    }
    table.SetOrder(2);
    // Changing the order or the intercept setting refits the samples already entered, without
    // another one being added.
    EXPECT_EQ(table.CoefficientRows().size(), 3u);
    table.SetZeroIntercept(true);
    const auto rows = table.CoefficientRows();
    ASSERT_EQ(rows.size(), 3u);
    // The constant keeps its row, as an exact zero, so that a coefficient's index is still its
    // power of c.
    EXPECT_EQ(rows[0], (CoefficientRow{"0", "   0.000"}));
    EXPECT_EQ(rows[1], (CoefficientRow{"1", "   1.000"}));
    EXPECT_EQ(rows[2], (CoefficientRow{"2", "   1.000"}));
    EXPECT_EQ(table.ConcentrationCurve().size(), 3u);
    EXPECT_EQ(table.ConcentrationCurve()[0], 0.0);
    EXPECT_EQ(table.RSquaredText(), "   1.000");
    table.SetOrder(5);
    EXPECT_EQ(table.Order(), 2);
}

// The concentrations are near 1e-6, so their fourth powers sum to about 1e-22 beside a sample
// count of 3. A fit that compared its pivots with a fixed small number would take these samples
// for undetermined ones. Three samples and three coefficients leave nothing over, so the parabola
// passes through each point.
TEST_F(CalibrationTableTest, MicromolarStandardsEnteredInMolesPerLitreFitOfOrderTwo) {
    table.SetOrder(2);
    table.AddSample("0.000001", "0.121", "");
    table.AddSample("0.000002", "0.255", "");
    table.AddSample("0.000003", "0.362", "");
    ASSERT_TRUE(table.HasFit());
    EXPECT_EQ(table.CoefficientRows().size(), 3u);
    EXPECT_EQ(table.ConcentrationCurve().size(), 3u);
    EXPECT_EQ(table.RSquaredText(), "   1.000");
    EXPECT_NEAR(table.RSquared(), 1.0, 1e-9);
    for (const CalibrationSample& sample : table.Samples()) {
        // A flag tells whether a residual exists, since zero is itself a valid residual, as here.
        EXPECT_EQ(sample.hasResidual, 1);
        EXPECT_NEAR(sample.residual, 0.0, 1e-9) << "the absorbance " << sample.absorbance << " is fitted";
    }
}

TEST_F(CalibrationTableTest, ATextBeyondTheRangeOfANumberAddsNoSample) {
    // The largest double is about 1.8e308, so 400 digits overflow. Either field alone is enough to
    // refuse the sample, and no partial row may remain.
    const std::string huge(400, '9');  // digits and nothing else pass the edits' filter
    EXPECT_FALSE(table.AddSample(huge, "0.5", ""));
    EXPECT_FALSE(table.AddSample("1", huge, ""));
    EXPECT_TRUE(table.Samples().empty());
    EXPECT_TRUE(table.AddSample("1.5", "0.5", ""));
    ASSERT_EQ(table.Samples().size(), 1u);
    EXPECT_EQ(table.Samples()[0].concentration, 1.5);
}

// Samples whose concentrations or absorbances take too few different values determine no
// calibration: no results, no curve and no Finish, the reason said, and the samples in view. A
// further sample that makes a fit possible brings the fit.
TEST_F(CalibrationTableTest, SamplesThatDetermineNoFitSayWhyAndCannotFinish) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> samples;
        int order;
        bool zeroIntercept;
        const char* reason;
    };
    // The calibration is fitted in both directions, absorbance from concentration and the reverse,
    // so both columns need enough different values: two for a line, three for order 2. That is why
    // the last case fails although its three concentrations differ: its absorbances are only 0.1
    // and 0.3.
    const Case cases[] = {
        {"equal absorbances", {{1, 0.5}, {2, 0.5}, {3, 0.5}}, 1, false, "No fit: all absorbances are equal."},
        {"equal concentrations", {{1, 0.1}, {1, 0.2}, {1, 0.3}}, 1, false, "No fit: all concentrations are equal."},
        {"two concentrations for order 2", {{1, 0.1}, {1, 0.2}, {2, 0.3}}, 2, false,
         "No fit: order 2 needs more different concentrations."},
        {"only zero concentrations through zero", {{0, 0.1}, {0, 0.2}, {0, 0.3}}, 1, true,
         "No fit: all concentrations are equal."},
        {"two absorbances for order 2", {{1, 0.1}, {2, 0.1}, {3, 0.3}}, 2, false,
         "No fit: order 2 needs more different absorbances."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingGraph graph{1, 400};
        CalibrationTable t{&graph};
        // Order and intercept are set before the samples, so the third sample meets the case's own
        // settings.
        t.SetOrder(c.order);
        t.SetZeroIntercept(c.zeroIntercept);
        for (const auto& [concentration, absorbance] : c.samples) t.AddSample(concentration, absorbance, "");
        EXPECT_EQ(t.NoFitText(), c.reason);
        EXPECT_FALSE(t.FinishEnabled());
        EXPECT_FALSE(t.HasFit());
        EXPECT_EQ(t.RSquaredText(), "");
        EXPECT_EQ(t.SampleCountText(), "");
        EXPECT_TRUE(t.CoefficientRows().empty());
        EXPECT_EQ(t.SampleRows()[2][3], "") << "no residual without a curve";
        EXPECT_TRUE(graph.Xs(0).empty()) << "no curve";
        ASSERT_EQ(graph.markers.size(), 3u);
        // Without a curve to set the range, the axes must still reach each sample.
        for (const auto& [concentration, absorbance] : c.samples) {
            EXPECT_LE(concentration, graph.xTo);
            EXPECT_LE(absorbance, graph.yTo);
        }
    }
    for (double c : {1.0, 2.0, 3.0}) table.AddSample(c, 0.5, "");
    EXPECT_FALSE(table.FinishEnabled());
    // The fourth sample brings a second absorbance value, which is enough for a line in both
    // directions.
    table.AddSample(4.0, 0.9, "");
    EXPECT_EQ(table.NoFitText(), "");
    EXPECT_TRUE(table.FinishEnabled());
    EXPECT_EQ(table.SampleCountText(), "4");
    EXPECT_EQ(table.CoefficientRows().size(), 2u);
}

TEST_F(CalibrationTableTest, ThePlotFollowsTheSamplesAndTheFittedCurve) {
    table.AddSample(2.0, 0.5, "");
    EXPECT_DOUBLE_EQ(table.PlotMaxConcentration(), 2.2);  // the first sample: x 1.1
    EXPECT_DOUBLE_EQ(table.PlotMaxAbsorbance(), 0.55);
    EXPECT_DOUBLE_EQ(plot.xTo, 2.2);
    table.AddSample(3.0, 0.4, "");  // later ones raise the maxima to their own values
    EXPECT_DOUBLE_EQ(table.PlotMaxConcentration(), 3.0);
    EXPECT_DOUBLE_EQ(table.PlotMaxAbsorbance(), 0.55);
    ASSERT_EQ(plot.markers.size(), 2u);
    EXPECT_EQ(plot.markers[1].colour, -1);
    EXPECT_EQ(plot.markers[1].radius, 3.0);

    // The sample raises the x maximum from 3 to 4, this time without the 1.1 margin of the first
    // sample.
    table.AddSample(4.0, 0.3, "");  // A = 0.7 - 0.1 c
    const std::vector<double> xs = plot.Xs(0);
    const std::vector<double> ys = plot.Ys(0);
    ASSERT_EQ(xs.size(), 400u);
    EXPECT_EQ(xs[0], 0.0);
    // Column i stands at i x 4 / 400, so the curve's last point is at 3.99 and not at 4.
    EXPECT_NEAR(xs[399], 399 * 4.0 / 400, 1e-12);
    EXPECT_NEAR(ys[0], table.AbsorbanceCurve()[0], 1e-15);
    EXPECT_DOUBLE_EQ(plot.xTo, xs[399]);  // the range of the curve
    // The line falls, so its highest value is the one at concentration zero, about 0.7.
    EXPECT_DOUBLE_EQ(plot.yTo, ys[0]);

    CalibrationTable zero(&plot);
    // The second table draws on the same plot, which still holds the first table's markers.
    plot.ClearMarkerPoints();
    zero.AddSample(0.0, -1.0, "");
    // A margin of 1.1 on 0 and -1 would give an empty and a reversed axis, so both maxima become
    // 1.
    EXPECT_EQ(zero.PlotMaxConcentration(), 1.0);
    EXPECT_EQ(zero.PlotMaxAbsorbance(), 1.0);
}

TEST_F(CalibrationTableTest, DeletingRefitsOrClearsTheResultsKeepingTheRemainingMarkers) {
    for (double c : {1.0, 2.0, 3.0, 4.0}) {
        table.AddSample(c, c * c, "");
    }
    // Rows count from 0, so this removes the sample at concentration 4; the three left still allow
    // a fit.
    table.DeleteSamples({3});
    EXPECT_TRUE(table.HasFit());
    EXPECT_EQ(table.SampleCountText(), "3");
    EXPECT_EQ(plot.markers.size(), 3u);

    // Removing row 0 twice in sequence would also take the sample that moved up into its place.
    // Two samples remain, one too few for a fit, so the results and the curve must go while the
    // markers stay.
    table.DeleteSamples({0, 0, 9});  // repeated and unknown rows count once or not at all
    EXPECT_FALSE(table.FinishEnabled());
    EXPECT_FALSE(table.HasFit());
    EXPECT_EQ(table.SampleCountText(), "");
    EXPECT_EQ(table.RSquaredText(), "");
    EXPECT_TRUE(table.CoefficientRows().empty());
    EXPECT_TRUE(plot.Xs(0).empty());
    ASSERT_EQ(plot.markers.size(), 2u);
    EXPECT_EQ(plot.markers[0].x, 2.0);
    EXPECT_EQ(table.Samples()[0].concentration, 2.0);

    // A new order tries the fit again, which must not bring back results from two samples.
    table.SetOrder(2);  // two samples: no fit
    EXPECT_FALSE(table.HasFit());
}

TEST(CalibrationAbsorbance, MeanOverTheRangeOrTheFirstPointAboveTheWavelength) {
    SpectrumRecord absorbance;
    absorbance.count = 6;
    absorbance.wavelengths = {400, 401, 402, 403, 404, 405};
    absorbance.values = {0.9, 0.1, 0.2, 0.3, -2.0, 0.5};
    struct Case {
        double from, to;
        std::optional<double> expected;
    };
    // An end of 0 means a single wavelength. These rules differ from
    // AbsorbanceAtAnalysisWavelength: the band's end is included, the first point can be taken,
    // and a wavelength beyond the spectrum gives no value instead of the last point. In the 402.5
    // to 404 case the mean is (0.3 - 2.0) / 2 = -0.85, which is raised to 0.
    for (const Case& c : {
             Case{401.5, 0, 0.2},                 // one wavelength: exactly one point
             Case{401, 0, 0.2},                   // strictly above
             Case{399, 0, 0.9},                   // the first point can be taken
             Case{400.5, 403, 0.2},               // 401, 402 and 403 nm: the end is included
             Case{402.5, 404, 0.0},               // a negative mean becomes 0
             Case{500, 0, std::nullopt},          // no point
             Case{403.2, 403.8, std::nullopt},    // none between
         }) {
        const std::optional<double> mean = CalibrationTable::MeanAbsorbanceInRange(absorbance, c.from, c.to);
        // Presence is asserted first, so that the expected value is dereferenced only when there
        // is one.
        ASSERT_EQ(mean.has_value(), c.expected.has_value()) << c.from << " " << c.to;
        if (mean) {
            EXPECT_NEAR(*mean, *c.expected, 1e-12) << c.from << " " << c.to;
        }
    }
    EXPECT_EQ(CalibrationTable::AbsorbanceText(0.45678), "0.457");
}

TEST(CalibrationAbsorbance, ReadFromTheLiveSpectrumWithTheStoredDarkAndReference) {
    LiveNode live({100, 100, 10, 10}, 500.0);
    DarkReferenceStore store;
    // This table has no plot; reading an absorbance does not need one.
    CalibrationTable table;
    table.SetWavelengthRange(501.5, 0.0);
    EXPECT_FALSE(table.ReadAbsorbance(&live.node, store).has_value());  // nothing stored

    SpectrumRecord reference;
    reference.count = 4;
    reference.values.assign(4, 1000.0);
    reference.wavelengths = {500, 501, 502, 503};
    SpectrumRecord dark = reference;
    dark.values.assign(4, 0.0);
    store.StoreDarkOrReference(kStoreReference, &reference);
    store.StoreDarkOrReference(kStoreDark, &dark);
    // The first point above 501.5 nm is 502 nm, with 10 counts against 1000 and a dark of 0:
    // -log10(0.01) = 2.
    EXPECT_NEAR(*table.ReadAbsorbance(&live.node, store), 2.0, 1e-12);
    table.SetWavelengthRange(499.0, 501.0);
    // Only 500 and 501 nm lie in the range, each with 100 counts, so the mean absorbance is 1.
    EXPECT_NEAR(*table.ReadAbsorbance(&live.node, store), 1.0, 1e-12);

    // A start of 0 is no wavelength, even with a valid end, and a range given backwards yields
    // nothing rather than falling back to its first wavelength.
    for (const auto& [from, to] : {std::pair{0.0, 0.0}, std::pair{0.0, 600.0}, std::pair{502.0, 501.0}}) {
        table.SetWavelengthRange(from, to);
        EXPECT_FALSE(table.ReadAbsorbance(&live.node, store).has_value()) << from << " " << to;
    }
}

}  // namespace
}  // namespace sorvanta
