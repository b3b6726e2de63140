/*
 * Copies a window's client area into a bitmap and draws that bitmap on a one-page printout. The
 * scale comes from PrintImageMapping and is adjusted to the context that is drawn on.
 */
#include "ViewPrinting.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "PrintScaling.h"

namespace sorvanta {

wxBitmap CaptureWindowArea(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return wxBitmap();
    wxBitmap bitmap(size.x, size.y, 24);
    wxClientDC screen(window);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    // Releases the bitmap from the memory context, so that the caller can select it into another.
    memory.SelectObject(wxNullBitmap);
    return bitmap;
}

void ViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool ViewPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    // True even with nothing to draw: false would cancel the print job.
    if (dc == nullptr || page != 1 || !image.IsOk()) return true;
    int screenX = 0, screenY = 0, printerX = 0, printerY = 0, pageWidth = 0, pageHeight = 0;
    GetPPIScreen(&screenX, &screenY);
    GetPPIPrinter(&printerX, &printerY);
    GetPageSizePixels(&pageWidth, &pageHeight);
    const PrintMapping mapping = PrintImageMapping(screenX, screenY, printerX, printerY, image.GetWidth(),
                                                   image.GetHeight(), pageWidth, pageHeight);
    // A preview draws the page smaller than the printer would: its context is that much smaller.
    int dcWidth = 0, dcHeight = 0;
    dc->GetSize(&dcWidth, &dcHeight);
    // A page 5000 pixels wide previewed in a context 500 wide gives 0.1, which shrinks both axes
    // alike.
    const double shown = pageWidth > 0 ? static_cast<double>(dcWidth) / pageWidth : 1.0;
    dc->SetUserScale(shown * mapping.viewportX / mapping.windowX, shown * mapping.viewportY / mapping.windowY);
    dc->DrawBitmap(image, 0, 0);
    return true;
}

}  // namespace sorvanta
