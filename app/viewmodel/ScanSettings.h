#pragma once
// How scan settings entered by the user reach the spectrometer node and spectrometer 0. The node
// keeps the settings; the device always receives the node's value after a change, and the
// node's settings-changed notifier then lets every graph window show what was stored.
//
// Two rules exist. The graph window's edits and spin buttons clamp: an integration time to the
// device's range, scans to average below 1 to 1, a boxcar width below 0 to 0. The wizard pages
// and the scan dialogs store only what lies in range, the integration time within the device's
// limits. Both keep the stored scans to average for values above 1000 and the stored boxcar width
// for values above 100.

#include <string>
#include <string_view>

namespace sorvanta {

class CSpectrometerNode;

constexpr int kMinimumScansToAverage = 1;
constexpr int kMaximumScansToAverage = 1000;
constexpr int kMinimumBoxcarWidth = 0;
constexpr int kMaximumBoxcarWidth = 100;

// The decimal integer at the start of an edit's text (blanks, an optional sign, digits); 0 when
// the text does not start with one. Values beyond the int range saturate.
int ReadEditInteger(std::string_view text);

// Milliseconds as microseconds, saturated at the int range.
int MillisecondsToMicroseconds(int milliseconds);
// Microseconds as whole milliseconds, toward zero.
constexpr int MicrosecondsToMilliseconds(int microseconds) { return microseconds / 1000; }

// The device's integration-time limits in whole milliseconds (toward zero); 0 to 0 without a
// device.
struct MillisecondRange {
    int minimum = 0;
    int maximum = 0;
};
MillisecondRange IntegrationRangeMs(CSpectrometerNode& node);
// Whether the device takes this integration time: within `IntegrationRangeMs`.
bool IntegrationTimeAllowed(CSpectrometerNode& node, int milliseconds);
// Whether the wizard pages and the scan dialogs store these scans to average (1 to 1000) or this
// boxcar width (0 to 100).
constexpr bool ScansToAverageAllowed(int scans) {
    return scans >= kMinimumScansToAverage && scans <= kMaximumScansToAverage;
}
constexpr bool BoxcarWidthAllowed(int pixels) { return pixels >= kMinimumBoxcarWidth && pixels <= kMaximumBoxcarWidth; }
// "The integration time must lie between <minimum> and <maximum> ms."
std::string IntegrationRangeMessage(const MillisecondRange& range);
// What the scan dialogs' commands say when they keep a value that the node does not store.
constexpr const char* kScansToAverageRangeMessage = "The scans to average must lie between 1 and 1000.";
constexpr const char* kBoxcarWidthRangeMessage = "The boxcar width must lie between 0 and 100 pixels.";

// --- the graph window's edits and spin buttons ---
void EnterIntegrationTime(CSpectrometerNode& node, int milliseconds);
void EnterScansToAverage(CSpectrometerNode& node, int scans);
void EnterBoxcarWidth(CSpectrometerNode& node, int pixels);

// --- the wizard pages and the scan dialogs ---
// Each stores a value in range (true); otherwise the node keeps its value (false). Either way the
// device receives the node's value and the notifier runs.
bool ApplyIntegrationTime(CSpectrometerNode& node, int milliseconds);
bool ApplyScansToAverage(CSpectrometerNode& node, int scans);
bool ApplyBoxcarWidth(CSpectrometerNode& node, int pixels);

}  // namespace sorvanta
