#pragma once
// Waiting for a spectrum on the user-interface thread without freezing the program. The wait
// runs in slices of a few milliseconds; once it has lasted longer than a moment, a progress
// window (application-modal, so no other command starts meanwhile) keeps the windows drawn
// between the slices and offers Cancel, which gives the wait up. One object serves every wait of
// an operation, so a search of many spectra shows one progress window. The window is wx's own on
// every system: Windows' native one runs in a thread of its own, outside the program's events.

#include <chrono>
#include <cstdint>
#include <memory>

#include <wx/progdlg.h>
#include <wx/string.h>

#include "MeasurementWizardLogic.h"

class wxWindow;

namespace sorvanta {

class CSpectrometerNode;
struct SpectrumRecord;

class SpectrumWaitProgress {
public:
    // `message` says what the program waits for; `parent` is the window whose operation waits.
    SpectrumWaitProgress(wxWindow* parent, CSpectrometerNode& node, wxString message);
    ~SpectrumWaitProgress();

    // Waits, at most the node's time-out for a next spectrum, for a spectrum stored after the
    // first `seen` ones and copies it into the record's values.
    SpectrumWaitResult After(std::uint64_t seen, SpectrumRecord& record);
    // The same for the next spectrum.
    SpectrumWaitResult Next(SpectrumRecord& record);
    // The same as a waiter for the wizard's logic.
    SpectrumWaiter Waiter() {
        return [this](SpectrumRecord& record) { return Next(record); };
    }

    // Whether the user gave a wait up; later waits then end at once.
    bool GivenUp() const { return givenUp; }

    // How long a wait runs before the progress window shows, and the length of one slice.
    static constexpr std::chrono::milliseconds kQuietWait{500};
    static constexpr std::chrono::milliseconds kSlice{40};

private:
    // Shows the progress window, or keeps it moving; false when the user cancelled.
    bool KeepUserInformed();

    wxWindow* parent;
    CSpectrometerNode& node;
    wxString message;
    std::unique_ptr<wxGenericProgressDialog> progress;
    bool givenUp = false;
};

}  // namespace sorvanta
