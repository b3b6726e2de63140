#pragma once
// The document of one graph window: it carries the window's measurement-mode handler and opens
// the spectrometers when it is made.

#include <memory>

#include "ModeHandlerLink.h"
#include "SpectrometerLink.h"

namespace sorvanta {

class CSorvantaDoc {
public:
    // Opens the spectrometers. The first document of the process succeeds only when a
    // spectrometer is open (so no graph window opens without one); every later one succeeds.
    bool OnNewDocument(SpectrometerLink* link);

    ModeHandlerLink* Handler() const { return handler.get(); }
    // The document keeps the handler for its window's whole life; the view replaces it when the
    // mode changes.
    void SetHandler(std::unique_ptr<ModeHandlerLink> newHandler) { handler = std::move(newHandler); }

    // Lets tests start again as a fresh process would.
    static void ResetFirstDocumentFlag() { firstDocument = true; }

private:
    static bool firstDocument;
    std::unique_ptr<ModeHandlerLink> handler;
};

}  // namespace sorvanta
