#pragma once
// The graph window's view until the measurement view takes its place: the form with its graph
// placed by the spectrum layout, showing what the document's handler draws; a window without a
// handler gets a `PreviewHandler` of the intensity at its first new spectrum.

#include <memory>

#include "BVGraphCtrl.h"
#include "FormLayout.h"
#include "GraphFormPanel.h"
#include "GraphViewBase.h"
#include "SpectrometerLink.h"

namespace sorvanta {

class PreviewView : public CGraphViewBase {
public:
    PreviewView(wxWindow* parent, CSorvantaDoc& document, SpectrometerLink* link);

    void OnInitialUpdate() override;
    void OnNewSpectrum() override;
    CBVGraphCtrl& Graph() override { return graph; }
    GraphFormPanel& Form() { return *form; }

private:
    void RunLayout();

    SpectrometerLink* link;
    CBVGraphCtrl graph;
    GraphFormPanel* form;
    std::unique_ptr<CLayoutBase> layout;
};

// Draws the node's latest spectrum (or, for a window of files, the first overlay) as curve 0 and
// every further overlay as a curve of its own in red, green and blue in turn, and sets the ranges
// once from the first data.
class PreviewHandler : public ModeHandlerLink {
public:
    explicit PreviewHandler(SpectrometerLink* link) : link(link) {}

    int ModeType() const override { return kModeIntensity; }
    void AddOverlay(const SpectrumRecord& record) override;
    void DrawInto(CBVGraphCtrl& graph) override;

private:
    struct Overlay {
        SpectrumRecord record;
        int curveId = -1;
    };
    SpectrometerLink* link;
    std::vector<Overlay> overlays;
    int nextColour = 0;
    bool scaled = false;
};

}  // namespace sorvanta
