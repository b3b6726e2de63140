#pragma once
// The document of one graph window: it carries the window's measurement-mode handler and opens
// the spectrometers when it is made.

#include <memory>

#include "SpectrumHandler.h"

namespace sorvanta {

class CSpectrometerNode;

class CSorvantaDoc {
public:
    // Opens the spectrometers. The first document of the process succeeds only when a
    // spectrometer is open (so no graph window opens without one); every later one succeeds.
    bool OnNewDocument(CSpectrometerNode* node);

    CSpectrumHandler* Handler() const { return handler.get(); }
    // The document keeps its window's handler until the window closes; a mode change replaces it.
    void SetHandler(std::unique_ptr<CSpectrumHandler> newHandler) { handler = std::move(newHandler); }

    // Lets tests start again as a fresh process would.
    static void ResetFirstDocumentFlag() { firstDocument = true; }

private:
    static bool firstDocument;
    std::unique_ptr<CSpectrumHandler> handler;
};

}  // namespace sorvanta
