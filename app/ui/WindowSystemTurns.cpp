#include "WindowSystemTurns.h"

#ifdef __WXMSW__
#include <chrono>

#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

#ifdef __WXMSW__
namespace {

// How long a run of work goes at most before the window system's events are read.
constexpr auto kTurnEvery = std::chrono::milliseconds(20);

// Called as any loop of the thread takes a message from the queue.
LRESULT CALLBACK OnMessageTaken(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION) WindowSystemTurns::TakeIfDue();
    return ::CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

WindowSystemTurns::WindowSystemTurns()
    : hook(::SetWindowsHookExW(WH_GETMESSAGE, OnMessageTaken, nullptr, ::GetCurrentThreadId())) {}

WindowSystemTurns::~WindowSystemTurns() {
    if (hook) ::UnhookWindowsHookEx(static_cast<HHOOK>(hook));
}

void WindowSystemTurns::TakeIfDue() {
    static std::chrono::steady_clock::time_point lastTurn;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTurn < kTurnEvery) return;
    lastTurn = now;
    // Waits for nothing: it only has the system read what came for the program's windows (Windows
    // does so as it comes). Nothing is dispatched here.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}
#else
WindowSystemTurns::WindowSystemTurns() = default;
WindowSystemTurns::~WindowSystemTurns() = default;
void WindowSystemTurns::TakeIfDue() {}
#endif

}  // namespace sorvanta
