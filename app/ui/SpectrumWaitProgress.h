#pragma once
// Waiting for a spectrum on the user-interface thread without freezing the program. The wait
// runs in short slices (SlicedSpectrumWait); between them the windows draw and answer the window
// system, while a person's clicks and keys wait until the operation is done, as they would for a
// program that is busy. Once the operation has waited longer than a moment, a progress window
// (application-modal, so no other command starts meanwhile, and modal to the window manager, so
// that it stays above the window that waits) takes over between the slices and offers Cancel,
// which gives the wait up. One object serves every wait of an operation, so a
// search of many spectra shows one progress window. The window is wx's own on every system:
// Windows' native one runs in a thread of its own, outside the program's events. A graph window's
// commands that wait for a spectrum show the same window (CommandWaitProgress).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "AboveOwner.h"
#include "SlicedSpectrumWait.h"

class wxWindow;

namespace sorvanta {

class CSpectrometerNode;
struct SpectrumRecord;

class SpectrumWaitProgress {
public:
    // `message` says what the program waits for; `parent` is the window whose operation waits.
    SpectrumWaitProgress(wxWindow* parent, CSpectrometerNode& node, wxString message);
    ~SpectrumWaitProgress();

    // As SlicedSpectrumWait's.
    SpectrumWaitResult After(std::uint64_t seen, SpectrumRecord& record) { return wait.After(seen, record); }
    SpectrumWaitResult Next(SpectrumRecord& record) { return wait.Next(record); }
    SpectrumWaiter Waiter() { return wait.Waiter(); }
    // Whether the user gave a wait up; later waits then end at once.
    bool GivenUp() const { return wait.GivenUp(); }

    // How long an operation waits before the progress window shows.
    static constexpr std::chrono::milliseconds kQuietWait{500};

private:
    // Between two slices: the windows draw and answer, or the progress window moves; false when
    // the user cancelled.
    bool BetweenSlices(std::chrono::milliseconds sinceFirstWait);

    wxWindow* parent;
    wxString message;
    std::unique_ptr<wxGenericProgressDialog> progress;
    AboveOwner aboveOwner{nullptr};
    SlicedSpectrumWait wait;
};

// The same progress window for a graph window's commands that wait for a spectrum
// (SpectrumCommandQueue), whose wait is no loop: the program goes on with its events beside it, and
// its windows stay usable, so that a graph window's close box ends the wait with its window. It
// stays above the main window, to which it belongs. Cancel, Escape in it and its close box call
// `cancel`, from the window's own events: `cancel` must leave the window to a later turn.
class CommandWaitProgress {
public:
    CommandWaitProgress(wxWindow* parent, const wxString& message, std::function<void()> cancel);
    // Closes the window, and gives the keyboard back to the control that had it where the window
    // has it.
    ~CommandWaitProgress();
    CommandWaitProgress(const CommandWaitProgress&) = delete;
    CommandWaitProgress& operator=(const CommandWaitProgress&) = delete;

    // Moves the bar on, and keeps the window above the main window (AboveOwner).
    void Pulse();
    // The window, while it is open.
    wxWindow* Window() const { return window.get(); }

private:
    wxWeakRef<wxWindow> parent;
    wxWeakRef<wxGenericProgressDialog> window;
    wxWeakRef<wxGauge> bar;
    wxWeakRef<wxWindow> focused;
    AboveOwner aboveOwner{nullptr};
};

}  // namespace sorvanta
