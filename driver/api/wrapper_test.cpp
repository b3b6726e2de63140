// The facade's main road on the simulated spectrometers: spectra and wavelengths through the
// members and the flat functions, what the simulated devices do with the settings, averaging that
// is bounded and can be stopped, the facade's life, and many spectra from more than one thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "Bench.h"
#include "Detector.h"
#include "JavaInspector.h"
#include "KMTBench.h"
#include "Kalvador_flat.h"
#include "SimulationControl.h"
#include "ThreadAttachment.h"
#include "ValuesForTests.h"
#include "Wrapper.h"
#include "WrapperExtensions.h"

namespace {

namespace sim = bvx::testing::simulation;

using bvx::testing::text;
using bvx::testing::values;

// Gives each test its own facade with both simulated devices open: device 0 has one channel of
// 2048 pixels, device 1 two channels of 1024. The assertion in SetUp keeps a test from running
// without them.
struct WrapperTest : ::testing::Test {
    Wrapper wrapper;
    void SetUp() override { ASSERT_EQ(wrapper.openAllSpectrometers(), 2); }
    std::vector<double> spectrum(int device = 0) { return values(wrapper.getSpectrum(device)); }
};

// ---- the road of one spectrum ----

TEST_F(WrapperTest, ASpectrumArrivesEqualAndInOrder) {
    // Takes one spectrum through the wrapper and one through the Java object directly. Exact
    // equality is possible because the simulation repeats itself while noise is off, so a lost,
    // shifted or rounded value would show.
    std::vector<double> native = spectrum();
    std::vector<double> java = sim::javaSpectrum(wrapper.getObject(), 0);
    ASSERT_EQ(native.size(), 2048u);
    EXPECT_EQ(native, java);
}

TEST_F(WrapperTest, TwoResultsAreIndependent) {
    DoubleArray first = wrapper.getSpectrum(0);
    DoubleArray second = wrapper.getSpectrum(0);
    // Different addresses alone would not rule out a shared source, so one result is also changed
    // and the other checked.
    ASSERT_NE(first.getDoubleValues(), second.getDoubleValues());
    first.getDoubleValues()[100] = -1;
    EXPECT_NE(second.getDoubleValues()[100], -1);
}

TEST_F(WrapperTest, ANullJavaSpectrumGivesLengthZero) {
    // The null is used up by one call: the first spectrum is empty, the second has its 2048 pixels
    // again.
    sim::nullNext("getSpectrum");
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 0);
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 2048);
}

// One output object serves three calls in a row. Each call replaces its contents and its length,
// which goes from 2048 to 1024 when the second device's channel is read.
TEST_F(WrapperTest, FlatFormsFillTheCallersObjects) {
    DoubleArray* out = DoubleArray_Create();
    Wrapper_getSpectrum(&wrapper, 0, out);
    EXPECT_EQ(values(*out), spectrum());
    Wrapper_getWavelengths(&wrapper, 0, out);
    EXPECT_EQ(values(*out), values(wrapper.getWavelengths(0)));
    Wrapper_getSpectrum_1(&wrapper, 1, 1, out);
    EXPECT_EQ(DoubleArray_getLength(out), 1024);
    DoubleArray_Destroy(out);

    JString* name = JString_Create();
    Wrapper_getName(&wrapper, 0, name);
    EXPECT_EQ(text(*name), text(wrapper.getName(0)));
    EXPECT_EQ(text(*name), "SIM-2048");
    JString_Destroy(name);
    EXPECT_EQ(Wrapper_getNumberOfPixels_1(&wrapper, 1, 1), 1024);
    Wrapper_setIntegrationTime(&wrapper, 0, 10000);  // microseconds, passed unchanged
    EXPECT_EQ(Wrapper_getIntegrationTime(&wrapper, 0), 10000);
}

// ---- the simulated devices ----

TEST_F(WrapperTest, CountsAreLinearInIntegrationTime) {
    // Three times at equal steps of 20 ms must give equal steps in counts at each pixel. Taking
    // differences cancels the constant dark level, so the check concerns the slope alone.
    std::vector<std::vector<double>> at;
    for (int ms : {20, 40, 60}) {
        wrapper.setIntegrationTime(0, ms * 1000);
        at.push_back(spectrum());
    }
    for (size_t p = 0; p < at[0].size(); ++p)
        ASSERT_NEAR(at[1][p] - at[0][p], at[2][p] - at[1][p], 1e-6) << p;
    // Three identical spectra would also pass the check above, so this one requires real growth.
    EXPECT_GT(at[2][1000] - at[0][1000], 100);  // the light, not only the dark level, grows
}

TEST_F(WrapperTest, SaturationFollowsTheDetectorMaximum) {
    const int maximum = wrapper.getMaximumIntensity(0);
    ASSERT_EQ(maximum, 65535);
    // The same light is measured at 100 ms, below the limit, and at 300 ms, where the counts are
    // clipped at exactly 65535. The spectrum is taken before isSaturated is asked, so that the
    // answer belongs to the new integration time.
    wrapper.setIntegrationTime(0, 100000);
    std::vector<double> normal = spectrum();
    EXPECT_EQ(wrapper.isSaturated(0), 0);
    EXPECT_LT(*std::max_element(normal.begin(), normal.end()), maximum);

    wrapper.setIntegrationTime(0, 300000);
    std::vector<double> bright = spectrum();
    EXPECT_EQ(wrapper.isSaturated(0), 1);
    EXPECT_EQ(*std::max_element(bright.begin(), bright.end()), maximum);
}

// Estimates the noise of one spectrum from two taken alike. Subtracting them removes the signal
// they share, but the variance of a difference is twice that of a single spectrum, hence the
// division by 2 after the mean over the 1800 pixels from 100 to 1899. A steady difference of 2
// would give sqrt(4 / 2), about 1.41. The scan count stays set on the wrapper afterwards.
double noiseOf(Wrapper& w, int scans) {
    w.setScansToAverage(0, scans);
    std::vector<double> a = values(w.getSpectrum(0)), b = values(w.getSpectrum(0));
    double sum = 0;
    for (size_t p = 100; p < 1900; ++p) sum += (a[p] - b[p]) * (a[p] - b[p]);
    return std::sqrt(sum / 1800 / 2);
}

TEST_F(WrapperTest, AveragingReducesNoiseAndWithoutNoiseChangesNothing) {
    wrapper.setScansToAverage(0, 16);
    EXPECT_EQ(wrapper.getScansToAverage(0), 16);
    wrapper.setScansToAverage(0, 1);
    std::vector<double> one = spectrum();
    wrapper.setScansToAverage(0, 16);
    std::vector<double> sixteen = spectrum();  // deterministic: the mean of equal scans
    for (size_t p = 0; p < one.size(); ++p) ASSERT_NEAR(sixteen[p], one[p], 1e-9 * one[p]) << p;

    // Noise is on only while this facade is made and opened; its devices keep it after the switch
    // goes off again, and facades made later are quiet. The fixed seed makes the run repeatable.
    sim::setNoise(true, 42);
    Wrapper noisy;
    noisy.openAllSpectrometers();
    sim::setNoise(false, 0);
    // The two operands may be evaluated in either order; that does no harm because noiseOf sets
    // the scan count it needs each time.
    double ratio = noiseOf(noisy, 1) / noiseOf(noisy, 16);
    // Averaging n independent scans divides the noise by sqrt(n), so 16 scans should give a ratio
    // near 4. The wide band leaves room for an estimate made from a limited number of pixels.
    EXPECT_GT(ratio, 3.0);  // about sqrt(16)
    EXPECT_LT(ratio, 5.5);
}

TEST_F(WrapperTest, BoxcarSmoothsAndKeepsTheSignal) {
    std::vector<double> sharp = spectrum();
    wrapper.setBoxcarWidth(0, 5);
    EXPECT_EQ(wrapper.getBoxcarWidth(0), 5);
    std::vector<double> smooth = spectrum();
    // The search skips the first 18 pixels, but the distance is counted from the start of the
    // spectrum, so the index fits both vectors.
    auto peak = std::max_element(sharp.begin() + 18, sharp.end()) - sharp.begin();
    EXPECT_LT(smooth[peak], sharp[peak]);  // an emission line is flattened
    // A moving average spreads a line over its neighbours without changing the total. The sums
    // leave out 100 pixels at each end, where the window has no full set of neighbours.
    double before = std::accumulate(sharp.begin() + 100, sharp.end() - 100, 0.0);
    double after = std::accumulate(smooth.begin() + 100, smooth.end() - 100, 0.0);
    EXPECT_NEAR(after / before, 1.0, 1e-3);
}

TEST_F(WrapperTest, WavelengthsFollowTheCoefficients) {
    // The four coefficients form a cubic in the pixel number, evaluated below in nested form. At
    // pixel 0 only the intercept remains, which is why the first wavelength is 339.
    double c[4] = {wrapper.getWavelengthIntercept(0), wrapper.getWavelengthFirst(0), wrapper.getWavelengthSecond(0),
                   wrapper.getWavelengthThird(0)};
    std::vector<double> w = values(wrapper.getWavelengths(0));
    ASSERT_EQ(w.size(), 2048u);
    for (int p : {0, 1, 1000, 2047}) {
        double expected = c[0] + p * (c[1] + p * (c[2] + p * c[3]));
        EXPECT_NEAR(w[p], expected, 1e-9);
        EXPECT_NEAR(wrapper.getWavelength(0, p), expected, 1e-9);
    }
    EXPECT_TRUE(std::is_sorted(w.begin(), w.end()));
    EXPECT_NEAR(w.front(), 339.0, 1e-9);
    EXPECT_NEAR(w.back(), 1050, 1);
}

TEST_F(WrapperTest, TheSecondDeviceHasTwoChannels) {
    EXPECT_EQ(wrapper.getNumberOfEnabledChannels(1), 2);
    EXPECT_EQ(wrapper.getNumberOfPixels(1, 0), 1024);
    EXPECT_EQ(wrapper.getMaximumIntensity(1), 4095);
    std::vector<double> blue = values(wrapper.getWavelengths(1, 0)), red = values(wrapper.getWavelengths(1, 1));
    // The channels cover neighbouring ranges: the first may run past the start of the second, but
    // by less than 20 nm.
    EXPECT_LT(blue.back(), red.front() + 20);
    EXPECT_NEAR(red.back(), 1100, 1);
    // Sets the time on channel 1 alone; channel 0 must keep its initial 100000 microseconds.
    wrapper.setIntegrationTime(1, 1, 50000);
    EXPECT_EQ(wrapper.getIntegrationTime(1, 1), 50000);
    EXPECT_EQ(wrapper.getIntegrationTime(1, 0), 100000);
}

// ---- averaging: bounded by each model, and stopped on request ----

// Each model takes as many scans to average as it declares, and refuses more (or fewer than one).
TEST_F(WrapperTest, ScansToAverageAreBoundedByEachModel) {
    struct Model {
        int device;
        int most;
    };
    // The limit belongs to the model, so the same call is tried on both devices, first with the
    // largest accepted value.
    for (const Model& m : {Model{0, 100000000}, Model{1, 65535}}) {
        SCOPED_TRACE(text(wrapper.getName(m.device)));
        wrapper.setScansToAverage(m.device, m.most);
        EXPECT_EQ(wrapper.getScansToAverage(m.device), m.most);
        // Tries the first value past the limit, the largest int, zero and a negative number. A
        // refusal does not throw in C++: the earlier setting stays and the reason is read from
        // getLastException.
        for (int refused : {m.most + 1, std::numeric_limits<int>::max(), 0, -3}) {
            wrapper.setScansToAverage(m.device, refused);
            EXPECT_EQ(wrapper.getScansToAverage(m.device), m.most) << refused;
            EXPECT_EQ(text(wrapper.getLastException()), "java.lang.IllegalArgumentException: scans to average " +
                                                             std::to_string(refused) + " is outside 1 to " +
                                                             std::to_string(m.most));
        }
    }
    // The limit was set through the form without a channel, so finding it on channel 1 shows that
    // this form reaches beyond channel 0.
    EXPECT_EQ(wrapper.getScansToAverage(1, 1), 65535) << "every channel of the device";
}

// Waits for `ready` up to `deadline`; whether it came.
template <class Ready>
bool waitUntil(Ready ready, std::chrono::seconds deadline) {
    // Uses the steady clock, so a change of the system time cannot shorten or stretch the wait.
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // deadline of zero.
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An average of hours of scans ends at stopAveraging with the spectrum averaged so far, and the
// facade answers other members meanwhile.
TEST_F(WrapperTest, StopAveragingEndsAnAverageInProgressAndOtherMembersAnswerMeanwhile) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    // A single scan serves as the reference for the stopped average. Without noise the scans are
    // equal, so the mean of however many were finished must match it.
    const std::vector<double> single = spectrum();
    wrapper.setScansToAverage(0, 20000000);
    ASSERT_EQ(wrapper.getScansToAverage(0), 20000000);

    // On threads of their own, with a copy of the facade: a call that hangs fails the test instead
    // of hanging it.
    auto facade = std::make_shared<Wrapper>(wrapper);
    // The thread is detached and may outlive a failed test, so it shares ownership of the promise
    // and the facade and holds no reference to the test's locals. A future from std::async would
    // not do, since its destructor waits for the task.
    auto averaged = std::make_shared<std::promise<std::vector<double>>>();
    std::future<std::vector<double>> average = averaged->get_future();
    std::thread([facade, averaged] { averaged->set_value(values(facade->getSpectrum(0))); }).detach();
    // The stop must not be sent before the acquisition has begun: a stop with nothing to end is
    // dropped, and the average would then run on.
    ASSERT_TRUE(waitUntil([] { return sim::acquisitionsUnderWay() == 1; }, seconds(30))) << "no acquisition began";

    auto answered = std::make_shared<std::promise<int>>();
    std::future<int> integrationTime = answered->get_future();
    // Asks for a setting from a second thread while the first is still acquiring. If the facade
    // held one lock for the whole average, this call would not return within the five seconds.
    std::thread([facade, answered] { answered->set_value(facade->getIntegrationTime(0)); }).detach();
    ASSERT_EQ(integrationTime.wait_for(seconds(5)), std::future_status::ready)
        << "the member waits for the acquisition";
    EXPECT_EQ(integrationTime.get(), 100000);
    // A wait of zero only looks at the state. The average must still be running here, otherwise
    // the stop below would prove nothing.
    ASSERT_EQ(average.wait_for(milliseconds(0)), std::future_status::timeout) << "the average ended by itself";

    wrapper.stopAveraging(0);
    ASSERT_EQ(average.wait_for(seconds(1)), std::future_status::ready) << "the average goes on after stopAveraging";
    const std::vector<double> stopped = average.get();
    ASSERT_EQ(stopped.size(), single.size());
    // The stopped result must be divided by the scans actually made: dividing by the 20000000
    // requested would give values far too small.
    for (size_t p = 0; p < single.size(); ++p) ASSERT_NEAR(stopped[p], single[p], 1e-9 * single[p]) << p;
    EXPECT_EQ(wrapper.getScansToAverage(0), 20000000) << "the setting stays";
    EXPECT_EQ(sim::acquisitionsUnderWay(), 0);
}

// A stop with no average in progress is not kept for the next one: that one averages all its scans.
TEST(WrapperAveraging, AStopWithNothingToStopLeavesTheNextAverageWhole) {
    sim::setNoise(true, 7);
    Wrapper noisy;
    ASSERT_EQ(noisy.openAllSpectrometers(), 2);
    sim::setNoise(false, 0);
    // Measures the noise of single scans first, as the yardstick for the average that follows the
    // idle stop.
    const double single = noiseOf(noisy, 1);
    noisy.stopAveraging(0);
    // A stop that was remembered would cut the next average short and leave more noise. With 64
    // whole scans the ratio is near 8, and 6 leaves room for chance.
    EXPECT_GT(single / noiseOf(noisy, 64), 6.0);  // about sqrt(64)
}

// ---- the facade's life and failures ----

TEST(WrapperLife, CreateThenDestroyMakesAndReleasesOneFacade) {
    Wrapper first;  // the counter and the class are in use before the baseline is taken
    int made = sim::facadesMade();
    int baseline = bvx::testing::liveReferences();
    Wrapper* w = Wrapper_Create();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sim::facadesMade(), made + 1);
    Wrapper_Destroy(w);
    Wrapper_Destroy(nullptr);
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

TEST(WrapperLife, ACopyDestroyedBeforeItsSourceLeavesTheSourceUsable) {
    Wrapper source;
    // Made on the heap so that it can be deleted while its source is still alive. The delete may
    // release only the copy's own reference; the Java facade, with the devices opened through the
    // copy, must stay with the source.
    auto* copy = new Wrapper(source);
    EXPECT_EQ(copy->openAllSpectrometers(), 2);  // one Java facade: opened through both
    delete copy;
    EXPECT_EQ(source.getNumberOfSpectrometersFound(), 2);
    EXPECT_EQ(source.getSpectrum(0).getLength(), 2048);
}

TEST_F(WrapperTest, FailuresGiveDefaultsAndTheReason) {
    // Failures inside the facade do not reach C++ as exceptions: the caller gets a default, here a
    // null text, and asks separately for the reason and the stack trace.
    EXPECT_EQ(wrapper.getName(7).getASCII(), nullptr);
    EXPECT_EQ(text(wrapper.getLastException()),
              "java.lang.IllegalArgumentException: no open spectrometer at index 7");
    EXPECT_NE(text(wrapper.getLastExceptionStackTrace()).find("at com.brevant.kalvador.api.wrapper.Wrapper"),
              std::string::npos);

    // The failure applies to one call, which returns 0; the next reads the real 100000.
    sim::failNext("getIntegrationTime");  // this one throws through to the native side
    EXPECT_EQ(wrapper.getIntegrationTime(0), 0);
    EXPECT_EQ(wrapper.getIntegrationTime(0), 100000);
}

TEST_F(WrapperTest, TextBeyondTheBasicPlaneCrossesBothWaysUnchanged) {
    // This character takes four bytes in standard UTF-8, but JNI's modified UTF-8 writes it as two
    // surrogates of three bytes each. Text passed through the plain JNI string functions would
    // therefore not come back the same, and the round trip below would fail.
    const std::string grinning = "\xF0\x9F\x98\x80";  // U+1F600
    for (const std::string& original : {"emoji " + grinning, grinning + grinning + " two", std::string("caf\xC3\xA9")}) {
        JString in;
        in.setASCII(original.c_str());
        ASSERT_EQ(wrapper.setEEPromInfo(0, 3, in), 1) << original;
        EXPECT_EQ(text(wrapper.getEEPromInfo(0, 3)), original);
    }

    // Java received the character itself: its own UTF-8 export writes the same bytes.
    std::string path = ::testing::TempDir() + "bvx_text_export.spc";
    JString file, user;
    file.setASCII(path.c_str());
    user.setASCII(("emoji " + grinning).c_str());
    DoubleArray pixels = wrapper.getSpectrum(0);
    // A round trip alone could hide two conversion errors that cancel each other, so the text is
    // also checked in a file that Java writes on its own.
    ASSERT_EQ(wrapper.exportToGramsSPC(0, file, pixels, user), 1);
    std::ifstream written(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("user: emoji " + grinning + "\n"), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(WrapperTest, WrapperResultsAndStatics) {
    Bench bench = wrapper.getBench(0);
    EXPECT_EQ(bench.isWrappedObjectNull(), 0);
    EXPECT_EQ(wrapper.getDetector(0, 0).isWrappedObjectNull(), 0);
    EXPECT_EQ(wrapper.getKMTBench(0).isWrappedObjectNull(), 1);  // not a KMT device
    EXPECT_EQ(wrapper.getBench(9).isWrappedObjectNull(), 1);

    JString args[2];
    args[0].setASCII("--demo");
    args[1].setASCII("gr\xc3\xbc\xc3\x9f");
    JStringArray arguments(args, 2);
    Wrapper unbound(wrapper);
    // Clears the Java object of this copy only; the fixture's wrapper keeps its own and still
    // answers below. The call to main can then succeed only through the class.
    unbound.setObjectFirstTime(nullptr);
    unbound.main(arguments);  // static: needs only the class
    EXPECT_EQ(sim::lastMainArguments(), (std::vector<std::string>{"--demo", "gr\xc3\xbc\xc3\x9f"}));
    EXPECT_EQ(text(wrapper.getApiVersion()), "2.0.0-standin");
}

TEST_F(WrapperTest, ExtensionsTellWhetherTheLastSpectrumIsValid) {
    wrapper.getSpectrum(0);
    {
        // Lives in an inner block so that it is destroyed before the last spectrum, which shows
        // that releasing the extensions leaves the facade intact.
        WrapperExtensions extensions = wrapper.getWrapperExtensions();
        EXPECT_EQ(extensions.isSpectrumValid(0), 1);
        EXPECT_EQ(extensions.getNumberOfChannels(1), 2);
        // An empty list is a valid setting: it is accepted and reads back with length 0.
        ShortArray none;
        EXPECT_EQ(extensions.setBadPixels(0, none), 1);
        EXPECT_EQ(extensions.getBadPixels(0).getLength(), 0);
        short bad[2] = {3, 1999};
        ShortArray some(bad, 2);
        extensions.setBadPixels(0, some);
        EXPECT_EQ(extensions.getBadPixels(0).getShortValues()[1], 1999);
    }
    EXPECT_EQ(wrapper.getSpectrum(0).getLength(), 2048);  // still usable after the extensions went
}

// ---- many spectra, more than one thread ----

TEST_F(WrapperTest, ASoakOfSpectraLeaksNothing) {
    // The baseline is taken with the fixture's facade already open, so that one counts on both
    // sides. With 20000 rounds, even one reference lost per spectrum would raise the count by
    // 20000.
    int baseline = bvx::testing::liveReferences();
    bvx::KeepAttached attached;
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(wrapper.getSpectrum(0).getLength(), 2048);
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

// The extension object is shared between threads: what several threads set at once is all kept.
TEST(WrapperExtensionsThreads, WhatManyThreadsSetAtOnceIsAllKept) {
    const int threads = 4, devices = 64, rounds = 40;
    // Lost updates depend on timing, so the race is run 40 times, each on fresh state in which an
    // old value cannot pass for a new one.
    for (int round = 0; round < rounds; ++round) {
        Wrapper facade;  // a new extension object, whose state starts empty
        ASSERT_EQ(facade.openAllSpectrometers(), 2);
        // The simulated devices take indices 0 and 1, so the 62 network devices fill 2 to 63, and
        // each opening must return the next index.
        for (int d = 2; d < devices; ++d) {
            JString address;
            address.setASCII(("10.0.0." + std::to_string(d)).c_str());
            ASSERT_EQ(facade.openNetworkSpectrometer(address), d);
        }
        WrapperExtensions extensions = facade.getWrapperExtensions();
        std::atomic<int> ready{0};
        std::vector<std::thread> setters;
        for (int t = 0; t < threads; ++t) {
            setters.emplace_back([&, t] {
                bvx::KeepAttached attached;
                ++ready;
                // Holds each thread until all four have started, so that their writes overlap;
                // otherwise the first could finish before the last begins.
                while (ready < threads) {
                }
                // The threads take interleaved indices, thread 1 for instance 1, 5, 9 up to 61. No
                // index is written twice, so a missing value means that the shared state dropped
                // an update.
                for (int d = t; d < devices; d += threads) extensions.setSaturationIntensity(d, 1000 + d);
            });
        }
        for (std::thread& s : setters) s.join();
        // Read only after the joins, when the writes are finished. The value carries its index,
        // 1005 for device 5, so an entry stored under the wrong device is noticed too.
        for (int d = 0; d < devices; ++d) ASSERT_EQ(extensions.getSaturationIntensity(d), 1000 + d) << "round " << round;
    }
}

TEST_F(WrapperTest, OneThreadAcquiresWhileAnotherChangesSettings) {
    int baseline = bvx::testing::liveReferences();
    std::atomic<bool> done{false};
    std::thread settings([&] {
        for (int i = 0; !done; ++i) {
            // The three settings cycle with different periods: 10 to 59 ms, 1 to 3 scans and
            // boxcar widths 0 to 3, so acquisitions meet many combinations.
            wrapper.setIntegrationTime(0, 10000 + 1000 * (i % 50));
            wrapper.setScansToAverage(0, 1 + i % 3);
            wrapper.setBoxcarWidth(0, i % 4);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        DoubleArray s = wrapper.getSpectrum(0);
        // The settings in force are not known for a given spectrum, so only what holds under each
        // of them is checked: the full length and a positive count.
        ASSERT_EQ(s.getLength(), 2048);
        ASSERT_GT(s.getDoubleValues()[1000], 0);
    }
    // The flag must be set before the join, because the settings thread loops until it sees it.
    // The reference count follows the join, when that thread can no longer hold references of its
    // own.
    done = true;
    settings.join();
    EXPECT_EQ(bvx::testing::liveReferences(), baseline);
}

}  // namespace
