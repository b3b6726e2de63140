#include "GraphFormPanel.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FormLabel.h"
#include "TransparentStatic.h"

namespace sorvanta {

namespace {

wxWindow* MakeControl(wxWindow* form, const FormControlInfo& spec) {
    const wxString text = wxString::FromUTF8(spec.text);
    const wxSize size = form->ConvertDialogToPixels(wxSize(spec.width, spec.height));
    const wxPoint at(0, 0);
    switch (spec.kind) {
        case FormControlKind::GraphHost: return new wxStaticText(form, spec.id, text, at, size);
        case FormControlKind::TransparentLabel: return new CTransparentStatic(form, spec.id, text, at, size);
        // A label takes the room of each new text (FormLabel): "mmol/l" kept the template's room
        // for "mol/l" and showed as "mmol".
        case FormControlKind::Label: return new FormLabel(form, spec.id, text, at, size);
        // The readout may be narrowed where the window has no room for it: its text then ends
        // with an ellipsis, not cut at the window's edge.
        case FormControlKind::Readout:
            return new FormLabel(form, spec.id, text, at, size, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
        case FormControlKind::NumberEdit: return new wxTextCtrl(form, spec.id, text, at, size, wxTE_RIGHT);
        case FormControlKind::ReadOnlyEdit:
            return new wxTextCtrl(form, spec.id, text, at, size, wxTE_READONLY | wxBORDER_SUNKEN);
        case FormControlKind::Edit: return new wxTextCtrl(form, spec.id, text, at, size);
        case FormControlKind::Spin: return new wxSpinButton(form, spec.id, at, size, wxSP_VERTICAL | wxSP_ARROW_KEYS);
        case FormControlKind::GroupBox: return new wxStaticBox(form, spec.id, text, at, size);
        case FormControlKind::RadioFirst: return new wxRadioButton(form, spec.id, text, at, size, wxRB_GROUP);
        case FormControlKind::Radio: return new wxRadioButton(form, spec.id, text, at, size);
        case FormControlKind::Button: return new wxButton(form, spec.id, text, at, size);
    }
    return nullptr;
}

}  // namespace

GraphFormPanel::GraphFormPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    // The form's 9-point font sets the dialog units of its controls.
    SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    for (const FormControlInfo& spec : kGraphFormControls) {
        wxWindow* control = MakeControl(this, spec);
        // GTK draws edits and spin buttons no smaller than its theme allows, and a label needs the
        // room of its text in the form's font, which the template's dialog units (of another
        // font) may not give it ("second" showed as "seconc" under Windows); the layouts then take
        // the size they really have.
        const bool themed = spec.kind == FormControlKind::Spin || spec.kind == FormControlKind::NumberEdit ||
                            spec.kind == FormControlKind::ReadOnlyEdit || spec.kind == FormControlKind::Edit;
        if (themed || spec.kind == FormControlKind::Label || spec.kind == FormControlKind::Readout) {
            wxSize size = control->GetSize();
            size.IncTo(control->GetBestSize());
            control->SetSize(size);
        }
        madeWidths[spec.id] = control->GetSize().x;
        control->Enable(spec.enabled);
        control->Hide();
    }
}

wxWindow* GraphFormPanel::Control(int id) const {
    wxWindow* found = FindWindow(id);
    return found && found->GetParent() == this ? found : nullptr;
}

PixelRect GraphFormPanel::ClientRect() const {
    const wxSize size = GetClientSize();
    return {0, 0, size.x, size.y};
}

PixelRect GraphFormPanel::ControlRect(int id) const {
    wxWindow* control = Control(id);
    if (control == nullptr) {
        return {};
    }
    const wxRect r = control->GetRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

int GraphFormPanel::MadeWidth(int id) const {
    const auto made = madeWidths.find(id);
    return made == madeWidths.end() ? 0 : made->second;
}

void GraphFormPanel::MoveControl(int id, const PixelRect& rect, bool repaint) {
    if (wxWindow* control = Control(id)) {
        // A window made smaller than the form's margins leaves a control no room: it gets none,
        // never a negative size, which the toolkit refuses.
        control->SetSize(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0),
                         wxSIZE_ALLOW_MINUS_ONE);
        if (repaint) control->Refresh();
    }
}

void GraphFormPanel::ShowControl(int id, bool show) {
    if (wxWindow* control = Control(id)) control->Show(show);
}

bool GraphFormPanel::IsControlVisible(int id) const {
    wxWindow* control = Control(id);
    return control && control->IsShown();
}

void GraphFormPanel::SetControlText(int id, const std::string& text) {
    if (wxWindow* control = Control(id)) {
        const wxString label = wxString::FromUTF8(text.c_str());
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            edit->ChangeValue(label);
        } else if (control->GetLabel() != label) {
            control->SetLabel(label);
        }
    }
}

void GraphFormPanel::RepaintNow(int id) {
    if (wxWindow* control = Control(id)) {
        control->Refresh();
        control->Update();
    }
}

void GraphFormPanel::HideAllChildren() {
    for (wxWindow* child : GetChildren()) child->Hide();
}

}  // namespace sorvanta
