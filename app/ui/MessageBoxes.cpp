#include "MessageBoxes.h"

#include <wx/msgdlg.h>
#include <wx/window.h>

#ifdef __WXMSW__
#include <algorithm>
#include <string_view>

#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

namespace {

#ifdef __WXMSW__
// Moves a window onto the centre of the window that owns it, within the work area of the owner's
// monitor.
void CentreOnOwner(HWND window) {
    const HWND owner = GetWindow(window, GW_OWNER);
    RECT shown{}, under{};
    if (owner == nullptr || !GetWindowRect(window, &shown) || !GetWindowRect(owner, &under)) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& area = monitor.rcWork;
    const int width = shown.right - shown.left;
    const int height = shown.bottom - shown.top;
    const int x = std::clamp<int>((under.left + under.right - width) / 2, area.left,
                                  std::max<int>(area.left, area.right - width));
    const int y = std::clamp<int>((under.top + under.bottom - height) / 2, area.top,
                                  std::max<int>(area.top, area.bottom - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// While message boxes are shown, a hook of the thread's window messages moves each dialog window
// (a message box is one, whichever form the system gives it) onto its owner once it has handled
// WM_INITDIALOG, in which the system sizes and places it, and before it shows. (Not as it is
// activated: a window may show without being activated, when the program is not in front.) A box
// that a timer shows while another waits is moved in its turn.
class CentredMessageBoxes {
public:
    CentredMessageBoxes() {
        if (shown++ == 0) hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterMessage, nullptr, GetCurrentThreadId());
    }
    ~CentredMessageBoxes() {
        if (--shown > 0) return;
        if (hook != nullptr) UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    CentredMessageBoxes(const CentredMessageBoxes&) = delete;
    CentredMessageBoxes& operator=(const CentredMessageBoxes&) = delete;

private:
    static LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* handled = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && handled->message == WM_INITDIALOG && IsDialogWindow(handled->hwnd)) {
            CentreOnOwner(handled->hwnd);
        }
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    static bool IsDialogWindow(HWND window) {
        wchar_t name[8] = {};
        return GetClassNameW(window, name, 8) > 0 && std::wstring_view(name) == L"#32770";
    }

    static inline int shown = 0;
    static inline HHOOK hook = nullptr;
};
#endif

}  // namespace

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* owner) {
#ifdef __WXMSW__
    const CentredMessageBoxes centred;
#endif
    // A box shows the icon that its caller asks for, and none where it asks for none: the toolkit
    // would give such a box the information icon, also one captioned "Error" or "Warning".
    if ((style & wxICON_MASK) == 0) style |= wxICON_NONE;
    return wxMessageBox(text, caption, style, owner != nullptr ? wxGetTopLevelParent(owner) : nullptr);
}

}  // namespace sorvanta
