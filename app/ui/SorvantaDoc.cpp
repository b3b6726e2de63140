#include "SorvantaDoc.h"

namespace sorvanta {

bool CSorvantaDoc::firstDocument = true;

bool CSorvantaDoc::OnNewDocument(SpectrometerLink* link) {
    const bool opened = link != nullptr && link->OpenSpectrometers() != 0;
    if (firstDocument) {
        firstDocument = false;
        return opened;
    }
    return true;
}

}  // namespace sorvanta
