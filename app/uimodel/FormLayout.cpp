#include "FormLayout.h"

#include <algorithm>
#include <array>

namespace sorvanta {

namespace {

// The bottom panel's scan-parameter groups, each placed left to right without space inside.
constexpr std::array<std::array<int, 4>, 3> kScanGroups = {{
    {kIdcIntegrationLabel, kIdcIntegrationEdit, kIdcIntegrationSpin, kIdcIntegrationUnit},
    {kIdcAverageLabel, kIdcAverageEdit, kIdcAverageSpin, kIdcAverageUnit},
    {kIdcBoxcarLabel, kIdcBoxcarEdit, kIdcBoxcarSpin, kIdcBoxcarUnit},
}};

constexpr int kPanelTopInset = 15;      // controls stand 15 pixels below the panel's top
constexpr int kCoordinatesInset = 10;   // the coordinates label keeps 10 pixels from the right edge
constexpr int kBeerlawStripHeight = 25; // strip under the concentration graph

PixelRect Sized(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

}  // namespace

CLayoutBase::CLayoutBase(FormWindows& v) : view(v), client(v.ClientRect()) {}

void CLayoutBase::RefreshClientRect() { client = view.ClientRect(); }

void CLayoutBase::InitControls() {
    view.HideAllChildren();
    view.SetControlText(kIdcCoordinates, "");
}

void CLayoutBase::PlaceSidePanel() {}

void CLayoutBase::ShowIfHidden(int id) {
    if (!view.IsControlVisible(id)) {
        view.ShowControl(id, true);
    }
}

PixelRect CLayoutBase::MoveKeepingSize(int id, int left, int top, bool repaint) {
    const PixelRect now = view.ControlRect(id);
    const PixelRect moved = Sized(left, top, now.Width(), now.Height());
    view.MoveControl(id, moved, repaint);
    return moved;
}

void CLayoutBase::PlaceGraph() {
    const PixelRect graph{client.left + leftMargin, client.top + topMargin, client.right - rightMargin,
                          client.bottom - bottomMargin};
    view.MoveControl(kIdcGraphHost, graph, true);
    view.ShowControl(kIdcGraphHost, true);
    view.RepaintNow(kIdcGraphHost);
}

void CLayoutBase::PlaceBottomArea() {
    RefreshClientRect();
    view.MoveControl(kIdcBottomGroup, Sized(client.left, client.bottom - 60, client.Width(), 60), false);
    ShowIfHidden(kIdcBottomGroup);

    const PixelRect label = view.ControlRect(kIdcCoordinates);
    const int coordinatesWidth = view.MadeWidth(kIdcCoordinates);
    const int top = client.bottom - 60 + kPanelTopInset;
    int left = client.right - kCoordinatesInset - coordinatesWidth;
    const int scanRight = PlaceScanControls(client.left, left - 5);
    int width = coordinatesWidth;
    if (scanRight > left) {
        // Pushed right by the scan controls, the label keeps within the window, narrower: its
        // text is then shortened visibly where it does not fit (the label ends it with an
        // ellipsis), not cut at the window's edge.
        left = scanRight + 2;
        width = std::clamp(client.right - kCoordinatesInset - left, 0, coordinatesWidth);
    }
    view.MoveControl(kIdcCoordinates, Sized(left, top, width, label.Height()), false);
    ShowIfHidden(kIdcCoordinates);
    view.SetControlText(kIdcCoordinates, caption);
}

int CLayoutBase::PlaceScanControls(int x0, int x1) {
    int widths = 0;
    for (const auto& group : kScanGroups) {
        for (int id : group) widths += view.ControlRect(id).Width();
    }
    const int gap = std::max((x1 - x0 - widths) / 4, 0);
    int height = 0;
    for (int id : kScanGroups[0]) height = std::max(height, view.ControlRect(id).Height());

    const int top = client.bottom - 60 + kPanelTopInset;
    int x = x0;
    for (const auto& group : kScanGroups) {
        x += gap;
        for (int id : group) {
            const int width = view.ControlRect(id).Width();
            view.MoveControl(id, Sized(x, top, width, height), true);
            ShowIfHidden(id);
            x += width;
        }
    }
    return x;
}

void CBeerlawLayout::PlaceSidePanel() {
    struct Step {
        int id;
        int after;  // the control whose right edge + 5 gives the left edge; 0: `left`
        int left;
        int top;
    };
    static constexpr Step kSteps[] = {
        {kIdcConcentrationLabel, 0, 5, 15},
        {kIdcConcentrationResult, kIdcConcentrationLabel, 0, 15},
        {kIdcConcentrationUnit, kIdcConcentrationResult, 0, 15},
        {kIdcSingleUpdate, 0, 35, 55},
        {kIdcContinuousUpdate, 0, 35, 85},
        {kIdcIntervalLabel, 0, 50, 115},
        {kIdcIntervalEdit, kIdcIntervalLabel, 0, 115},
        {kIdcIntervalUnit, kIdcIntervalEdit, 0, 115},
    };
    bool first = true;
    auto place = [&](int id, int left, int top) {
        view.ShowControl(id, true);
        const PixelRect placed = MoveKeepingSize(id, left, top, true);
        panelRight = first ? placed.right : std::max(panelRight, placed.right);
        first = false;
    };
    for (const Step& step : kSteps) {
        place(step.id, step.after ? view.ControlRect(step.after).right + 5 : step.left, step.top);
    }
    const int buttonLeft = (view.ControlRect(kIdcIntervalUnit).right - view.ControlRect(kIdcUpdateButton).Width()) / 2;
    place(kIdcUpdateButton, buttonLeft, 145);
}

void CBeerlawLayout::PlaceGraph() {
    const int left = std::max(client.Width() / 3, panelRight);
    const int right = std::max(client.right, left);
    view.MoveControl(kIdcGraphHost, {left, client.top, right, client.bottom - kBeerlawStripHeight}, true);
    view.ShowControl(kIdcGraphHost, true);
    view.RepaintNow(kIdcGraphHost);
}

void CBeerlawLayout::PlaceBottomArea() {
    const PixelRect label = view.ControlRect(kIdcCoordinates);
    const int graphWidth = view.ControlRect(kIdcGraphHost).Width();
    const int left = client.right - graphWidth / 2;
    const int bottom = client.bottom - (kBeerlawStripHeight - label.Height()) / 2;
    view.MoveControl(kIdcCoordinates, {left, bottom - label.Height(), left + label.Width(), bottom}, true);
    ShowIfHidden(kIdcCoordinates);
    view.SetControlText(kIdcCoordinates, caption);
}

}  // namespace sorvanta
