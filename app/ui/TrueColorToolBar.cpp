#include "TrueColorToolBar.h"

#include <string_view>

#include <wx/image.h>

#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>
#endif

#include "BmpImage.h"
#include "Commands.h"

extern const unsigned char kToolbarNormalBmp[];
extern const unsigned kToolbarNormalBmpSize;
extern const unsigned char kToolbarHotBmp[];
extern const unsigned kToolbarHotBmpSize;
extern const unsigned char kToolbarDisabledBmp[];
extern const unsigned kToolbarDisabledBmpSize;

namespace sorvanta {

namespace {

constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 54;

struct Strip {
    const unsigned char* bytes;
    unsigned size;
};

bool FindStrip(int bitmapId, Strip& strip) {
    switch (bitmapId) {
        case kToolbarNormalBitmap: strip = {kToolbarNormalBmp, kToolbarNormalBmpSize}; return true;
        case kToolbarHotBitmap: strip = {kToolbarHotBmp, kToolbarHotBmpSize}; return true;
        case kToolbarDisabledBitmap: strip = {kToolbarDisabledBmp, kToolbarDisabledBmpSize}; return true;
        default: return false;
    }
}

}  // namespace

const std::vector<int>& ToolbarLayout() {
    static const std::vector<int> layout = {
        kCmdNewGraph, kCmdOpenSpectrum, kCmdSaveSpectrum, 0, kCmdStoreReference, kCmdStoreDark, 0,
        kCmdIntensityMode, kCmdAbsorbanceMode, kCmdTransmissionMode, kCmdConcentrationMode, 0, kCmdAddOverlay, 0,
        kCmdDisplayRange, kCmdFitToData, kCmdFullScale, 0, kCmdPrintButton, 0, kCmdReferenceLines, kCmdVisibleBand,
        kCmdCopyData,
    };
    return layout;
}

std::vector<wxBitmap> CutButtonStrip(const unsigned char* bytes, unsigned size) {
    std::vector<wxBitmap> images;
    BmpImage bmp;
    if (DecodeBmp(std::string_view(reinterpret_cast<const char*>(bytes), size), bmp) != BmpStatus::Ok) {
        return images;
    }
    wxImage strip(bmp.width, bmp.height, bmp.rgb.data(), true);
    const int mask = bmp.firstStoredColour;
    for (int i = 0; i < bmp.width / kButtonWidth; ++i) {
        wxImage button = strip.GetSubImage(wxRect(i * kButtonWidth, 0, kButtonWidth, bmp.height));
        button.SetMaskColour(mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF);
        images.emplace_back(button);
    }
    return images;
}

CTrueColorToolBar::CTrueColorToolBar(wxWindow* parent, wxWindowID id)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TOP) {
    SetToolBitmapSize(wxSize(kButtonWidth, kButtonHeight));
    Bind(wxEVT_TOOL_ENTER, &CTrueColorToolBar::OnToolEnter, this);
}

void CTrueColorToolBar::OnToolEnter(wxCommandEvent& event) {
    event.Skip();  // the frame's fly-by help still sees it
    ShowHotImage(event.GetSelection());
}

int CTrueColorToolBar::ImageIndexOf(int windowId) const {
    int index = 0;
    for (int id : ToolbarLayout()) {
        if (id == 0) continue;
        if (WindowIdOf(id) == windowId) return index;
        ++index;
    }
    return -1;
}

void CTrueColorToolBar::ShowHotImage(int windowId) {
    if (windowId == hotTool) {
        return;
    }
    const int previous = ImageIndexOf(hotTool);
    if (previous >= 0 && previous < static_cast<int>(normalImages.size()) && !NativeHotImages()) {
        SetToolNormalBitmap(hotTool, normalImages[previous]);
    }
    hotTool = wxID_ANY;
    const int index = ImageIndexOf(windowId);
    if (index >= 0 && index < static_cast<int>(hotImages.size()) && GetToolEnabled(windowId)) {
        if (!NativeHotImages()) SetToolNormalBitmap(windowId, hotImages[index]);
        hotTool = windowId;
    }
}

void CTrueColorToolBar::LoadToolBar() {
    wxImage blank(kButtonWidth, kButtonHeight);
    blank.SetRGB(wxRect(0, 0, kButtonWidth, kButtonHeight), 200, 200, 200);
    const wxBitmap plain(blank);
    for (int id : ToolbarLayout()) {
        if (id == 0) {
            AddSeparator();
        } else {
            AddTool(WindowIdOf(id), wxString(), plain);
        }
    }
}

bool CTrueColorToolBar::SetTrueColorImageList(ToolbarBitmapId which, int bitmapId) {
    Strip strip{};
    if (!FindStrip(bitmapId, strip)) {
        return false;
    }
    std::vector<wxBitmap> images = CutButtonStrip(strip.bytes, strip.size);
    if (images.empty()) {
        return false;
    }
    if (which == kToolbarHotBitmap) {
        hotImages = std::move(images);
#ifdef __WXMSW__
        // The native tool bar shows an enabled button's hot image under the mouse by itself. Set
        // per button, each image rebuilt the tool bar's whole strip, twice for each button that the
        // mouse passed: 150 ms under wine on a busy machine.
        // The tool bar keeps the list it is given: the one it had goes only once it has the new.
        auto list =
            std::make_unique<wxImageList>(kButtonWidth, kButtonHeight, true, static_cast<int>(hotImages.size()));
        for (const wxBitmap& image : hotImages) list->Add(image);
        ::SendMessage(static_cast<HWND>(GetHWND()), TB_SETHOTIMAGELIST, 0,
                      reinterpret_cast<LPARAM>(list->GetHIMAGELIST()));
        hotImageList = std::move(list);
#endif
        return true;
    }
    if (which == kToolbarNormalBitmap) {
        normalImages = images;  // what a button shows again when the mouse leaves it
    }
    size_t image = 0;
    for (int id : ToolbarLayout()) {
        if (id == 0 || image >= images.size()) {
            continue;
        }
        GiveImage(WindowIdOf(id), images[image], which);
        ++image;
    }
    return true;
}

void CTrueColorToolBar::GiveImage(int windowId, const wxBitmap& image, ToolbarBitmapId which) {
#ifdef __WXMSW__
    // There each SetTool...Bitmap realizes the tool bar again, which rebuilds the native bar's
    // whole image strip: 34 times for the normal and disabled images, 1.3 to 1.9 s of the
    // program's start under wine on a busy machine and 17 to 19 s under emulation. The tool keeps
    // its image until the bar is realized.
    wxToolBarToolBase* tool = FindById(windowId);
    if (tool == nullptr) return;
    if (which == kToolbarNormalBitmap) {
        tool->SetNormalBitmap(image);
    } else {
        tool->SetDisabledBitmap(image);
    }
#else
    // GTK shows a tool's new image at once, without realizing the bar.
    if (which == kToolbarNormalBitmap) {
        SetToolNormalBitmap(windowId, image);
    } else {
        SetToolDisabledBitmap(windowId, image);
    }
#endif
}

bool CTrueColorToolBar::LoadTrueColorImages() {
    return SetTrueColorImageList(kToolbarNormalBitmap, kToolbarNormalBitmap) &&
           SetTrueColorImageList(kToolbarHotBitmap, kToolbarHotBitmap) &&
           SetTrueColorImageList(kToolbarDisabledBitmap, kToolbarDisabledBitmap);
}

void CTrueColorToolBar::SetToolTipText(const wxString& text, int commandId) {
    if (FindById(WindowIdOf(commandId)) != nullptr) {
        SetToolShortHelp(WindowIdOf(commandId), text);
    }
}

}  // namespace sorvanta
