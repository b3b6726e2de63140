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
constexpr int kItemGap = 5;             // before each group or label in a row of its own
constexpr int kRowGap = 6;              // between the rows of a panel of more than one

// The bottom panel's items, left to right: the three scan groups, each kept whole in one row, and
// the coordinates label last.
constexpr int kBottomItems = 4;
constexpr int kCoordinatesItem = 3;

PixelRect Sized(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

int GroupWidth(const FormWindows& view, const std::array<int, 4>& group) {
    int width = 0;
    for (int id : group) width += view.ControlRect(id).Width();
    return width;
}

int ItemWidth(const FormWindows& view, int item) {
    return item == kCoordinatesItem ? view.MadeWidth(kIdcCoordinates) : GroupWidth(view, kScanGroups[item]);
}

// The room that an item takes in a row after what stands before it: its gap, and for the
// coordinates label the inset from the right edge.
int ItemRoom(const FormWindows& view, int item) {
    return kItemGap + ItemWidth(view, item) + (item == kCoordinatesItem ? kCoordinatesInset : 0);
}

// The height of a row: the tallest control of the first group.
int RowHeight(const FormWindows& view) {
    int height = 0;
    for (int id : kScanGroups[0]) height = std::max(height, view.ControlRect(id).Height());
    return height;
}

// How the bottom panel's items fall into rows at a client width: all in one row, the groups
// spread with equal gaps and the coordinates label at the right, where they fit side by side;
// else as many whole items in each row as fit, left to right.
struct BottomRows {
    bool oneRow = true;
    std::array<int, kBottomItems> row{};  // each item's row, the first 0
    int count = 1;
};

BottomRows ArrangeBottomRows(const FormWindows& view, int width) {
    BottomRows rows;
    int groups = 0;
    for (int item = 0; item < kCoordinatesItem; ++item) groups += ItemWidth(view, item);
    rows.oneRow = groups + ItemRoom(view, kCoordinatesItem) <= width;
    if (rows.oneRow) return rows;
    int used = 0;
    for (int item = 0; item < kBottomItems; ++item) {
        const int room = ItemRoom(view, item);
        if (used > 0 && used + room > width) {
            ++rows.count;
            used = 0;
        }
        rows.row[item] = rows.count - 1;
        used += room;
    }
    return rows;
}

}  // namespace

CLayoutBase::CLayoutBase(FormWindows& v) : view(v), client(v.ClientRect()) {}

void CLayoutBase::RefreshClientRect() { client = view.ClientRect(); }

void CLayoutBase::InitControls() {
    view.HideAllChildren();
    view.SetControlText(kIdcCoordinates, "");
}

void CLayoutBase::PlaceSidePanel() {}

int CLayoutBase::LeastWidth() const {
    int least = 0;
    for (int item = 0; item < kBottomItems; ++item) least = std::max(least, ItemRoom(view, item));
    return least;
}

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

int CLayoutBase::BottomPanelHeight() const {
    const int rows = ArrangeBottomRows(view, client.Width()).count;
    return bottomMargin + (rows - 1) * (RowHeight(view) + kRowGap);
}

void CLayoutBase::PlaceGraph() {
    const PixelRect graph{client.left + leftMargin, client.top + topMargin, client.right - rightMargin,
                          client.bottom - BottomPanelHeight()};
    view.MoveControl(kIdcGraphHost, graph, true);
    view.ShowControl(kIdcGraphHost, true);
    view.RepaintNow(kIdcGraphHost);
}

void CLayoutBase::PlaceBottomArea() {
    RefreshClientRect();
    const BottomRows rows = ArrangeBottomRows(view, client.Width());
    const int panelTop = client.bottom - BottomPanelHeight();
    view.MoveControl(kIdcBottomGroup, Sized(client.left, panelTop, client.Width(), client.bottom - panelTop), false);
    ShowIfHidden(kIdcBottomGroup);

    const int height = RowHeight(view);
    const auto rowTop = [&](int row) { return panelTop + kPanelTopInset + row * (height + kRowGap); };
    const int coordinatesWidth = view.MadeWidth(kIdcCoordinates);
    int left = client.right - kCoordinatesInset - coordinatesWidth;
    // Where the groups before the coordinates label end in its row.
    int before = client.left;
    if (rows.oneRow) {
        before = PlaceScanControls(client.left, left - kItemGap);
    } else {
        for (int item = 0, x = client.left; item < kCoordinatesItem; ++item) {
            if (item > 0 && rows.row[item] != rows.row[item - 1]) x = client.left;
            x = PlaceScanGroup(item, x + kItemGap, rowTop(rows.row[item]));
            if (rows.row[item] == rows.row[kCoordinatesItem]) before = x;
        }
    }
    // The label keeps within the window: it is narrower only in a window narrower than the least
    // width, its text then ending with an ellipsis, not cut at the window's edge.
    left = std::max(left, before + kItemGap);
    const int width = std::clamp(client.right - kCoordinatesInset - left, 0, coordinatesWidth);
    const PixelRect label = view.ControlRect(kIdcCoordinates);
    view.MoveControl(kIdcCoordinates, Sized(left, rowTop(rows.row[kCoordinatesItem]), width, label.Height()), false);
    ShowIfHidden(kIdcCoordinates);
    view.SetControlText(kIdcCoordinates, caption);
}

int CLayoutBase::PlaceScanControls(int x0, int x1) {
    int widths = 0;
    for (const auto& group : kScanGroups) widths += GroupWidth(view, group);
    const int gap = std::max((x1 - x0 - widths) / 4, 0);
    const int top = client.bottom - bottomMargin + kPanelTopInset;
    int x = x0;
    for (int group = 0; group < static_cast<int>(kScanGroups.size()); ++group) x = PlaceScanGroup(group, x + gap, top);
    return x;
}

int CLayoutBase::PlaceScanGroup(int group, int left, int top) {
    const int height = RowHeight(view);
    int x = left;
    for (int id : kScanGroups[group]) {
        const int width = view.ControlRect(id).Width();
        view.MoveControl(id, Sized(x, top, width, height), true);
        ShowIfHidden(id);
        x += width;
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
