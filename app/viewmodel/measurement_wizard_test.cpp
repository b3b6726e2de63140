// The measurement wizard's page order, the settings its pages pass on, and the automatic search
// for an integration time.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

#include "FakeSpectrometerSource.h"
#include "MeasurementWizardLogic.h"
#include "SpectrometerNode.h"

namespace sorvanta {
namespace {

using testing::FakeDevice;

// Pages that close with scripted codes and log what was shown.
class ScriptedPages : public MeasurementWizardPages {
public:
    explicit ScriptedPages(std::deque<int> codes) : codes(std::move(codes)) {}
    int ShowScanPage() override { return Show('S'); }
    int ShowDarkPage() override { return Show('D'); }
    int ShowReferencePage() override { return Show('R'); }
    // The settings are handed out by reference: what the runner writes into the dark and reference
    // settings stays in these members for the tests to read.
    PageScanSettings& ScanSettings() override { return scan; }
    PageScanSettings& DarkSettings() override { return dark; }
    PageScanSettings& ReferenceSettings() override { return reference; }

    std::string shown;
    PageScanSettings scan, dark, reference;

private:
    // Logs one letter per page shown and takes the next code. When the script has run out it
    // answers Cancel, so an unexpected extra page ends the run and shows up as an extra letter.
    int Show(char page) {
        shown += page;
        if (codes.empty()) return kWizardCancel;
        const int code = codes.front();
        codes.pop_front();
        return code;
    }
    std::deque<int> codes;
};

TEST(MeasurementWizardTest, RunnerFollowsThePageCodes) {
    const int N = kWizardNext, B = kWizardBack, F = kWizardFinish, C = kWizardCancel;
    const struct {
        std::deque<int> codes;
        const char* shown;
        int result;
    } cases[] = {
        {{N, N, F}, "SDR", F},
        {{C}, "S", C},
        {{B}, "S", C},                       // the scan page has no Back
        {{N, C}, "SD", C},
        {{N, N, C}, "SDR", C},
        {{N, B, N, N, F}, "SDSDR", F},       // Back on the dark page starts again
        {{N, N, B, N, F}, "SDRDR", F},       // Back on the reference page shows the dark page
        {{N, N, B, B, C}, "SDRDS", C},
        {{N, N, 7}, "SDR", 7},               // the reference page's own code
    };
    CSpectrometerNode node(std::make_shared<FakeDevice>()->MakeSource());
    for (const auto& c : cases) {
        ScriptedPages pages(c.codes);
        EXPECT_EQ(RunMeasurementWizard(pages, node), c.result) << c.shown;
        EXPECT_EQ(pages.shown, c.shown);
    }
}

TEST(MeasurementWizardTest, DarkAndReferencePagesTakeTheScanPagesValuesOrTheNodes) {
    CSpectrometerNode node(std::make_shared<FakeDevice>()->MakeSource());
    // In microseconds: 250999 becomes 250 on the pages, since the part below a millisecond is cut
    // off, not rounded.
    node.SetIntegrationTime(250999);
    node.SetScansToAverage(4);
    node.SetBoxcarWidth(3);
    ScriptedPages pages({kWizardNext, kWizardNext, kWizardFinish});
    // The fields are integration time, boxcar width and scans to average. A 0 for the first and
    // last means "take the node's value"; the boxcar width needs its own marker because 0 is a
    // valid width.
    pages.scan = {0, kNodeBoxcarWidth, 0};
    RunMeasurementWizard(pages, node);
    EXPECT_EQ(pages.dark.integrationMs, 250);
    EXPECT_EQ(pages.dark.scansToAverage, 4);
    EXPECT_EQ(pages.dark.boxcarWidth, 3);
    EXPECT_EQ(pages.reference.integrationMs, 250);

    // The run ends on the dark page, yet the reference settings are checked below as well: the
    // scan page's values go to both later pages before either of them decides how the wizard ends.
    pages = ScriptedPages({kWizardNext, kWizardCancel});
    pages.scan = {12, 5, 5};
    RunMeasurementWizard(pages, node);
    EXPECT_EQ(pages.dark.integrationMs, 12);
    EXPECT_EQ(pages.dark.boxcarWidth, 5);
    EXPECT_EQ(pages.reference.scansToAverage, 5);
    // The node still reports 250 ms and 4 scans, so passing 12 and 5 from page to page did not
    // change the node's own settings.
    const PageScanSettings made = NodeScanSettings(node);
    EXPECT_EQ(made.integrationMs, 250);
    EXPECT_EQ(made.scansToAverage, 4);
}

TEST(MeasurementWizardTest, PagesApplyTheirSettingsInTheirOrderAndOnlyInRange) {
    auto device = std::make_shared<FakeDevice>();
    CSpectrometerNode node(device->MakeSource());
    // A width of 150 and 1001 scans are out of range, so the node's current 0 and 1 are sent in
    // their place, while the valid 20 ms goes through as 20000 microseconds.
    ApplyDarkReferenceSettings(node, {20, 150, 1001});
    ApplyScanPageSettings(node, {30, 6, 8});
    // The log fixes the order of the calls too: the dark and reference pages send the scans before
    // the integration time, the scan page sends the integration time first.
    const std::vector<std::string> expected = {
        "SetScansToAverage 1", "SetIntegrationTime 20000", "SetBoxcarWidth 0",  // out of range: the node's
        "SetIntegrationTime 30000", "SetScansToAverage 8", "SetBoxcarWidth 6"};
    EXPECT_EQ(device->SettingsLog(), expected);
}

// A spectrometer whose peak grows with the integration time (counts per millisecond), clipped at
// its maximum intensity.
class LinearLight : public SpectrometerSource {
public:
    explicit LinearLight(double countsPerMs) : countsPerMs(countsPerMs) {}
    int OpenAll() override { return 1; }
    void CloseAll() override {}
    void SetStrobeEnable(int) override {}
    int MaximumIntensity() override { return 65535; }
    int MinimumIntegrationTime() override { return minimumUs; }
    int MaximumIntegrationTime() override { return maximumUs; }
    void SetIntegrationTime(int us) override {
        integrationUs = us;
        if (us > 0) largest = std::max(largest.load(), us);
    }
    void SetScansToAverage(int) override {}
    void SetBoxcarWidth(int) override {}
    // The peak is proportional to the integration time until it clips: at 1000 counts per
    // millisecond, 10000 microseconds give 10000 counts, and anything beyond 65.5 ms gives 65535.
    // The short sleep keeps a caller that reads in a loop from spinning.
    std::vector<double> Spectrum() override {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        const double peak = std::min(countsPerMs * integrationUs / 1000.0, 65535.0);
        return {peak / 2, peak, peak / 3, 0.0};
    }
    bool SpectrumValid() override { return true; }
    std::vector<double> Wavelengths() override { return {400, 401, 402, 403}; }
    std::string SerialNumber() override { return "L"; }

    // Atomic, so that the tests can read these while another thread sets the integration time.
    std::atomic<int> integrationUs{0};
    std::atomic<int> largest{0};
    double countsPerMs;
    int minimumUs = 1000;
    int maximumUs = 65000000;
};

class AutoIntegrationTest : public ::testing::Test {
protected:
    // Runs one search against a LinearLight and a simulated clock. The node owns the source;
    // `light` is a plain pointer into it, valid until the node is destroyed or replaced by another
    // Search.
    int Search(double countsPerMs, std::uint32_t msPerTick, int maximumUs = 65000000, int minimumUs = 1000) {
        auto source = std::make_unique<LinearLight>(countsPerMs);
        light = source.get();
        light->minimumUs = minimumUs;
        light->maximumUs = maximumUs;
        node = std::make_unique<CSpectrometerNode>(std::move(source), [](int) {});
        node->OpenSpectrometers();
        node->CopyLatestSpectrum(record);
        // Recognisable values: a search that fails must leave the 77 in place, and one that
        // succeeds replaces it with the time found.
        page = {77, 2, 9};
        std::uint32_t now = 0xFFFFF000u;  // the search also works across the tick counter's wrap
        // Time advances by msPerTick per reading, not with the real clock, so a deadline of
        // seconds is reached in a few calls. The start lies 4096 below the wrap: at 400 per
        // reading the eleventh reading passes it, and elapsed time must come from unsigned
        // subtraction to stay right.
        return AutoSetIntegrationTime(*node, record, page, [&] { return now += msPerTick; },
                                      [&](SpectrumRecord& r) {
                                          ++waits;
                                          // Giving up is decided before waiting, so with a limit
                                          // of 2 the third call returns without taking a spectrum.
                                          if (waits > waitsBeforeGivingUp) return SpectrumWaitResult::GivenUp;
                                          return WaitForSpectrumInto(*node, r) ? SpectrumWaitResult::Arrived
                                                                               : SpectrumWaitResult::Missed;
                                      });
    }
    void TearDown() override { node->Shutdown(); }

    int waits = 0;
    int waitsBeforeGivingUp = 1000;
    LinearLight* light = nullptr;
    std::unique_ptr<CSpectrometerNode> node;
    SpectrumRecord record;
    PageScanSettings page;
};

TEST_F(AutoIntegrationTest, ConvergesOnAPeakNearEightyPercent) {
    // 80 % of 65535 is 52428 counts, or 52.4 ms at this rate; the whole 52 ms gives 52000 counts,
    // 79.3 % of the maximum.
    EXPECT_EQ(Search(1000.0, 1), 1);  // 10 ms: 10000 counts; then 52 ms: 52000
    EXPECT_EQ(page.integrationMs, 52);
    EXPECT_EQ(node->IntegrationTime(), 52000);
    EXPECT_EQ(node->ScansToAverage(), 1);
}

TEST_F(AutoIntegrationTest, BoundariesOfTheTargetBandCountAsFound) {
    // The rates put the peak of the first trial, 10 ms, on 75 % and then 85 % of the maximum, so
    // the search ends there without a second trial.
    EXPECT_EQ(Search(0.75 * 65535 / 10, 1), 1);
    EXPECT_EQ(page.integrationMs, 10);
    // Shuts the first node down before the second Search replaces it; the fixture's own TearDown
    // then does the same for the second node.
    TearDown();
    EXPECT_EQ(Search(0.85 * 65535 / 10, 1), 1);
    EXPECT_EQ(page.integrationMs, 10);
}

TEST_F(AutoIntegrationTest, SaturationHalvesDownToTheDeviceMinimumAndFails) {
    // At this rate even the minimum of 1 ms asks for 1000000 counts, so the peak is clipped at
    // each trial and its true height stays unknown; halving is the way down until the device's
    // minimum.
    EXPECT_EQ(Search(1e6, 1), 0);
    EXPECT_EQ(node->IntegrationTime(), 1000) << "left at the device's minimum";
    EXPECT_EQ(page.integrationMs, 77) << "the page keeps its own value";
}

TEST_F(AutoIntegrationTest, APeakThatDoesNotSettleEndsAtTheDeadline) {
    // 10 ms gives 60000 (too high), 8 ms gives 48000 (too low) and 8 ms again, until 5 s passed.
    EXPECT_EQ(Search(6000.0, 400), 0);
    EXPECT_EQ(page.integrationMs, 77);
}

TEST_F(AutoIntegrationTest, ATooLowPeakRaisesTheTimeByAtMostFiveSecondsPerStep) {
    // The first trial's peak is 0.1 counts, and scaling it straight to the target would ask for
    // over 5000 s; the limit per step turns that into a trial of 5 s.
    EXPECT_EQ(Search(0.01, 1), 0);  // 5 s more would pass the deadline
    EXPECT_EQ(light->largest, 5000000);
}

TEST_F(AutoIntegrationTest, TrialsStayWithinTheDeviceLimits) {
    // The same weak light, but the device's limit of 2 s now cuts the step before the 5 s limit
    // does, and the node is left at that value.
    EXPECT_EQ(Search(0.01, 1, 2000000), 0);
    EXPECT_EQ(light->largest, 2000000) << "a trial beyond the device's 2 s would not be taken";
    EXPECT_EQ(node->IntegrationTime(), 2000000);
}

TEST_F(AutoIntegrationTest, TheFirstTrialStaysWithinTheDeviceLimitsToo) {
    // The usual first trial, 10 ms, lies below this device's 20 ms; at 20 ms the peak is 80 %.
    EXPECT_EQ(Search(0.8 * 65535 / 20, 1, 65000000, 20000), 1);
    EXPECT_EQ(page.integrationMs, 20);
    EXPECT_EQ(node->IntegrationTime(), 20000);
}

TEST_F(AutoIntegrationTest, AWaitGivenUpEndsTheSearchAtOnce) {
    // The third wait belongs to the second trial, which explains both checks below: three waits
    // were counted, and the 5 s had already reached the device.
    waitsBeforeGivingUp = 2;  // the first trial's two spectra, then the user gives up
    EXPECT_EQ(Search(0.01, 1), 0);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(light->largest, 5000000) << "the second trial was set";
    EXPECT_EQ(page.integrationMs, 77);
}

TEST(TakeButtonTest, WaitsForASpectrumTakenWithTheAppliedSettings) {
    // The expected value is the larger of `now` and `atApply` + 1. A spectrum under way when the
    // settings were applied may still carry the old ones, so number 11 is passed over after an
    // apply at 10; once `now` is beyond that, as with 5 and 40, it decides alone.
    const struct {
        std::uint64_t atApply, now, after;
    } cases[] = {{10, 10, 11}, {10, 11, 11}, {10, 12, 12}, {0, 0, 1}, {5, 40, 40}};
    for (const auto& c : cases) EXPECT_EQ(TakeWaitsAfter(c.atApply, c.now), c.after) << c.atApply << " " << c.now;
}

TEST_F(AutoIntegrationTest, NoLightEndsAtOnce) {
    // A peak of 0 gives no ratio to scale the time by, so no second trial follows and the node
    // keeps the first trial's 10 ms.
    EXPECT_EQ(Search(0.0, 1), 0);
    EXPECT_EQ(node->IntegrationTime(), 10000);
}

}  // namespace
}  // namespace sorvanta
