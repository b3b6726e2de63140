// The C example's main, run in this process against the simulated spectrometers: on every path it
// destroys what it made, so the Java reference counter ends where it started.

#include <gtest/gtest.h>

#include "JavaInspector.h"
#include "SimulationControl.h"

// acquire.c's main, compiled under this name for the test.
extern "C" int acquire_main(void);

namespace {

namespace sim = bvx::testing::simulation;
using bvx::testing::liveReferences;

struct ExamplePath {
    const char* name;
    bool failToOpen;  // the facade's openAllSpectrometers throws: no spectrometer is found
    int exitCode;
};

TEST(AcquireCExample, DestroysWhatItMadeOnEveryPath) {
    for (const ExamplePath& path : {ExamplePath{"no spectrometer found", true, 1},
                                    ExamplePath{"every spectrometer summarised", false, 0}}) {
        SCOPED_TRACE(path.name);
        int baseline = liveReferences();
        if (path.failToOpen) sim::failNext("openAllSpectrometers");
        EXPECT_EQ(acquire_main(), path.exitCode);
        EXPECT_EQ(liveReferences(), baseline);
    }
}

}  // namespace
