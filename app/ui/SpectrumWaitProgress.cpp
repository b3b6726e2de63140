#include "SpectrumWaitProgress.h"

#include <utility>

#include <wx/evtloop.h>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#endif

#include "KeyboardFocus.h"
#include "MessageTexts.h"
#include "ModalWindow.h"

namespace sorvanta {

namespace {

// Lets the windows draw and answer the window system (a ping, an exposed window) while a
// person's clicks and keys wait in the queue until the operation is done.
void LetWindowsAnswer() {
#ifdef _WIN32
    // wx's yield for drawing only would take the input out of the queue and post it again
    // without its window, where it is lost. Any look at the queue lets the system answer for the
    // windows; the paints are taken from it.
    constexpr int kMostPaints = 64;
    MSG message;
    for (int i = 0; i < kMostPaints && ::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        ::DispatchMessageW(&message);
    }
#else
    // The toolkit's events of other kinds are held back and put in the queue again afterwards.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
#endif
}

// The progress window of a wait for a spectrum: the program's name as its title, what it waits
// for, a bar and Cancel, which takes the keys that reach the window however it is given the
// keyboard (by the window manager, or on an X server without one by the pointer).
wxGenericProgressDialog* OpenProgressWindow(wxWindow* parent, const wxString& message, int style) {
    auto* window = new wxGenericProgressDialog(kApplicationTitle, message, 100, parent, wxPD_CAN_ABORT | style);
    if (wxWindow* cancel = window->FindWindow(wxID_CANCEL)) TakesTheKeysOfItsWindow(*cancel);
    return window;
}

}  // namespace

SpectrumWaitProgress::SpectrumWaitProgress(wxWindow* parent, CSpectrometerNode& node, wxString message)
    : parent(parent),
      message(std::move(message)),
      wait(node, [this](std::chrono::milliseconds sinceFirstWait) { return BetweenSlices(sinceFirstWait); }) {}

SpectrumWaitProgress::~SpectrumWaitProgress() = default;

bool SpectrumWaitProgress::BetweenSlices(std::chrono::milliseconds sinceFirstWait) {
    if (!progress && sinceFirstWait < kQuietWait) {
        LetWindowsAnswer();
        return true;
    }
    if (!progress) {
        progress.reset(OpenProgressWindow(parent, message, wxPD_APP_MODAL | wxPD_ELAPSED_TIME));
        aboveOwner = AboveOwner(progress.get());
        // The toolkit only disables the other windows: a window manager would stack the page
        // that waits, itself modal, over a progress window that it does not know as modal.
        DeclareModal(*progress);
    }
    aboveOwner.Keep();
    // Also draws the windows and answers the Cancel button.
    return progress->Pulse();
}

CommandWaitProgress::CommandWaitProgress(wxWindow* parent, const wxString& message, std::function<void()> cancel)
    : parent(parent), focused(wxWindow::FindFocus()) {
    const bool parentEnabled = parent && parent->IsEnabled();
    window = OpenProgressWindow(parent, message, 0);
    aboveOwner = AboveOwner(window.get());
    // The window disables the window it belongs to, as a wait in a loop needs; here the windows go
    // on working, but for one that a dialog shown meanwhile disabled, and the control that had the
    // keys there takes them again (disabled, it lost them). Its time is not shown: the toolkit
    // updates it only within its own loop.
    if (parentEnabled) parent->Enable();
    if (parentEnabled && focused && wxGetTopLevelParent(focused.get()) == wxGetTopLevelParent(parent)) {
        TakesTheKeysOfItsWindow(*focused);
    }
    for (wxWindow* child : window->GetChildren()) {
        if (auto* gauge = dynamic_cast<wxGauge*>(child)) bar = gauge;
    }
    // Escape in the window and its close box come as its Cancel; the toolkit's own handling, which
    // only marks the window cancelled for a loop to see, does not run.
    window->Bind(wxEVT_BUTTON, [cancel](wxCommandEvent&) { cancel(); }, wxID_CANCEL);
    window->Bind(wxEVT_CLOSE_WINDOW, [cancel](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
        cancel();
    });
}

CommandWaitProgress::~CommandWaitProgress() {
    // The keys go back only where the window had them: a person who went on in another field
    // during the wait keeps the focus there.
    wxWindow* keys = wxWindow::FindFocus();
    const bool keysInWindow = keys == nullptr || (window && wxGetTopLevelParent(keys) == window.get());
    // At its end the window enables the window it belongs to, also one that a dialog shown
    // meanwhile disabled: that one is disabled again. Deleted now, not at an idle turn, which would
    // enable it after a message shown right after it.
    const bool parentEnabled = parent && parent->IsEnabled();
    if (window) {
        window->Hide();
        delete window.get();
    }
    if (parent && !parentEnabled) parent->Disable();
    if (keysInWindow && focused && !focused->IsBeingDeleted() && focused->IsShownOnScreen() && focused->IsEnabled()) {
        focused->SetFocus();
    }
}

void CommandWaitProgress::Pulse() {
    aboveOwner.Keep();
    // The bar alone: the window's own pulse lets the person's input in from within its caller.
    if (bar) bar->Pulse();
}

}  // namespace sorvanta
