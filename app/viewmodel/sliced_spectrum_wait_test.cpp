// Waits for spectra in slices: the waiting thread works between them, the time it is told runs
// over the whole operation, and a wait given up or without an acquisition ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "FakeSpectrometerSource.h"
#include "SlicedSpectrumWait.h"
#include "SpectrometerNode.h"
#include "SpectrumRecord.h"

namespace sorvanta {
namespace {

using std::chrono::milliseconds;
using testing::LiveNode;

SpectrumRecord RecordOf(int points) {
    SpectrumRecord record;
    record.values.assign(static_cast<std::size_t>(points), 0.0);
    return record;
}

// A wait's time-out follows the node's integration time: this one's, 10 s, is long enough for a
// spectrum let through to be stored on a busy machine (the fake device never pauses).
void GiveTheWaitsTime(CSpectrometerNode& node) { node.SetIntegrationTime(3000000); }

// A spectrum that comes only after the waiting thread has worked between several slices: a
// wait that blocked until its spectrum or its time-out would miss it.
TEST(SlicedSpectrumWaitTest, TheWaitingThreadWorksBetweenSlicesUntilTheSpectrumComes) {
    LiveNode live({1.0, 2.0, 3.0});
    GiveTheWaitsTime(live.node);
    int calls = 0;
    SlicedSpectrumWait wait(live.node, [&](milliseconds) {
        if (++calls == 5) {
            live.device->SetValues({7.0, 8.0, 9.0});
            live.device->AllowReads(1);
        }
        return true;
    });
    SpectrumRecord record = RecordOf(3);
    EXPECT_EQ(wait.Next(record), SpectrumWaitResult::Arrived);
    EXPECT_EQ(record.values, (std::vector<double>{7.0, 8.0, 9.0}));
    // Let through at the fifth, the spectrum is stored within that slice or, on a busy machine, a
    // later one.
    EXPECT_GE(calls, 5);
    EXPECT_FALSE(wait.GivenUp());
}

// An operation of many waits (a search) is told the time since its first wait, so that what it
// shows after a while (a progress window) shows however short each wait is.
TEST(SlicedSpectrumWaitTest, TheTimeBetweenSlicesRunsFromTheOperationsFirstWait) {
    LiveNode live({1.0});
    GiveTheWaitsTime(live.node);
    std::vector<milliseconds> told;
    int callsThisWait = 0;
    SlicedSpectrumWait wait(live.node, [&](milliseconds sinceFirstWait) {
        told.push_back(sinceFirstWait);
        if (++callsThisWait == 3) {
            live.device->AllowReads(1);
        }
        return true;
    });
    SpectrumRecord record = RecordOf(1);
    for (int i = 0; i < 3; ++i) {
        callsThisWait = 0;
        ASSERT_EQ(wait.Next(record), SpectrumWaitResult::Arrived) << "wait " << i;
    }
    // Three slices a wait, and on a busy machine more, where a spectrum is stored a slice late.
    ASSERT_GE(told.size(), 9u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // Every slice ran out before the last call; a count that began again with each wait would
    // have told only the slices of the last wait.
    EXPECT_GE(told.back(), static_cast<int>(told.size()) * SlicedSpectrumWait::kSlice);
}

// A wait that the work between the slices gives up ends at once, and so does every later one.
TEST(SlicedSpectrumWaitTest, AWaitGivenUpEndsThisAndEveryLaterWait) {
    LiveNode live({1.0});
    int calls = 0;
    SlicedSpectrumWait wait(live.node, [&](milliseconds) { return ++calls < 2; });
    SpectrumRecord record = RecordOf(1);
    EXPECT_EQ(wait.Next(record), SpectrumWaitResult::GivenUp);
    EXPECT_TRUE(wait.GivenUp());
    live.device->AllowReads(1);
    EXPECT_EQ(wait.Next(record), SpectrumWaitResult::GivenUp);
    EXPECT_EQ(calls, 2);
}

// Without an acquisition thread, or without points to copy, nothing can come: no slices.
TEST(SlicedSpectrumWaitTest, NothingToWaitForEndsAtOnce) {
    auto device = std::make_shared<testing::FakeDevice>();
    CSpectrometerNode closed(device->MakeSource(), [](int) {});
    int calls = 0;
    SlicedSpectrumWait withoutThread(closed, [&](milliseconds) { return ++calls > 0; });
    SpectrumRecord record = RecordOf(4);
    EXPECT_EQ(withoutThread.Next(record), SpectrumWaitResult::Missed);

    LiveNode live({1.0});
    SlicedSpectrumWait withoutPoints(live.node, [&](milliseconds) { return ++calls > 0; });
    SpectrumRecord empty;
    EXPECT_EQ(withoutPoints.Next(empty), SpectrumWaitResult::Missed);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sorvanta
