#pragma once
// Copy Data to Clipboard: the text of a curve of millions of points takes seconds to make, so it
// is made on a thread of its own, already in the form that the system's clipboard takes; the
// clipboard gets it once it is ready, unless a later copy was asked for meanwhile (the last copy
// asked for is what the clipboard holds). A clipboard that cannot be opened is left as it is, and
// so is one whose text needs more memory than the program can get.
// Under X the text is handed to a clipboard owner of the program's own (X11ClipboardOwner), which
// serves other programs' pastes off the windows' thread; elsewhere the toolkit's clipboard takes it.

#include <functional>
#include <string>

#include <wx/dataobj.h>

#include "BackgroundJobs.h"
#include "SpectrumHandler.h"

namespace sorvanta {

// Text handed to the clipboard as it is: UTF-16 with its terminating NUL under Windows, UTF-8
// elsewhere. A paste takes a copy of the bytes, no conversion.
class PreparedClipboardText : public wxDataObjectSimple {
public:
    explicit PreparedClipboardText(std::string bytes);
    size_t GetDataSize() const override { return bytes.size(); }
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t, const void*) override { return false; }

    // The UTF-8 text in the clipboard's form.
    static std::string ClipboardForm(std::string utf8);

private:
    std::string bytes;
};

// Copies the curve's text in the window's mode (`ClipboardText`) to the clipboard. Where the memory
// for the text cannot be had, `noMemory` runs instead, on the user-interface thread (unless a later
// copy was asked for meanwhile, which the clipboard then holds).
void CopyCurveToClipboard(BackgroundJobs& jobs, HeldCurve curve, int mode, std::function<void()> noMemory);

}  // namespace sorvanta
