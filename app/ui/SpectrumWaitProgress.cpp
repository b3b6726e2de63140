#include "SpectrumWaitProgress.h"

#include <utility>

#include <wx/evtloop.h>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#endif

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
        progress = std::make_unique<wxGenericProgressDialog>(kApplicationTitle, message, 100, parent,
                                                             wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        // The toolkit only disables the other windows: a window manager would stack the page
        // that waits, itself modal, over a progress window that it does not know as modal.
        DeclareModal(*progress);
    }
    // Also draws the windows and answers the Cancel button.
    return progress->Pulse();
}

}  // namespace sorvanta
