#pragma once
// What the frames and the application object need from a graph window's measurement-mode handler:
// its mode, adding an overlay, and drawing into the window's graph. A document holds its window's
// handler; the application holds a handler made before its window exists (the pending handler).

#include "BVGraphCtrl.h"
#include "SpectrumRecord.h"

namespace sorvanta {

// Mode types of the handlers.
enum ModeType { kModeIntensity = 0, kModeAbsorbance = 1, kModeTransmission = 2, kModeKinetics = 3, kModeConcentration = 4 };

class ModeHandlerLink {
public:
    virtual ~ModeHandlerLink() = default;
    virtual int ModeType() const = 0;
    // Adds a copy of the record as an overlay curve.
    virtual void AddOverlay(const SpectrumRecord& record) = 0;
    // Attaches the graph and draws the handler's curves into it.
    virtual void DrawInto(CBVGraphCtrl& graph) = 0;
};

}  // namespace sorvanta
