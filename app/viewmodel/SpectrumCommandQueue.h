#pragma once
// A graph window's commands, run in the order the person gave them, each once what it needs is
// there. A command that uses the window's spectrum (save, copy, dark, reference, overlay, print)
// waits for a spectrum taken wholly with the scan settings that the fields show, and drawn by the
// window; the commands given after it wait their turn. The wait is no loop: the window goes on
// answering meanwhile, shows that it waits, and the person can give the wait up.

#include <cstdint>
#include <deque>
#include <functional>

namespace sorvanta {

class CSpectrometerNode;

// Whether the command uses the window's spectrum (and so waits for one taken with its settings).
bool CommandUsesSpectrum(int command);

class SpectrumCommandQueue {
public:
    // `showWaiting(true)` when a wait begins, `showWaiting(false)` when it ends. Without a node
    // nothing waits.
    SpectrumCommandQueue(CSpectrometerNode* node, std::function<void(bool waiting)> showWaiting);
    // A wait that shows ends with the queue.
    ~SpectrumCommandQueue();
    SpectrumCommandQueue(const SpectrumCommandQueue&) = delete;
    SpectrumCommandQueue& operator=(const SpectrumCommandQueue&) = delete;

    // Runs the command now when its turn has come, else keeps it behind the others.
    void Run(std::function<void()> command, bool usesSpectrum);
    // The window has drawn the latest spectrum, taken when the node had stored `stored` spectra:
    // the kept commands whose turn came run now.
    void SpectrumDrawn(std::uint64_t stored);
    // Gives the wait up: the kept commands are dropped.
    void Cancel();
    bool Waiting() const { return waiting; }

private:
    struct Kept {
        std::function<void()> run;
        bool usesSpectrum;
    };
    // Whether the spectrum drawn last was taken wholly with the node's current settings.
    bool SpectrumIsCurrent() const;
    void RunKept();
    void ShowWaiting(bool now);

    CSpectrometerNode* node;
    std::function<void(bool)> showWaiting;
    std::deque<Kept> kept;
    std::uint64_t drawn = 0;
    bool running = false;  // a kept command runs (its dialog may let spectra in meanwhile)
    bool waiting = false;
};

}  // namespace sorvanta
