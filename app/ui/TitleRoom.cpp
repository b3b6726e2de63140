#include "TitleRoom.h"

#include <algorithm>

#include <wx/dcscreen.h>
#include <wx/fontutil.h>
#include <wx/settings.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {

namespace {

#ifdef __WXMSW__
NONCLIENTMETRICSW CaptionMetrics() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) metrics.cbSize = 0;
    return metrics;
}
#endif

}  // namespace

wxFont CaptionFont() {
#ifdef __WXMSW__
    const NONCLIENTMETRICSW metrics = CaptionMetrics();
    if (metrics.cbSize != 0) return wxFont(wxNativeFontInfo(metrics.lfCaptionFont));
#endif
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
}

namespace {

// The width of a window whose caption shows `title` whole: the text in the caption's font, the
// caption's buttons and icon, and the window's frame.
int CaptionWidthFor(const wxString& title, const wxWindow* window) {
    if (title.empty()) return 0;
    wxScreenDC dc;
    dc.SetFont(CaptionFont());
    const int text = dc.GetTextExtent(title).x;
#ifdef __WXMSW__
    wxUnusedVar(window);
    const NONCLIENTMETRICSW metrics = CaptionMetrics();
    // The icon, the close box and as much room again before it, and the frame on either side.
    const int buttons = 2 * std::max(static_cast<int>(metrics.iCaptionWidth), ::GetSystemMetrics(SM_CXSIZE));
    const int frame = 2 * (::GetSystemMetrics(SM_CXFIXEDFRAME) + ::GetSystemMetrics(SM_CXPADDEDBORDER));
    return text + ::GetSystemMetrics(SM_CXSMICON) + buttons + frame;
#else
    // The window manager's icon and its buttons (close, maximise, minimise), each about as wide as
    // the caption is high; a manager that does not tell its caption's height gets 24 pixels.
    const int button = std::max(wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, window), 24);
    return text + 4 * button;
#endif
}

}  // namespace

void WidenToTitle(wxTopLevelWindow& window) {
    const int needed = CaptionWidthFor(window.GetTitle(), &window);
    const wxSize size = window.GetSize();
    if (size.x >= needed) return;
    window.SetSize(needed, size.y);
}

}  // namespace sorvanta
