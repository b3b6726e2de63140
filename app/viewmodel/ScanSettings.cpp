/*
 * Turns typed text and numbers into scan settings, stores them in the node and passes the node's
 * value to its device, if there is one. The Enter functions force a value up or into bounds first,
 * while the Apply functions store it only when it is allowed; for scans and boxcar width, Enter
 * ends in Apply. Integration times come in as milliseconds and are stored as microseconds. Each
 * change ends with the settings-changed notice, after the device has been set.
 */
#include "ScanSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "SpectrometerNode.h"

namespace sorvanta {

namespace {

// Sends what the node holds, not what was entered, so a refused entry sends the earlier time
// again.
void PassIntegrationTime(CSpectrometerNode& node) {
    if (SpectrometerSource* device = node.Source()) device->SetIntegrationTime(node.IntegrationTime());
    node.NotifySettingsChanged();
}

}  // namespace

int ReadEditInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The cap at every digit keeps the next multiplication within 64 bits however long the
        // text is. It lies one above INT_MAX because INT_MIN needs it: "-2147483648" collects
        // 2147483648 and is then negated.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{INT_MAX} + 1);
    }
    if (negative) value = -value;
    // Without a minus sign the extra one is cut off here: "2147483648" gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int MillisecondsToMicroseconds(int milliseconds) {
    // The product is made in 64 bits before it is limited: 3000000 ms would be 3000000000
    // microseconds and becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{milliseconds} * 1000, INT_MIN, INT_MAX));
}

MillisecondRange IntegrationRangeMs(CSpectrometerNode& node) {
    SpectrometerSource* device = node.Source();
    // The empty range runs from 0 to 0, so without a device IntegrationTimeAllowed accepts 0 ms
    // alone.
    if (device == nullptr) return {};
    return {MicrosecondsToMilliseconds(device->MinimumIntegrationTime()),
            MicrosecondsToMilliseconds(device->MaximumIntegrationTime())};
}

bool IntegrationTimeAllowed(CSpectrometerNode& node, int milliseconds) {
    const MillisecondRange range = IntegrationRangeMs(node);
    return milliseconds >= range.minimum && milliseconds <= range.maximum;
}

std::string IntegrationRangeMessage(const MillisecondRange& range) {
    return "The integration time must lie between " + std::to_string(range.minimum) + " and " +
           std::to_string(range.maximum) + " ms.";
}

void EnterIntegrationTime(CSpectrometerNode& node, int milliseconds) {
    const MillisecondRange range = IntegrationRangeMs(node);
    // A device whose limits cross leaves the value at its minimum, as a clamp to [min, max] does.
    const int clamped = std::max(std::min(milliseconds, range.maximum), range.minimum);
    node.SetIntegrationTime(MillisecondsToMicroseconds(clamped));
    PassIntegrationTime(node);
}

void EnterScansToAverage(CSpectrometerNode& node, int scans) {
    // Only the lower bound is forced here: 0 becomes 1, while 1500 goes on unchanged to
    // ApplyScansToAverage, which refuses it and keeps the stored count.
    ApplyScansToAverage(node, std::max(scans, kMinimumScansToAverage));
}

void EnterBoxcarWidth(CSpectrometerNode& node, int pixels) { ApplyBoxcarWidth(node, std::max(pixels, kMinimumBoxcarWidth)); }

bool ApplyIntegrationTime(CSpectrometerNode& node, int milliseconds) {
    const bool allowed = IntegrationTimeAllowed(node, milliseconds);
    if (allowed) node.SetIntegrationTime(MillisecondsToMicroseconds(milliseconds));
    PassIntegrationTime(node);
    return allowed;
}

bool ApplyScansToAverage(CSpectrometerNode& node, int scans) {
    const bool allowed = ScansToAverageAllowed(scans);
    if (allowed) node.SetScansToAverage(scans);
    // The count is read back from the node, so node and device agree even after a refusal.
    if (SpectrometerSource* device = node.Source()) device->SetScansToAverage(node.ScansToAverage());
    node.NotifySettingsChanged();
    return allowed;
}

bool ApplyBoxcarWidth(CSpectrometerNode& node, int pixels) {
    const bool allowed = BoxcarWidthAllowed(pixels);
    if (allowed) node.SetBoxcarWidth(pixels);
    if (SpectrometerSource* device = node.Source()) device->SetBoxcarWidth(node.BoxcarWidth());
    node.NotifySettingsChanged();
    return allowed;
}

}  // namespace sorvanta
