#pragma once
// The main window's tool bar: 17 buttons whose 48 x 54 pixel images come from 24-bit bitmap
// strips (normal, hot and disabled states), with tool tips that the main frame sets per command
// in the current language.

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/imaglist.h>
#include <wx/toolbar.h>

namespace sorvanta {

// The embedded bitmap strips, by their resource numbers.
enum ToolbarBitmapId { kToolbarNormalBitmap = 132, kToolbarHotBitmap = 148, kToolbarDisabledBitmap = 131 };

// The tool bar's buttons, in image order; 0 marks a separator.
const std::vector<int>& ToolbarLayout();

class CTrueColorToolBar : public wxToolBar {
public:
    CTrueColorToolBar(wxWindow* parent, wxWindowID id);

    // Adds the buttons of the layout with plain images (before the true-colour ones are set).
    void LoadToolBar();
    // Sets the normal, hot and disabled images from their strips, stopping at the first failure.
    bool LoadTrueColorImages();
    // Cuts the strip into 48-pixel images, its bottom-left colour transparent, and gives them to
    // the buttons for the state that `which` names (under Windows the buttons show them once the
    // bar is realized). False when the strip cannot be read.
    bool SetTrueColorImageList(ToolbarBitmapId which, int bitmapId);
    // Gives the first button of this command the text as its tool tip; without one, nothing.
    void SetToolTipText(const wxString& text, int commandId);

    // The hot images, in button order: an enabled button under the mouse shows its hot image.
    const std::vector<wxBitmap>& HotImages() const { return hotImages; }
    // The button that shows its hot image now, or wxID_ANY.
    int HotTool() const { return hotTool; }
    // Whether the native tool bar shows the hot images itself (under Windows, from an image list in
    // button order); elsewhere the button under the mouse is given its hot image as normal image.
    bool NativeHotImages() const { return hotImageList != nullptr; }
    // The native hot images (null where the tool bar has none).
    const wxImageList* HotImageList() const { return hotImageList.get(); }

private:
    // The mouse entered the button of this window id, or left the buttons (wxID_ANY).
    void OnToolEnter(wxCommandEvent& event);
    void ShowHotImage(int windowId);
    // Gives the button its image for the state that `which` names.
    void GiveImage(int windowId, const wxBitmap& image, ToolbarBitmapId which);
    // The position of a button among the buttons (separators not counted), or -1.
    int ImageIndexOf(int windowId) const;

    std::vector<wxBitmap> normalImages;
    std::vector<wxBitmap> hotImages;
    std::unique_ptr<wxImageList> hotImageList;  // the native tool bar's, under Windows
    int hotTool = wxID_ANY;
};

// The images of a strip of bitmap-file bytes: 48 pixels wide each, the first stored pixel's colour
// transparent. Empty when the bytes are no bitmap.
std::vector<wxBitmap> CutButtonStrip(const unsigned char* bytes, unsigned size);

}  // namespace sorvanta
