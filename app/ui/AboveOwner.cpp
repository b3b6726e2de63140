#include "AboveOwner.h"

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

#ifdef _WIN32
namespace {

// Whether the program runs under wine, whose ntdll tells its version.
bool UnderWine() {
    static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool LiesBelow(HWND window, HWND owner) {
    for (HWND above = ::GetWindow(window, GW_HWNDPREV); above != nullptr; above = ::GetWindow(above, GW_HWNDPREV)) {
        if (above == owner) return true;
    }
    return false;
}

}  // namespace

void AboveOwner::Keep() {
    if (!window) return;
    const HWND own = static_cast<HWND>(window->GetHWND());
    const HWND owner = ::GetWindow(own, GW_OWNER);
    if (owner == nullptr) return;
    // Wine moves a window on the X server's screen only where it becomes the top one of those
    // shown: below a menu or a tool tip, which stay on top, its own stacking changes alone. Put
    // on top of those for a moment, it comes above the owner on the screen too. That is done at
    // every tick for a while after the input: wine may restack the owner on the screen after the
    // tick that first saw the input (on a busy machine, seen once in ten runs).
    constexpr DWORD kInputSettlesMs = 1000;
    LASTINPUTINFO input{sizeof(LASTINPUTINFO), 0};
    const HWND inUse = ::GetForegroundWindow();
    const bool recentInput = UnderWine() && (inUse == owner || inUse == own) && ::GetLastInputInfo(&input) &&
                             ::GetTickCount() - input.dwTime < kInputSettlesMs;
    if (!recentInput && !LiesBelow(own, owner)) return;
    constexpr UINT kStackingOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(own, HWND_TOPMOST, 0, 0, 0, 0, kStackingOnly);
    ::SetWindowPos(own, HWND_NOTOPMOST, 0, 0, 0, 0, kStackingOnly);
}
#else
// A window manager keeps a window above the one that it belongs to.
void AboveOwner::Keep() {}
#endif

}  // namespace sorvanta
