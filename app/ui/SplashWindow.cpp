/*
 * Finds, decodes and draws the start-up image. Loading stores the bitmap and its size, which
 * ShowNow and the paint handler read, so it must come before ShowNow; with the size still zero,
 * nothing is drawn.
 */
#include "SplashWindow.h"

#include <fstream>
#include <iterator>
#include <string>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>

#include "BmpImage.h"
#include "MessageBoxes.h"
#include "MessageTexts.h"

namespace sorvanta {

CSplashWindow::CSplashWindow(std::vector<std::filesystem::path> searchFolders)
    : wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(1, 1),
              wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE),
      folders(std::move(searchFolders)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashWindow::OnPaint, this);
}

int CSplashWindow::LoadSplashBitmap() {
    std::ifstream file;
    for (const auto& folder : folders) {
        // A failed open leaves the stream closed, so the next folder can be tried; the first file
        // that opens is used, even if it then fails to decode.
        file.open(folder / kSplashFileName, std::ios::binary);
        if (file.is_open()) break;
    }
    if (!file.is_open()) {
        return 0;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BmpImage image;
    switch (DecodeBmp(bytes, image)) {
        case BmpStatus::NotBmp: ShowMessage(kTextNotBmpFile, kApplicationTitle, wxOK, nullptr); return 0;
        case BmpStatus::BadHeader: ShowMessage(kTextCannotFormDib, kApplicationTitle, wxOK, nullptr); return 0;
        case BmpStatus::Ok: break;
    }
    // The true keeps wxImage from freeing pixels that image.rgb owns.
    bitmap = wxBitmap(wxImage(image.width, image.height, image.rgb.data(), true));
    width = image.width;
    height = image.height;
    colourCount = image.colourCount;
    return 1;
}

void CSplashWindow::ShowNow() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    if (width > 0 && height > 0) {
        // On a screen 1920 wide, an image 600 wide starts at x = 660.
        SetSize((screen.width - width) / 2, (screen.height - height) / 2, width, height);
    }
    Show();
    Raise();
    Update();
}

void CSplashWindow::OnPaint(wxPaintEvent&) {
    // Constructed before the early return because a paint handler must always create its
    // wxPaintDC, or Windows keeps asking for the paint.
    wxPaintDC dc(this);
    if (width == 0 || height == 0) {
        return;
    }
    dc.DrawBitmap(bitmap, 0, 0);
}

}  // namespace sorvanta
