/*
 * Runs the scan, dark and reference pages in order, carries scan settings between pages and node,
 * and searches for an integration time by trial. The scan page's settings are copied to the other
 * two pages each time it goes forward, with placeholders filled from the node. The search changes
 * the node through the same Apply functions as the pages and reports a time it found in the page's
 * settings.
 */
#include "MeasurementWizardLogic.h"

#include <algorithm>
#include <cmath>

#include "ScanSettings.h"
#include "SpectrometerNode.h"

namespace sorvanta {

namespace {

constexpr int kSearchStartMs = 10;
constexpr std::uint32_t kSearchMilliseconds = 5000;
constexpr int kLongestStepMs = 5000;
// Shares of the device's maximum intensity. With a maximum of 60000, a peak from 45000 to 51000 is
// accepted and the next trial aims at 48000.
constexpr double kLowShare = 0.75;
constexpr double kHighShare = 0.85;
constexpr double kTargetShare = 0.8;

// Whether tick `a` lies after tick `b`, on a clock that wraps.
bool Later(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) > 0; }

}  // namespace

bool WaitForSpectrumInto(CSpectrometerNode& node, SpectrumRecord& record) {
    int count = static_cast<int>(record.values.size());
    return node.WaitForNextSpectrum(record.values.data(), count) == 1;
}

std::uint64_t TakeWaitsAfter(std::uint64_t storedAtApply, std::uint64_t storedNow) {
    // With 7 spectra stored at the apply, a press at 7 waits for one after 8, and a press at 12
    // for one after 12.
    return std::max(SpectraBeforeSettings(storedAtApply), storedNow);
}

PageScanSettings PageSettingsFrom(const CSpectrometerNode& node, int integrationMs, int boxcarWidth,
                                  int scansToAverage) {
    PageScanSettings page;
    page.integrationMs = integrationMs != 0 ? integrationMs : MicrosecondsToMilliseconds(node.IntegrationTime());
    page.scansToAverage = scansToAverage != 0 ? scansToAverage : node.ScansToAverage();
    // A width of 0 is taken as given here, while 0 in the other two settings means the node's
    // value.
    page.boxcarWidth = boxcarWidth != kNodeBoxcarWidth ? boxcarWidth : node.BoxcarWidth();
    return page;
}

PageScanSettings NodeScanSettings(const CSpectrometerNode& node) {
    return {MicrosecondsToMilliseconds(node.IntegrationTime()), node.BoxcarWidth(), node.ScansToAverage()};
}

void ApplyDarkReferenceSettings(CSpectrometerNode& node, const PageScanSettings& settings) {
    ApplyScansToAverage(node, settings.scansToAverage);
    ApplyIntegrationTime(node, settings.integrationMs);
    ApplyBoxcarWidth(node, settings.boxcarWidth);
}

void ApplyScanPageSettings(CSpectrometerNode& node, const PageScanSettings& settings) {
    ApplyIntegrationTime(node, settings.integrationMs);
    ApplyScansToAverage(node, settings.scansToAverage);
    ApplyBoxcarWidth(node, settings.boxcarWidth);
}

int RunMeasurementWizard(MeasurementWizardPages& pages, const CSpectrometerNode& node) {
    for (;;) {
        if (pages.ShowScanPage() != kWizardNext) {
            return kWizardCancel;
        }
        const PageScanSettings& scan = pages.ScanSettings();
        const PageScanSettings taken =
            PageSettingsFrom(node, scan.integrationMs, scan.boxcarWidth, scan.scansToAverage);
        // Filled before the inner loop, so Back on the reference page shows the dark page without
        // resetting the settings of either.
        pages.ReferenceSettings() = taken;
        pages.DarkSettings() = taken;
        for (;;) {
            const int dark = pages.ShowDarkPage();
            if (dark == kWizardBack) break;  // the whole wizard again
            if (dark != kWizardNext) return kWizardCancel;
            const int reference = pages.ShowReferencePage();
            if (reference != kWizardBack) return reference;
        }
    }
}

int AutoSetIntegrationTime(CSpectrometerNode& node, SpectrumRecord& record, PageScanSettings& page,
                           const TickClock& clock, const SpectrumWaiter& wait) {
    SpectrometerSource* device = node.Source();
    if (device == nullptr) {
        return 0;
    }
    // A trial beyond the device's limits would not be taken: the search would measure another
    // time than the one it means. The first trial too.
    const MillisecondRange limits = IntegrationRangeMs(node);
    const int floorMs = std::max(limits.minimum, 1);
    // The ceiling is kept from falling below the floor, as std::clamp requires.
    const int ceilingMs = std::max(limits.maximum, floorMs);
    int t = std::clamp(kSearchStartMs, floorMs, ceilingMs);
    ApplyScansToAverage(node, 1);
    ApplyIntegrationTime(node, t);

    const double maximum = device->MaximumIntensity();
    const double low = kLowShare * maximum;
    const double high = kHighShare * maximum;
    const double target = kTargetShare * maximum;
    const std::uint32_t deadline = clock() + kSearchMilliseconds;

    for (;;) {
        // The first spectrum may still have been taken with the previous setting.
        for (int i = 0; i < 2; ++i) {
            if (wait(record) == SpectrumWaitResult::GivenUp) {
                return 0;
            }
        }
        // A negative pixel count becomes 0 before the unsigned conversion, and taking the smaller
        // size keeps the peak search inside the buffer.
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(node.PixelCount(), 0)), record.values.size());
        if (n == 0) {
            return 0;
        }
        const double peak = *std::max_element(record.values.begin(), record.values.begin() + static_cast<long>(n));
        // A saturated peak does not tell how far the light exceeds the range, so there is no ratio
        // to scale by and the time is halved: 10, 5, 2, 1 ms, and then 0 falls below a floor of 1
        // ms and ends the search.
        if (peak == maximum) {
            t /= 2;
            if (t < floorMs) {
                ApplyIntegrationTime(node, floorMs);
                return 0;
            }
        } else if (peak <= 0.0) {
            return 0;
        } else if (peak > high) {
            // A peak of 54000 out of 60000 at 10 ms gives 48000 / 54000 * 10 = 8.9, cut to 8 ms.
            t = std::max(static_cast<int>(std::trunc(target / peak * t)), floorMs);
        } else if (peak >= low) {
            page.integrationMs = t;
            return 1;
        } else {
            // Gives up when another exposure of the present length would end after the deadline.
            if (Later(clock() + static_cast<std::uint32_t>(t), deadline)) {
                return 0;
            }
            // A peak of 12000 out of 60000 at 10 ms gives 40 ms. The limit is applied while the
            // value is still a double, because a faint peak can give a quotient too large for an
            // int.
            t = static_cast<int>(std::min(std::trunc(target / peak * t), static_cast<double>(kLongestStepMs)));
        }
        t = std::min(t, ceilingMs);
        ApplyIntegrationTime(node, t);
        if (!Later(deadline, clock())) {
            return 0;
        }
    }
}

}  // namespace sorvanta
