/*
 * Opens the spectrometers for each new document; a static flag decides whether failure counts.
 */
#include "SorvantaDoc.h"

#include "SpectrometerNode.h"

namespace sorvanta {

bool CSorvantaDoc::firstDocument = true;

bool CSorvantaDoc::OnNewDocument(CSpectrometerNode* node) {
    const bool opened = node != nullptr && node->OpenSpectrometers() != 0;
    if (firstDocument) {
        // Cleared even when opening failed, so a second call returns true.
        firstDocument = false;
        return opened;
    }
    return true;
}

}  // namespace sorvanta
