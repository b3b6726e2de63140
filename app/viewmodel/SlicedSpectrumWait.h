#pragma once
// Waiting for a spectrum in short slices, so that the thread that waits (the user-interface
// thread, whose windows must keep answering) does its own work between them: draw, answer the
// window system, show progress and take a Cancel. One object serves every wait of an operation
// (a take, a search of many spectra), and tells the work between the slices how long the
// operation has been waiting.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "MeasurementWizardLogic.h"

namespace sorvanta {

class CSpectrometerNode;
struct SpectrumRecord;

class SlicedSpectrumWait {
public:
    // The work between two slices, given the time since the operation's first wait began; false
    // gives the wait up.
    using BetweenSlices = std::function<bool(std::chrono::milliseconds sinceFirstWait)>;

    SlicedSpectrumWait(CSpectrometerNode& node, BetweenSlices between);

    // Waits, at most the node's time-out for a next spectrum, for a spectrum stored after the
    // first `seen` ones and copies it into the record's values.
    SpectrumWaitResult After(std::uint64_t seen, SpectrumRecord& record);
    // The same for the next spectrum.
    SpectrumWaitResult Next(SpectrumRecord& record);
    // The same as a waiter for the wizard's logic.
    SpectrumWaiter Waiter() {
        return [this](SpectrumRecord& record) { return Next(record); };
    }

    // Whether the work between the slices gave a wait up; later waits then end at once.
    bool GivenUp() const { return givenUp; }

    // The longest the waiting thread waits at once.
    static constexpr std::chrono::milliseconds kSlice{20};

private:
    using Clock = std::chrono::steady_clock;

    CSpectrometerNode& node;
    BetweenSlices between;
    std::optional<Clock::time_point> firstWait;
    bool givenUp = false;
};

}  // namespace sorvanta
