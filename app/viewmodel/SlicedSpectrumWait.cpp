/*
 * Waits for a spectrum in a loop of short waits and calls the owner's work after each one that
 * brings nothing, unless the wait is over. Next starts from the node's present count of stored
 * spectra, After from a count the caller noted earlier. The start of the first wait and the
 * given-up flag outlast a single call, so one object carries a whole operation.
 */
#include "SlicedSpectrumWait.h"

#include <algorithm>
#include <utility>

#include "SpectrometerNode.h"
#include "SpectrumRecord.h"

namespace sorvanta {

SlicedSpectrumWait::SlicedSpectrumWait(CSpectrometerNode& node, BetweenSlices between)
    : node(node), between(std::move(between)) {}

SpectrumWaitResult SlicedSpectrumWait::Next(SpectrumRecord& record) { return After(node.StoredSpectra(), record); }

SpectrumWaitResult SlicedSpectrumWait::After(std::uint64_t seen, SpectrumRecord& record) {
    if (givenUp) {
        return SpectrumWaitResult::GivenUp;
    }
    const Clock::time_point start = Clock::now();
    if (!firstWait) {
        firstWait = start;
    }
    const Clock::time_point end = start + node.NextSpectrumTimeout();
    for (;;) {
        int count = static_cast<int>(record.values.size());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // The last slice shrinks to the time left: with 7 ms to go it waits 7 ms, and past the end
        // 0 instead of a negative time.
        const auto slice = std::clamp(left, std::chrono::milliseconds(0), kSlice);
        if (node.WaitForSpectrumAfter(seen, record.values.data(), count, slice) == 1) {
            return SpectrumWaitResult::Arrived;
        }
        // Nothing can arrive without points to copy or an acquisition thread to store them.
        if (record.values.empty() || !node.AcquisitionRunning() || Clock::now() >= end) {
            return SpectrumWaitResult::Missed;
        }
        // The time counts from the operation's first wait, not from this call, so progress shown
        // by the callback runs on from one spectrum to the next.
        if (!between(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *firstWait))) {
            givenUp = true;
            return SpectrumWaitResult::GivenUp;
        }
    }
}

}  // namespace sorvanta
