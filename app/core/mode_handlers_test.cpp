// The intensity, absorbance and transmission modes: the point formulas against values worked out
// by hand, the dark and reference conditions, the result record and the modes' scaling.

#include <gtest/gtest.h>

#include "FakeSpectrometerSource.h"
#include "ModeHandlers.h"
#include "RecordingGraph.h"

namespace sorvanta {
namespace {

using testing::LiveNode;
using testing::RecordingGraph;

// Makes a record with wavelengths 1 nm apart from `firstNm`, so three values from 400 lie at 400,
// 401 and 402. The frequencies stay empty; a test that needs them fills them in.
SpectrumRecord Record(std::vector<double> values, double firstNm = 400.0) {
    SpectrumRecord record;
    // The count is taken before the next line moves the values away.
    record.count = static_cast<int>(values.size());
    record.values = std::move(values);
    for (int i = 0; i < record.count; ++i) {
        record.wavelengths.push_back(firstNm + i);
    }
    return record;
}

TEST(ModeFormulas, AbsorbanceAndTransmissionPerPoint) {
    struct Case {
        double s, r, d;
        double absorbance;    // -log10((S - D) / (R - D)), worked out by hand
        double transmission;  // 100 (S - D) / (R - D)
    };
    // Half the light is (550 - 100) / (1000 - 100) = 0.5, and -log10(0.5) is 0.30103. With R = D
    // the ratio is 50 / 0.000001 = 5e7. A ratio of zero or below gives absorbance 6, as if it were
    // 0.000001, and transmission 0, not a negative percentage. Two negative differences are an
    // ordinary ratio: -40 / -50 = 0.8.
    for (const Case& c : {
             Case{550, 1000, 100, 0.30102999566398120, 50.0},          // half the light
             Case{1000, 1000, 100, 0.0, 100.0},                        // S = R
             Case{100, 1000, 100, 6.0, 0.0},                           // S = D: the ratio stands in
             Case{1090, 1000, 100, -0.041392685158225, 110.0},         // more light than the reference
             Case{150, 100, 100, -7.6989700043360188, 5.0e9},          // R = D: denominator 0.000001
             Case{150, 50, 100, 6.0, 0.0},                             // R < D and a negative ratio
             Case{60, 50, 100, 0.096910013008056, 80.0},               // R < D, S < D: a positive ratio
             Case{-20, 1000, 100, 6.0, 0.0},                           // below the dark
         }) {
        EXPECT_NEAR(AbsorbanceOf(c.s, c.r, c.d), c.absorbance, 1e-12) << c.s << " " << c.r << " " << c.d;
        // The tolerance is wider than for absorbance because neighbouring doubles near 5.0e9
        // already lie about 1e-6 apart.
        EXPECT_NEAR(TransmissionOf(c.s, c.r, c.d), c.transmission, 1e-6) << c.s << " " << c.r << " " << c.d;
    }
}

TEST(IntensityHandler, SubtractsADarkOfTheSpectrumsLengthOnly) {
    LiveNode live({100, 250, 400});
    CIntensityHandler plain;
    plain.SetNode(&live.node);
    const SpectrumRecord* counts = plain.ProcessSpectrum(0);
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->values, (std::vector<double>{100, 250, 400}));
    EXPECT_EQ(counts->kind, kIntensityKind);

    const SpectrumRecord dark = Record({10, 20, 30});
    CIntensityHandler withDark;
    withDark.Store(kDarkSlot, &dark);
    withDark.SetNode(&live.node);
    // Point by point: 100 - 10, 250 - 20 and 400 - 30.
    EXPECT_EQ(withDark.ProcessSpectrum(0)->values, (std::vector<double>{90, 230, 370}));

    const SpectrumRecord shortDark = Record({10, 20});
    CIntensityHandler mismatched;
    mismatched.Store(kDarkSlot, &shortDark);
    mismatched.SetNode(&live.node);
    // A dark of two points for a spectrum of three is left out altogether, not applied to the
    // points it covers. Absorbance and transmission give no result in that case.
    EXPECT_EQ(mismatched.ProcessSpectrum(0)->values, (std::vector<double>{100, 250, 400}));

    CIntensityHandler noNode;
    EXPECT_EQ(noNode.ProcessSpectrum(0), nullptr);
}

TEST(AbsorbHandler, ComputesTheSpectrumAgainstItsDarkAndReference) {
    LiveNode live({550, 1000, 100, 150}, 500.0);
    const SpectrumRecord reference = Record({1000, 1000, 1000, 100});
    const SpectrumRecord dark = Record({100, 100, 100, 100});
    // The reference comes first, then the dark. Both have the same type, so swapping them would
    // compile and give wrong values.
    CAbsorbHandler handler(&reference, &dark);
    EXPECT_EQ(handler.ModeType(), kAbsorbanceMode);
    handler.SetNode(&live.node);
    const SpectrumRecord* result = handler.ProcessSpectrum(0);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->count, 4);
    EXPECT_NEAR(result->values[0], 0.30102999566398120, 1e-12);
    EXPECT_EQ(result->values[1], 0.0);
    EXPECT_EQ(result->values[2], 6.0);
    // The last point has R = D = 100, so its denominator is the 0.000001 that stands in for zero.
    EXPECT_NEAR(result->values[3], -7.6989700043360188, 1e-12);
    EXPECT_EQ(result->kind, kAbsorbanceKind);
    // The live spectrum starts at 500 nm and the reference and dark at 400, so these wavelengths
    // show that the result takes its x values from the live spectrum.
    EXPECT_EQ(result->wavelengths, (std::vector<double>{500, 501, 502, 503}));
    // The expected value is 300000 / 500: the conversion uses the rounded speed of light, as
    // 299792.458 / 500 would give about 599.58.
    EXPECT_DOUBLE_EQ(result->frequencies[0], 600.0);
    EXPECT_EQ(result->xData(), result->wavelengths.data());
    EXPECT_EQ(result->yData(), result->values.data());

    // Cached: the result as it was; computed again: the new spectrum in the same record.
    live.Push({1000, 1000, 1000, 100});
    EXPECT_EQ(handler.ProcessSpectrum(1), result);
    EXPECT_NEAR(result->values[0], 0.30102999566398120, 1e-12);
    EXPECT_EQ(handler.ProcessSpectrum(0), result);
    EXPECT_EQ(result->values[0], 0.0);

    handler.SetXAxisMode(kFrequencyAxis);
    // The record carries both x arrays, and the axis mode decides which one xData() gives.
    EXPECT_EQ(handler.ProcessSpectrum(0)->xData(), result->frequencies.data());

    // A spectrum of another length: no result, and the last one stays.
    live.Push({1, 2, 3});
    EXPECT_EQ(handler.ProcessSpectrum(0), nullptr);
    // Result() still holds the earlier four points, so a caller learns that the new spectrum
    // failed from the null pointer above, not from Result().
    EXPECT_EQ(handler.Result()->count, 4);
}

TEST(AbsorbHandler, NoDarkOrNoReferenceOrLengthsThatDifferGiveNoResult) {
    LiveNode live({550, 1000});
    const SpectrumRecord two = Record({1000, 1000});
    const SpectrumRecord three = Record({1000, 1000, 1000});
    CAbsorbHandler noDark(&two, nullptr);
    CTransmissionHandler noReference(nullptr, &two);
    // In each of these two handlers one record fits the two live points and the other does not, so
    // a check of only the dark or only the reference would let one of them through.
    CAbsorbHandler longerReference(&three, &two);
    CTransmissionHandler longerDark(&two, &three);
    // The list names its element type because the addresses belong to two handler classes, from
    // which none could be deduced.
    for (CSpectrumHandler* handler : std::initializer_list<CSpectrumHandler*>{&noDark, &noReference, &longerReference,
                                                                             &longerDark}) {
        handler->SetNode(&live.node);
        EXPECT_EQ(handler->ProcessSpectrum(0), nullptr);
        EXPECT_EQ(handler->Result(), nullptr);
    }
}

TEST(TransmissionHandler, ComputesPercentAndRemakesItsResultWhenTheLengthChanges) {
    LiveNode live({550, 1000});
    const SpectrumRecord reference = Record({1000, 1000});
    const SpectrumRecord dark = Record({100, 100});
    CTransmissionHandler handler(&reference, &dark);
    EXPECT_EQ(handler.ModeType(), kTransmissionMode);
    handler.SetNode(&live.node);
    const SpectrumRecord* result = handler.ProcessSpectrum(0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->values, (std::vector<double>{50, 100}));
    EXPECT_EQ(result->kind, kTransmissionKind);

    const SpectrumRecord longerReference = Record({1000, 1000, 1000});
    const SpectrumRecord longerDark = Record({100, 100, 100});
    // The reference and the dark are both replaced before the longer spectrum is processed, as
    // each must match its length.
    handler.Store(kReferenceSlot, &longerReference);
    handler.Store(kDarkSlot, &longerDark);
    live.Push({1000, 550, 100});
    const SpectrumRecord* longer = handler.ProcessSpectrum(0);
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->count, 3);
    // Against the new records: 900 / 900, 450 / 900 and 0 / 900, in percent.
    EXPECT_EQ(longer->values, (std::vector<double>{100, 50, 0}));
    EXPECT_EQ(longer->wavelengths.size(), 3u);
}

// What a save or a copy on a thread of its own reads: a file viewer's curve is its overlay's own
// points, in the unit shown when it was asked for, held beyond the handler's life (a file's
// millions of points are not copied); a mode's result is copied, so that later spectra leave it.
TEST(ModeHandlers, TheCurrentCurveIsHeldForWorkThatOutlivesTheCommand) {
    // Declared outside the block so that its points are read after the handler has been destroyed.
    HeldCurve file;
    {
        CSpectrumHandler files;
        SpectrumRecord record = Record({1, 2, 3});
        record.frequencies = {750, 748.1, 746.3};
        files.TakeOverlay(std::move(record));
        file = files.HoldCurrentCurve();
        const SpectrumRecord& overlay = *files.Overlays()[0];
        // Equal addresses show that the curve shares the overlay's points; equal values would not
        // tell a copy apart.
        EXPECT_EQ(file.x.get(), overlay.wavelengths.data());
        EXPECT_EQ(file.y.get(), overlay.values.data());
        files.SetXAxisMode(kFrequencyAxis);
        // A curve asked for now has the frequencies as its x values, while `file`, held before the
        // switch, keeps its wavelengths: its third x value is 402 below.
        EXPECT_EQ(files.HoldCurrentCurve().x.get(), overlay.frequencies.data());
    }
    ASSERT_EQ(file.count, 3);
    EXPECT_EQ(file.x.get()[2], 402.0);
    EXPECT_EQ(file.y.get()[2], 3.0);

    LiveNode live({100, 250, 400});
    CIntensityHandler intensity;
    intensity.SetNode(&live.node);
    intensity.ProcessSpectrum(0);
    const HeldCurve result = intensity.HoldCurrentCurve();
    // The next spectrum is computed into the handler's result. A held curve that shared those
    // values would change to 7, 8, 9.
    live.Push({7, 8, 9});
    intensity.ProcessSpectrum(0);
    ASSERT_EQ(result.count, 3);
    EXPECT_EQ(std::vector<double>(result.y.get(), result.y.get() + 3), (std::vector<double>{100, 250, 400}));
    EXPECT_EQ(CIntensityHandler().HoldCurrentCurve().count, 0) << "no curve without a spectrum";
}

TEST(ModeHandlers, EachModeScalesOnceToItsOwnYRange) {
    LiveNode live({550, 1000, 700}, 500.0);
    const SpectrumRecord reference = Record({1000, 1000, 1000});
    const SpectrumRecord dark = Record({100, 100, 100});
    CIntensityHandler intensity;
    CAbsorbHandler absorbance(&reference, &dark);
    CTransmissionHandler transmission(&reference, &dark);
    struct Case {
        CSpectrumHandler* handler;
        double yTop;
    };
    for (const Case& c : {Case{&intensity, 65535 * 1.1}, Case{&absorbance, 3.0}, Case{&transmission, 100.0}}) {
        RecordingGraph graph(3);
        c.handler->SetNode(&live.node);
        c.handler->AttachGraph(&graph);
        // No ProcessSpectrum() call comes first: drawing computes the result itself and then
        // scales the graph to it.
        c.handler->DrawSpectrum();
        EXPECT_EQ((std::vector<double>{graph.xFrom, graph.xTo, graph.yFrom, graph.yTo}),
                  (std::vector<double>{500, 502, 0, c.yTop}));
        EXPECT_EQ(graph.Ys(kSpectrumCurveId), c.handler->Result()->values);
        // Stands for a range chosen after the first drawing. The second drawing must leave it, so
        // xTo stays 1 and does not go back to 502.
        graph.SetRange(0, 1, 0, 1);
        c.handler->DrawSpectrum();
        EXPECT_EQ(graph.xTo, 1);
    }
}

TEST(ModeHandlers, WithoutAResultTheGraphWaitsForOneBeforeScaling) {
    LiveNode live({550, 1000});
    const SpectrumRecord reference = Record({1000, 1000});
    CAbsorbHandler handler(&reference, nullptr);
    handler.SetNode(&live.node);
    RecordingGraph graph(3);
    graph.SetRange(0, 3, 0, 3);
    handler.AttachGraph(&graph);
    handler.DrawSpectrum();
    EXPECT_EQ(graph.xTo, 3);  // no dark: nothing computed, nothing scaled
    const SpectrumRecord dark = Record({100, 100});
    handler.Store(kDarkSlot, &dark);
    handler.DrawSpectrum();
    // The drawing without a result did not use up the one scaling: the first drawing with a result
    // still sets the range, here the two points at 400 and 401 nm.
    EXPECT_EQ(graph.xFrom, 400);
    EXPECT_EQ(graph.xTo, 401);
}

}  // namespace
}  // namespace sorvanta
