#pragma once
// The measurement wizard without its windows: the order of its three pages (scan settings, dark,
// reference), the scan settings each page carries to the device, and the automatic search for an
// integration time that puts the highest peak near 80 % of saturation.

#include <cstdint>
#include <functional>

#include "WizardCodes.h"

namespace sorvanta {

class CSpectrometerNode;
struct SpectrumRecord;

struct PageScanSettings {
    int integrationMs = 0;
    int boxcarWidth = 0;
    int scansToAverage = 0;
};

// The values a dark or reference page takes: integrationMs 0 means the node's integration time,
// scansToAverage 0 the node's scans to average, boxcarWidth 65535 the node's boxcar width.
constexpr int kNodeBoxcarWidth = 65535;
PageScanSettings PageSettingsFrom(const CSpectrometerNode& node, int integrationMs, int boxcarWidth,
                                  int scansToAverage);
// The scan page's settings as made: the node's.
PageScanSettings NodeScanSettings(const CSpectrometerNode& node);

// What the dark and reference pages apply when they open: scans to average, integration time,
// boxcar width, each stored in the node only when in range and always passed to the device.
void ApplyDarkReferenceSettings(CSpectrometerNode& node, const PageScanSettings& settings);
// What the scan page applies from its edits: integration time, scans to average, boxcar width.
void ApplyScanPageSettings(CSpectrometerNode& node, const PageScanSettings& settings);

// The three pages as the runner sees them. Each Show runs a page modally and answers the code it
// closed with (kWizardCancel for a cancelled page).
class MeasurementWizardPages {
public:
    virtual ~MeasurementWizardPages() = default;
    virtual int ShowScanPage() = 0;
    virtual int ShowDarkPage() = 0;
    virtual int ShowReferencePage() = 0;
    virtual PageScanSettings& ScanSettings() = 0;
    virtual PageScanSettings& DarkSettings() = 0;
    virtual PageScanSettings& ReferenceSettings() = 0;
};

// Runs the pages in order: kWizardCancel when the wizard was cancelled or left otherwise than
// forward, else the code the reference page closed with (kWizardFinish). Back on the dark page
// starts again at the scan page; Back on the reference page shows the dark page again.
int RunMeasurementWizard(MeasurementWizardPages& pages, const CSpectrometerNode& node);

// Waits for the node's next spectrum into the record's values (which must hold the spectrum's
// points); false when none arrived.
bool WaitForSpectrumInto(CSpectrometerNode& node, SpectrumRecord& record);

// How a page waits for the next spectrum into a record's values: it arrived, none came within
// the node's time-out, or the user gave the wait up.
enum class SpectrumWaitResult { Arrived, Missed, GivenUp };
using SpectrumWaiter = std::function<SpectrumWaitResult(SpectrumRecord& record)>;

// A spectrum taken with the settings that a page applied when `storedAtApply` spectra were stored
// is one stored after the returned count: the one then in flight was begun with the settings
// before.
constexpr std::uint64_t SpectraBeforeSettings(std::uint64_t storedAtApply) { return storedAtApply + 1; }

// The spectrum that a take button must wait for: one taken with the page's settings, applied when
// `storedAtApply` spectra were stored, and in any case one stored after the press (`storedNow`).
// Wait for a spectrum stored after the returned count.
std::uint64_t TakeWaitsAfter(std::uint64_t storedAtApply, std::uint64_t storedNow);

// A millisecond tick that wraps at 2^32.
using TickClock = std::function<std::uint32_t()>;

// Searches for an integration time whose highest peak lies between 75 % and 85 % of the device's
// maximum intensity, starting at 10 ms with one scan, for at most 5 s; waits for spectra into
// `record` (whose values must hold the spectrum's points) through `wait`. 1 with
// `page.integrationMs` set when found, else 0; a wait given up ends the search with 0 at once. A
// peak of 0 or below ends the search at once (there is no light to scale), and every trial time
// lies within the device's limits (and is at least 1 ms).
int AutoSetIntegrationTime(CSpectrometerNode& node, SpectrumRecord& record, PageScanSettings& page,
                           const TickClock& clock, const SpectrumWaiter& wait);

}  // namespace sorvanta
