#pragma once
// Where a graph window's form controls stand. The form holds every control that any mode needs;
// a layout shows the ones its mode uses and places them, in pixels, from the form's current
// client area. `CLayoutBase` serves the intensity, absorbance and transmission windows (the graph
// above a panel with the scan parameters and the cursor-coordinates text: 60 pixels high where
// they stand in one row, a narrower window puts them in more rows and the panel grows by each);
// `CBeerlawLayout` the concentration window (a panel of concentration controls on the left, the
// graph on the right, the coordinates under it). The view runs InitControls once and the three
// placement steps at every repaint.

#include <string>

#include "DrawingSurface.h"
#include "FormControls.h"

namespace sorvanta {

// The window operations a layout needs from the form.
class FormWindows {
public:
    virtual ~FormWindows() = default;
    virtual PixelRect ClientRect() const = 0;
    // A control's window rectangle in the form's client coordinates; empty for an unknown id.
    virtual PixelRect ControlRect(int id) const = 0;
    // The width the control was made with, the room of its text, whatever a layout narrowed it to.
    virtual int MadeWidth(int id) const = 0;
    virtual void MoveControl(int id, const PixelRect& rect, bool repaint) = 0;
    virtual void ShowControl(int id, bool show) = 0;
    virtual bool IsControlVisible(int id) const = 0;
    virtual void SetControlText(int id, const std::string& text) = 0;
    virtual void RepaintNow(int id) = 0;
    // Hides every child window of the form: the graph and all form controls.
    virtual void HideAllChildren() = 0;
};

class CLayoutBase {
public:
    explicit CLayoutBase(FormWindows& view);
    virtual ~CLayoutBase() = default;

    virtual void InitControls();
    virtual void PlaceSidePanel();
    virtual void PlaceGraph();
    virtual void PlaceBottomArea();

    // Reads the form's client area again (the view does so before the placement steps).
    void RefreshClientRect();
    const PixelRect& ClientRect() const { return client; }
    // The least width of the form at which every control of the layout shows whole: below it a
    // control would be cut at the window's edge.
    virtual int LeastWidth() const;

    std::string caption;  // the cursor-coordinates text shown in the coordinates label
    int topMargin = 0;
    int bottomMargin = 60;  // the bottom panel's height while its controls stand in one row
    int leftMargin = 0;
    int rightMargin = 0;

protected:
    // Places the three scan-parameter groups in the room from x0 to x1 with equal gaps and
    // answers the right edge of the last control.
    int PlaceScanControls(int x0, int x1);
    // Places scan-parameter group `group` (0 to 2) side by side from `left` in a row at `top`, each
    // control the row's height; answers the right edge of its last control.
    int PlaceScanGroup(int group, int left, int top);
    // The bottom panel's height at the client's width: a row higher for each row that its
    // controls need beyond the first.
    int BottomPanelHeight() const;
    // Moves a control to a new top-left corner, keeping its size; answers its new rectangle.
    PixelRect MoveKeepingSize(int id, int left, int top, bool repaint);
    void ShowIfHidden(int id);

    FormWindows& view;
    PixelRect client;
};

class CBeerlawLayout : public CLayoutBase {
public:
    explicit CBeerlawLayout(FormWindows& view) : CLayoutBase(view) {}

    void PlaceSidePanel() override;
    void PlaceGraph() override;
    void PlaceBottomArea() override;
    // No bottom panel: the side panel and the graph share what room there is.
    int LeastWidth() const override { return 0; }

    int PanelRightEdge() const { return panelRight; }

private:
    int panelRight = 0;
};

}  // namespace sorvanta
