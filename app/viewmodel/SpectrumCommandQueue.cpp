#include "SpectrumCommandQueue.h"

#include <utility>

#include "Commands.h"
#include "SpectrometerNode.h"

namespace sorvanta {

bool CommandUsesSpectrum(int command) {
    switch (command) {
        case kCmdSaveSpectrum:
        case kCmdCopyData:
        case kCmdStoreDark:
        case kCmdStoreReference:
        case kCmdAddOverlay:
        case kCmdPrint:
        case kCmdPrintDirect:
        case kCmdPrintButton:
        case kCmdPrintPreview:
            return true;
        default:
            return false;
    }
}

SpectrumCommandQueue::SpectrumCommandQueue(CSpectrometerNode* node, std::function<void(bool)> showWaiting)
    : node(node), showWaiting(std::move(showWaiting)) {}

SpectrumCommandQueue::~SpectrumCommandQueue() { ShowWaiting(false); }

void SpectrumCommandQueue::Run(std::function<void()> command, bool usesSpectrum) {
    kept.push_back({std::move(command), usesSpectrum});
    RunKept();
}

void SpectrumCommandQueue::SpectrumDrawn(std::uint64_t stored) {
    drawn = stored;
    RunKept();
}

void SpectrumCommandQueue::Cancel() {
    kept.clear();
    ShowWaiting(false);
}

bool SpectrumCommandQueue::SpectrumIsCurrent() const {
    return node == nullptr || drawn > node->SpectraBeforeCurrentSettings();
}

void SpectrumCommandQueue::RunKept() {
    // A command's dialog lets spectra in while it is open: the next command waits until it ended.
    if (running) return;
    running = true;
    while (!kept.empty() && (!kept.front().usesSpectrum || SpectrumIsCurrent())) {
        const std::function<void()> command = std::move(kept.front().run);
        kept.pop_front();
        // No busy cursor over a command's own dialogs.
        ShowWaiting(false);
        command();
    }
    running = false;
    ShowWaiting(!kept.empty());
}

void SpectrumCommandQueue::ShowWaiting(bool now) {
    if (now == waiting) return;
    waiting = now;
    if (showWaiting) showWaiting(now);
}

}  // namespace sorvanta
