// The spectrometer node under the two concurrent patterns of the program, for ThreadSanitizer (the
// test also runs in the plain build): start-up, where the user-interface thread reads a spectrum
// while the acquisition thread reads, and exit, where the shutdown races copies and waits of
// other threads. Every copy must be whole: its count matches its buffers, and its points come
// from one read (read k of the fake device gives every point the value k).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "FakeSpectrometerSource.h"
#include "SpectrometerNode.h"

namespace sorvanta {
namespace {

using testing::Eventually;
using testing::FakeDevice;

constexpr int kPixels = 64;

// Whether a copy is whole: as many values and wavelengths as its count, all values from one read.
::testing::AssertionResult Whole(const SpectrumRecord& copy) {
    if (copy.count != static_cast<int>(copy.values.size()) || copy.count != static_cast<int>(copy.wavelengths.size())) {
        return ::testing::AssertionFailure() << "count " << copy.count << " with " << copy.values.size() << " values and "
                                             << copy.wavelengths.size() << " wavelengths";
    }
    if (!std::all_of(copy.values.begin(), copy.values.end(), [&](double v) { return v == copy.values.front(); })) {
        return ::testing::AssertionFailure() << "points of two reads";
    }
    return ::testing::AssertionSuccess();
}

TEST(NodeRaces, AStartUpReadOnTheUserInterfaceThreadWhileTheThreadAcquires) {
    auto device = std::make_shared<FakeDevice>();
    device->SetPixels(kPixels);
    CSpectrometerNode node(device->MakeSource(), [](int) {});
    ASSERT_EQ(node.OpenSpectrometers(), 1);
    int reads = 0;
    for (int i = 0; i < 200; ++i) {
        if (node.ReadSpectrum() != nullptr) ++reads;
        SpectrumRecord copy;
        node.CopyLatestSpectrum(copy);
        ASSERT_TRUE(Whole(copy)) << "after " << i << " reads";
        ASSERT_EQ(copy.count, kPixels);
    }
    EXPECT_EQ(reads, 200);
    EXPECT_TRUE(node.AcquisitionRunning()) << "both threads read side by side";
    node.Shutdown();
}

TEST(NodeRaces, AShutdownRacesCopiesAndWaitsOfOtherThreads) {
    for (int round = 0; round < 20; ++round) {
        auto device = std::make_shared<FakeDevice>();
        device->SetPixels(kPixels);
        CSpectrometerNode node(device->MakeSource(), [](int) {});
        ASSERT_EQ(node.OpenSpectrometers(), 1);

        std::atomic<bool> done{false};
        std::atomic<int> copies{0}, waits{0};
        std::thread copier([&] {
            while (!done) {
                SpectrumRecord copy;
                node.CopyLatestSpectrum(copy);
                EXPECT_TRUE(Whole(copy));
                ++copies;
            }
        });
        std::thread waiter([&] {
            std::vector<double> buffer(kPixels + 8, -1.0);
            while (!done) {
                int count = static_cast<int>(buffer.size());
                if (node.WaitForNextSpectrum(buffer.data(), count) == 1) {
                    EXPECT_EQ(count, kPixels);
                    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.begin() + count, [&](double v) { return v == buffer[0]; }));
                    ++waits;
                } else {
                    EXPECT_EQ(count, 0);
                }
            }
        });
        ASSERT_TRUE(Eventually([&] { return copies > 10 && waits > 2; })) << "round " << round;
        node.Shutdown();
        done = true;
        copier.join();
        waiter.join();
        SpectrumRecord after;
        node.CopyLatestSpectrum(after);
        EXPECT_EQ(after.count, 0);
        EXPECT_TRUE(Whole(after));
    }
}

}  // namespace
}  // namespace sorvanta
