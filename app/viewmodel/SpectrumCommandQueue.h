#pragma once
// A graph window's commands, run in the order the person gave them, each once what it needs is
// there. A command that takes a spectrum of a running device (save, copy, dark, reference,
// overlay, print in a measuring window) waits, after a change of the scan settings, for a
// spectrum taken wholly with the settings that the fields show, and drawn by the window; the
// commands given after it wait their turn. A file's curve, a window without a device and a device
// that stopped are used at once: no spectrum with the new settings can come from them.
//
// The wait is no loop: the window goes on answering meanwhile and shows that it waits. It ends
// when such a spectrum is drawn, when the person gives it up, when the device stops (its commands
// then run with what the window shows), or once it has lasted longer than the spectrum needs:
// the device then does not answer, and the commands are dropped.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace sorvanta {

class CSpectrometerNode;

// Whether the command uses the window's spectrum (and so may wait for one taken with its settings).
bool CommandUsesSpectrum(int command);
// What such a command did not do when its wait ended without a spectrum ("The spectrum was not
// saved."); null for any other command.
const char* NotDoneWithoutSpectrum(int command);

// The commands of a wait that ended without them, in the order given, and why it ended.
struct DroppedCommands {
    enum class Why { GivenUp, NoSpectrum };
    Why why = Why::GivenUp;
    std::vector<int> commands;
    // How long the wait lasted.
    std::chrono::milliseconds waited{0};

    bool Empty() const { return commands.empty(); }
};

class SpectrumCommandQueue {
public:
    using Clock = std::chrono::steady_clock;

    // What a wait allows beyond the acquisitions it waits for: the driver's own delays and the
    // window's drawing, on a busy machine.
    static constexpr std::chrono::milliseconds kMargin{3000};

    // `showWaiting(true)` when a wait begins, `showWaiting(false)` when it ends. Without a node
    // nothing waits. `now` is the clock of the waits.
    SpectrumCommandQueue(CSpectrometerNode* node, std::function<void(bool waiting)> showWaiting,
                         std::function<Clock::time_point()> now = &Clock::now);
    // A wait that shows ends with the queue; its commands are dropped.
    ~SpectrumCommandQueue();
    SpectrumCommandQueue(const SpectrumCommandQueue&) = delete;
    SpectrumCommandQueue& operator=(const SpectrumCommandQueue&) = delete;

    // Runs the command now when its turn has come, else keeps it behind the others. `command` is
    // its number (Commands.h); `takesDeviceSpectrum` whether the spectrum it uses is the device's,
    // which a change of the settings makes old.
    void Run(int command, std::function<void()> run, bool takesDeviceSpectrum);
    // The window has drawn the latest spectrum, taken when the node had stored `stored` spectra:
    // the kept commands whose turn came run now.
    void SpectrumDrawn(std::uint64_t stored);
    // Looks at the wait, as the window does now and then while it waits: a device that stopped
    // lets the kept commands run; a wait that outlasted what its spectrum needs ends, and its
    // commands are dropped and returned.
    DroppedCommands Check();
    // Gives the wait up: the kept commands are dropped and returned.
    DroppedCommands Cancel();
    bool Waiting() const { return waiting; }
    // How long the wait has lasted so far.
    std::chrono::milliseconds Waited() const;

private:
    struct Kept {
        int command;
        std::function<void()> run;
        bool takesDeviceSpectrum;
    };
    // Whether the front command's turn has come: it needs no spectrum of a running device, or
    // the spectrum drawn last was taken wholly with the node's current settings.
    bool TurnCame() const;
    bool SpectrumIsCurrent() const;
    // One acquisition at the node's current settings (integration time x scans to average).
    std::chrono::milliseconds Acquisition() const;
    // When the wait ends without its spectrum: the spectrum in flight at the change, begun with
    // the slowest settings since, then two acquisitions with the current settings (the first read
    // begun after the change counts as in flight, and the device pauses after it); once a spectrum
    // came, two acquisitions after it.
    Clock::time_point Deadline() const;
    void RunKept();
    DroppedCommands Drop(DroppedCommands::Why why);
    void ShowWaiting(bool shown);

    CSpectrometerNode* node;
    std::function<void(bool)> showWaiting;
    std::function<Clock::time_point()> now;
    std::deque<Kept> kept;
    std::uint64_t drawn = 0;
    bool running = false;  // a kept command runs (its dialog may let spectra in meanwhile)
    bool waiting = false;
    Clock::time_point waitBegan{};
    Clock::time_point lastDrawn{};  // the last spectrum drawn during the wait
    // The slowest acquisition of the settings since the last spectrum taken with the current ones:
    // the spectrum in flight may have begun with any of them.
    std::chrono::milliseconds slowest{0};
};

}  // namespace sorvanta
