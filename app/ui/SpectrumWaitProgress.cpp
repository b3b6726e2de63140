#include "SpectrumWaitProgress.h"

#include <algorithm>
#include <utility>

#include "MessageTexts.h"
#include "SpectrometerNode.h"
#include "SpectrumRecord.h"

namespace sorvanta {

SpectrumWaitProgress::SpectrumWaitProgress(wxWindow* parent, CSpectrometerNode& node, wxString message)
    : parent(parent), node(node), message(std::move(message)) {}

SpectrumWaitProgress::~SpectrumWaitProgress() = default;

SpectrumWaitResult SpectrumWaitProgress::Next(SpectrumRecord& record) { return After(node.StoredSpectra(), record); }

SpectrumWaitResult SpectrumWaitProgress::After(std::uint64_t seen, SpectrumRecord& record) {
    if (givenUp) {
        return SpectrumWaitResult::GivenUp;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + node.NextSpectrumTimeout();
    for (;;) {
        int count = static_cast<int>(record.values.size());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        const auto slice = std::clamp(left, std::chrono::milliseconds(0), kSlice);
        if (node.WaitForSpectrumAfter(seen, record.values.data(), count, slice) == 1) {
            return SpectrumWaitResult::Arrived;
        }
        // Nothing can arrive without points to copy or an acquisition thread to store them.
        if (record.values.empty() || !node.AcquisitionRunning() || Clock::now() >= end) {
            return SpectrumWaitResult::Missed;
        }
        if (Clock::now() - start >= kQuietWait && !KeepUserInformed()) {
            givenUp = true;
            return SpectrumWaitResult::GivenUp;
        }
    }
}

bool SpectrumWaitProgress::KeepUserInformed() {
    if (!progress) {
        progress = std::make_unique<wxGenericProgressDialog>(kApplicationTitle, message, 100, parent,
                                                             wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    }
    // Also draws the windows and answers the Cancel button.
    return progress->Pulse();
}

}  // namespace sorvanta
