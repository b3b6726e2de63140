#pragma once
// The start-up window: the bitmap file "OEMSPLASH.bmp" centred on the screen, without caption,
// while the application opens its spectrometers and reads its language texts.

#include <filesystem>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>

namespace sorvanta {

class CSplashWindow : public wxFrame {
public:
    // `folders` are searched in turn for the bitmap file.
    explicit CSplashWindow(std::vector<std::filesystem::path> folders);

    // Reads the bitmap: 1 on success, 0 on failure (a file that is not a bitmap or whose header
    // makes no image shows its message; a missing file shows none). The window stays blank then.
    int LoadSplashBitmap();
    // Shows the window, centred on the screen at the image's size, and paints it at once.
    void ShowNow();

    int ImageWidth() const { return width; }
    int ImageHeight() const { return height; }
    long long ColourCount() const { return colourCount; }

private:
    void OnPaint(wxPaintEvent& event);

    std::vector<std::filesystem::path> folders;
    wxBitmap bitmap;
    int width = 0;
    int height = 0;
    long long colourCount = 0;
};

}  // namespace sorvanta
