#include "ClipboardCopy.h"

#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include <wx/clipbrd.h>

#include "TextCodec.h"
#include "ViewCommands.h"

#ifdef __WXGTK__
#include <wx/utils.h>

#include "X11ClipboardOwner.h"
#endif

namespace sorvanta {

namespace {

// The copy asked for last: a copy whose text is ready after a later one was asked for is dropped.
unsigned lastCopyAskedFor = 0;

#ifdef __WXGTK__
// The clipboard of the X display that the toolkit uses, served from a thread of its own (see
// X11ClipboardOwner); null where the toolkit uses no X display, or it cannot be opened again.
X11ClipboardOwner* X11Clipboard() {
    static const std::unique_ptr<X11ClipboardOwner> owner = []() -> std::unique_ptr<X11ClipboardOwner> {
        const wxDisplayInfo display = wxGetDisplayInfo();
        return display.type == wxDisplayX11 ? X11ClipboardOwner::OnDisplayOf(display.dpy) : nullptr;
    }();
    return owner.get();
}
#endif

void PutOnClipboard(std::string&& bytes) {
#ifdef __WXGTK__
    if (X11ClipboardOwner* x11 = X11Clipboard()) {
        x11->Offer(std::make_shared<const std::string>(std::move(bytes)));
        return;
    }
#endif
    if (!wxTheClipboard->Open()) return;
    wxTheClipboard->Clear();
    wxTheClipboard->SetData(new PreparedClipboardText(std::move(bytes)));
    wxTheClipboard->Close();
}

}  // namespace

PreparedClipboardText::PreparedClipboardText(std::string bytes)
    : wxDataObjectSimple(wxDF_UNICODETEXT), bytes(std::move(bytes)) {}

bool PreparedClipboardText::GetDataHere(void* buffer) const {
    std::memcpy(buffer, bytes.data(), bytes.size());
    return true;
}

std::string PreparedClipboardText::ClipboardForm(std::string utf8) {
#ifdef __WXMSW__
    // The rows are ASCII: only runs of other characters (the header's lambda) need decoding.
    std::string bytes;
    bytes.reserve(2 * utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            bytes += utf8[i++];
            bytes += '\0';
            continue;
        }
        std::size_t end = i;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
        bytes += EncodeUtf16LE(Utf8ToUtf16(std::string_view(utf8).substr(i, end - i)));
        i = end;
    }
    bytes.append(2, '\0');
    return bytes;
#else
    return utf8;
#endif
}

void CopyCurveToClipboard(BackgroundJobs& jobs, HeldCurve curve, int mode, std::function<void()> noMemory) {
    const unsigned copy = ++lastCopyAskedFor;
    jobs.Run<std::optional<std::string>>(
        [curve = std::move(curve), mode]() -> std::optional<std::string> {
            try {
                std::string text = ClipboardText(curve.x.get(), curve.y.get(), curve.count, mode);
                return PreparedClipboardText::ClipboardForm(std::move(text));
            } catch (const std::bad_alloc&) {
                return std::nullopt;
            }
        },
        [copy, noMemory = std::move(noMemory)](std::optional<std::string>&& bytes) {
            if (copy != lastCopyAskedFor) return;
            if (bytes) {
                PutOnClipboard(std::move(*bytes));
            } else {
                noMemory();
            }
        });
}

}  // namespace sorvanta
