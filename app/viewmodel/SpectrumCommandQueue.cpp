/*
 * Holds commands in a queue and runs them from the front for as long as the front one's turn has
 * come. Run adds a command, SpectrumDrawn reports a new drawing and Check looks at a wait; they
 * share RunKept, the one place where commands are executed. Commands left over after it mean that
 * the queue waits. Drop empties the queue on a cancel, a time-out or destruction.
 */
#include "SpectrumCommandQueue.h"

#include <algorithm>
#include <utility>

#include "Commands.h"
#include "MessageTexts.h"
#include "SpectrometerNode.h"

namespace sorvanta {

namespace {

// The commands that take the window's spectrum, each with what it did not do when its wait ended
// without it.
struct SpectrumCommand {
    int command;
    const char* notDone;
};
// One table answers both questions: a command listed here uses the spectrum, and its text says
// what was left undone. A command missing here counts as using none.
constexpr SpectrumCommand kSpectrumCommands[] = {
    {kCmdSaveSpectrum, kTextSpectrumNotSaved},    {kCmdCopyData, kTextSpectrumNotCopied},
    {kCmdStoreDark, kTextDarkNotStored},          {kCmdStoreReference, kTextReferenceNotStored},
    {kCmdAddOverlay, kTextOverlayNotAdded},       {kCmdPrint, kTextWindowNotPrinted},
    {kCmdPrintDirect, kTextWindowNotPrinted},     {kCmdPrintButton, kTextWindowNotPrinted},
    {kCmdPrintPreview, kTextPreviewNotShown},
};

}  // namespace

const char* NotDoneWithoutSpectrum(int command) {
    for (const SpectrumCommand& c : kSpectrumCommands) {
        if (c.command == command) return c.notDone;
    }
    return nullptr;
}

bool CommandUsesSpectrum(int command) { return NotDoneWithoutSpectrum(command) != nullptr; }

// The member slowest is declared after node, so Acquisition can already read the node while
// slowest is initialized.
SpectrumCommandQueue::SpectrumCommandQueue(CSpectrometerNode* node, std::function<void(bool)> showWaiting,
                                           std::function<Clock::time_point()> now)
    : node(node), showWaiting(std::move(showWaiting)), now(std::move(now)), slowest(Acquisition()) {}

SpectrumCommandQueue::~SpectrumCommandQueue() { Drop(DroppedCommands::Why::GivenUp); }

void SpectrumCommandQueue::Run(int command, std::function<void()> run, bool takesDeviceSpectrum) {
    // Sampled at each call, so that a slow setting replaced by a faster one still counts towards
    // the deadline.
    slowest = std::max(slowest, Acquisition());
    kept.push_back({command, std::move(run), takesDeviceSpectrum});
    RunKept();
}

void SpectrumCommandQueue::SpectrumDrawn(std::uint64_t stored) {
    drawn = stored;
    // A current spectrum ends the history of slower settings; an older one keeps it.
    if (SpectrumIsCurrent()) {
        slowest = Acquisition();
    } else {
        slowest = std::max(slowest, Acquisition());
    }
    // Even an outdated spectrum moves the deadline, since it shows that the device still delivers.
    if (waiting) lastDrawn = now();
    RunKept();
}

DroppedCommands SpectrumCommandQueue::Check() {
    // While a command runs, its open dialog must not cause a time-out. Outside a run, waiting
    // implies that a command is kept, which TurnCame needs because it reads the front.
    if (!waiting || running) return {};
    slowest = std::max(slowest, Acquisition());
    if (TurnCame()) {
        // The device stopped meanwhile: nothing newer than what the window shows can come.
        RunKept();
        return {};
    }
    if (now() < Deadline()) return {};
    return Drop(DroppedCommands::Why::NoSpectrum);
}

DroppedCommands SpectrumCommandQueue::Cancel() { return Drop(DroppedCommands::Why::GivenUp); }

std::chrono::milliseconds SpectrumCommandQueue::Waited() const {
    if (!waiting) return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - waitBegan);
}

bool SpectrumCommandQueue::SpectrumIsCurrent() const {
    // The comparison is strict: if 12 spectra were stored before the current settings, a drawing
    // at 12 is old and one at 13 is current.
    return node == nullptr || drawn > node->SpectraBeforeCurrentSettings();
}

bool SpectrumCommandQueue::TurnCame() const {
    const Kept& front = kept.front();
    return !front.takesDeviceSpectrum || node == nullptr || !node->AcquisitionRunning() || SpectrumIsCurrent();
}

std::chrono::milliseconds SpectrumCommandQueue::Acquisition() const {
    if (node == nullptr) return std::chrono::milliseconds(0);
    // In 64 bits: up to 65 s of integration for each of up to 1000 scans.
    return std::chrono::milliseconds(static_cast<long long>(std::max(0, node->IntegrationTime() / 1000)) *
                                     std::max(1, node->ScansToAverage()));
}

SpectrumCommandQueue::Clock::time_point SpectrumCommandQueue::Deadline() const {
    const std::chrono::milliseconds twice = 2 * Acquisition();
    // If an acquisition took 1000 ms and now takes 100 ms, the wait may last 1000 + 200 + 3000 =
    // 4200 ms. An outdated spectrum drawn 2000 ms into it moves the end to 2000 + 200 + 3000 =
    // 5200 ms.
    return std::max(waitBegan + slowest + twice, lastDrawn + twice) + kMargin;
}

void SpectrumCommandQueue::RunKept() {
    // A command's dialog lets spectra in while it is open: the next command waits until it ended.
    if (running) return;
    running = true;
    while (!kept.empty() && TurnCame()) {
        // The command leaves the queue before it runs, because it may itself lead to Run or
        // Cancel, which change the queue.
        const std::function<void()> command = std::move(kept.front().run);
        kept.pop_front();
        // No busy cursor over a command's own dialogs.
        ShowWaiting(false);
        command();
    }
    running = false;
    ShowWaiting(!kept.empty());
}

DroppedCommands SpectrumCommandQueue::Drop(DroppedCommands::Why why) {
    DroppedCommands dropped;
    dropped.why = why;
    // Read before ShowWaiting(false) below, after which Waited returns 0.
    dropped.waited = Waited();
    for (const Kept& k : kept) dropped.commands.push_back(k.command);
    kept.clear();
    ShowWaiting(false);
    return dropped;
}

void SpectrumCommandQueue::ShowWaiting(bool shown) {
    // The callback hears of changes only, so repeated calls with the same state neither notify
    // again nor restart the wait's clock.
    if (shown == waiting) return;
    waiting = shown;
    // Commands left after another has run begin a new wait with fresh times. Both times start
    // equal, so lastDrawn has a usable value before anything is drawn.
    if (waiting) waitBegan = lastDrawn = now();
    if (showWaiting) showWaiting(shown);
}

}  // namespace sorvanta
