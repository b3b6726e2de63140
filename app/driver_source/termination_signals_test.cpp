// The driver facade starts the JVM, which takes over the signals that end the process and answers
// them with an exit() from a thread of its own, while the program's windows still draw. Kept
// across the start, the signals end the process at once, as they did before the VM.

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <unistd.h>

#include "KeepTerminationSignals.h"
#include "WrapperSpectrometerSource.h"

namespace sorvanta {
namespace {

// Starts the JVM through the facade with the actions kept, raises the signal and waits: an exit
// that the VM makes of it ends the child with a status instead of by the signal.
[[noreturn]] void StartTheVmAndRaise(int signal) {
    std::unique_ptr<WrapperSpectrometerSource> source;
    {
        const KeepTerminationSignals keep;
        source = std::make_unique<WrapperSpectrometerSource>();
    }
    if (source->OpenAll() < 1) _exit(2);  // the VM runs, with the simulated spectrometer
    std::raise(signal);
    for (;;) pause();
}

class TerminationSignal : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignal, EndsTheProcessAfterTheJvmStarted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartTheVmAndRaise(GetParam()), ::testing::KilledBySignal(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(SigtermSigintSighup, TerminationSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
}  // namespace sorvanta
