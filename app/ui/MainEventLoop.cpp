#include "MainEventLoop.h"

#include <chrono>

#include <wx/evtloop.h>
#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

namespace {

#ifdef __WXMSW__
// How long a run of messages goes at most before the window system's events are read.
constexpr auto kTurnEvery = std::chrono::milliseconds(20);

class MainEventLoop : public wxGUIEventLoop {
public:
    void ProcessMessage(WXMSG* message) override {
        wxGUIEventLoop::ProcessMessage(message);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurn < kTurnEvery) return;
        lastTurn = now;
        // Waits for nothing: it only has the system read what came for the program's windows
        // (Windows does so as it comes).
        ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }

private:
    std::chrono::steady_clock::time_point lastTurn;
};

class AppTraits : public wxGUIAppTraits {
public:
    wxEventLoopBase* CreateEventLoop() override { return new MainEventLoop; }
};
#endif

}  // namespace

wxAppTraits* NewAppTraits() {
#ifdef __WXMSW__
    return new AppTraits;
#else
    return new wxGUIAppTraits;
#endif
}

}  // namespace sorvanta
