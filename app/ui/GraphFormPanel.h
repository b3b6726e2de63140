#pragma once
// The form of a graph window: every control that any measurement mode needs, made from the
// form's control table, reachable by id, and placed by a form layout through `FormWindows`.
// Until a layout places them the controls are hidden. The concentration mode writes its result
// into one of the controls through `GraphForm`.

#include <map>

#include <wx/panel.h>

#include "FormLayout.h"
#include "GraphTarget.h"

namespace sorvanta {

class GraphFormPanel : public wxPanel, public FormWindows, public GraphForm {
public:
    explicit GraphFormPanel(wxWindow* parent);

    // The control with this id, or null.
    wxWindow* Control(int id) const;

    PixelRect ClientRect() const override;
    PixelRect ControlRect(int id) const override;
    int MadeWidth(int id) const override;
    void MoveControl(int id, const PixelRect& rect, bool repaint) override;
    void ShowControl(int id, bool show) override;
    bool IsControlVisible(int id) const override;
    void SetControlText(int id, const std::string& text) override;
    void RepaintNow(int id) override;
    void HideAllChildren() override;
    void SetItemText(int itemId, const std::string& text) override { SetControlText(itemId, text); }

private:
    std::map<int, int> madeWidths;
};

}  // namespace sorvanta
