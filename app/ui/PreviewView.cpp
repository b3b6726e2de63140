/*
 * Shows a document's spectra in a graph inside a form. Each new spectrum reaches OnNewSpectrum,
 * which makes sure that the document has a handler, has it write its curves into the graph, then
 * lays out the form and redraws. OnInitialUpdate has to run first, because the handler writes into
 * element 0, which is appended there.
 */
#include "PreviewView.h"

#include <algorithm>

#include <wx/sizer.h>

#include "AppTexts.h"
#include "GraphWindow.h"
#include "MainFrame.h"
#include "SorvantaApp.h"
#include "MenuTexts.h"

namespace sorvanta {

PreviewView::PreviewView(wxWindow* parent, CSorvantaDoc& document, SpectrometerLink* l)
    : CGraphViewBase(parent, document), link(l), form(new GraphFormPanel(this)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(form, 1, wxEXPAND);
    SetSizer(sizer);
    // Skip lets the toolkit's own size handling go on. A size event that comes before the layout
    // is made places nothing.
    form->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        RunLayout();
    });
}

void PreviewView::OnInitialUpdate() {
    CreateFromStatic(graph, kIdcGraphHost, form);
    graph.backgroundColour = Rgb(236, 233, 216);
    graph.showGrid = true;
    graph.showLabels = true;
    graph.SetRange(0, 1, 0, 1);
    for (int i = 0; i < 3; ++i) graph.AppendEmptyElement();  // spectrum curve, two cursor lines
    if (CMainFrame* frame = wxGetApp().MainFrame()) frame->RelabelMenus();
    if (GetDocument().Handler()) {
        layout = std::make_unique<CLayoutBase>(*form);
        layout->InitControls();
    }
}

void PreviewView::RunLayout() {
    if (!layout) return;
    layout->RefreshClientRect();
    layout->PlaceSidePanel();
    layout->PlaceGraph();
    layout->PlaceBottomArea();
}

void PreviewView::OnNewSpectrum() {
    ModeHandlerLink* handler = GetDocument().Handler();
    if (handler == nullptr) {
        // The first spectrum of a window without a handler only makes one; titles follow.
        GetDocument().SetHandler(std::make_unique<PreviewHandler>(link));
        handler = GetDocument().Handler();
    } else {
        graph.xAxisTitle = LookupText(kFormGraphSection, "COMBO_WAVELEN", "");
        if (const char* key = ModeLabelKey(handler->ModeType())) {
            graph.yAxisTitle = LookupText(kFormGraphSection, key, "");
        }
    }
    handler->DrawInto(graph);
    if (!layout) {
        layout = std::make_unique<CLayoutBase>(*form);
        layout->InitControls();
    }
    RunLayout();
    graph.Invalidate();
}

// The curve id of -1 marks an overlay that has no curve yet; the next DrawInto adds it.
void PreviewHandler::AddOverlay(const SpectrumRecord& record) { overlays.push_back({CloneSpectrumRecord(record), -1}); }

void PreviewHandler::DrawInto(CBVGraphCtrl& graph) {
    static constexpr GraphColour kOverlayColours[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
    SpectrumRecord latest;
    if (link) link->CopyLatestSpectrum(latest);
    // Without a link the first overlay is the main curve, so the loop below starts at 1 and does
    // not draw it twice.
    const SpectrumRecord* main = link ? &latest : (overlays.empty() ? nullptr : &overlays.front().record);
    const bool hasMain = main && main->count > 0 && !main->wavelengths.empty() && !main->values.empty();
    if (hasMain) {
        graph.SetElementData(graph.ElementAt(0)->id, main->count, main->wavelengths.data(), main->values.data());
    }
    for (size_t i = link ? 0 : 1; i < overlays.size(); ++i) {
        Overlay& overlay = overlays[i];
        if (overlay.curveId < 0) {
            const SpectrumRecord& r = overlay.record;
            overlay.curveId = graph.AddElement(kOverlayColours[nextColour], r.wavelengths.data(), r.values.data(), r.count);
            // Moves on only when a curve is added, so repeated draws keep the colours; the fourth
            // added curve is red again.
            nextColour = (nextColour + 1) % 3;
        }
    }
    // The range is set once, by the first draw that has data, and later draws keep it. A maximum
    // intensity of 4000 gives a top of 4400; the bottom is 0 unless a value is negative.
    if (!scaled && hasMain) {
        const auto [low, high] = std::minmax_element(main->values.begin(), main->values.end());
        const double top = link && link->MaximumIntensity() > 0 ? link->MaximumIntensity() * 1.1 : *high * 1.1;
        graph.SetRange(main->wavelengths.front(), main->wavelengths.back(), std::min(0.0, *low), top);
        scaled = true;
    }
}

}  // namespace sorvanta
