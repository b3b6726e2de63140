/*
 * Steps wait in a queue, and a one-shot timer, started again while steps remain, runs the front
 * one.
 */
#include "TurnSteps.h"

namespace sorvanta {

namespace {
// The wait of the event loop before each step.
constexpr int kStepPauseMs = 10;
}  // namespace

TurnSteps::TurnSteps() : timer(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RunNext(); }, timer.GetId());
}

TurnSteps::~TurnSteps() { timer.Stop(); }

void TurnSteps::Add(std::function<void()> step) {
    steps.push_back(std::move(step));
    if (!timer.IsRunning()) timer.StartOnce(kStepPauseMs);
}

void TurnSteps::RunNext() {
    if (steps.empty()) return;
    // Taken off the queue before it runs, since the step may itself call Add.
    const std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
    if (!steps.empty() && !timer.IsRunning()) timer.StartOnce(kStepPauseMs);
}

}  // namespace sorvanta
