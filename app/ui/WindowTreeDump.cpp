#include "WindowTreeDump.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/toplevel.h>

#include "GraphWindow.h"
#include "SpectrometerNode.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace sorvanta {
namespace {

constexpr int kRequestPollMs = 20;

// Tabs and line ends would break the line's fields.
std::string OneField(const wxString& text) {
    std::string field = text.utf8_string();
    for (char& c : field) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return field;
}

std::string ValueOf(wxWindow* window) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return OneField(edit->GetValue());
    if (auto* check = dynamic_cast<wxCheckBox*>(window)) return check->GetValue() ? "1" : "0";
    if (auto* radio = dynamic_cast<wxRadioButton*>(window)) return radio->GetValue() ? "1" : "0";
    if (auto* spin = dynamic_cast<wxSpinButton*>(window)) {
        return std::to_string(spin->GetValue()) + " " + std::to_string(spin->GetMin()) + " " +
               std::to_string(spin->GetMax());
    }
    if (auto* graph = dynamic_cast<GraphWindow*>(window)) return std::to_string(graph->CurveCount());
    return std::string();
}

// Enabled, and for an edit also editable: a read-only edit takes no typing.
bool TakesInput(wxWindow* window) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window);
    return window->IsEnabled() && (edit == nullptr || edit->IsEditable());
}

void WriteTool(std::ofstream& out, int depth, const wxToolBarToolBase* tool, const wxRect& r) {
    if (tool->IsSeparator() || tool->IsControl() || tool->IsStretchableSpace()) return;
    out << "tool\t" << depth << "\ttool\t" << tool->GetId() << '\t' << r.x << '\t' << r.y << '\t' << r.width << '\t'
        << r.height << "\t1\t" << (tool->IsEnabled() ? 1 : 0) << '\t' << OneField(tool->GetShortHelp()) << "\t\n";
}

// A tool bar's tools are no windows: GTK tells where each of its items lies; elsewhere each is
// found by where it lies along the bar's middle.
void WriteTools(std::ofstream& out, wxToolBar* bar, int depth) {
    const wxRect r = bar->GetScreenRect();
#ifdef __WXGTK__
    // GTK's own headers are not among the toolkit's: its few calls that find the items are looked
    // up in the running program (GtkToolItem is a GtkWidget).
    using NthItem = GtkWidget* (*)(GtkToolbar*, int);
    using Translate = int (*)(GtkWidget*, GtkWidget*, int, int, int*, int*);
    using Extent = int (*)(GtkWidget*);
    const auto nthItem = reinterpret_cast<NthItem>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
    const auto translate = reinterpret_cast<Translate>(dlsym(RTLD_DEFAULT, "gtk_widget_translate_coordinates"));
    const auto width = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    const auto height = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    if (!nthItem || !translate || !width || !height) return;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        GtkWidget* item = nthItem(bar->GTKGetToolbar(), static_cast<int>(i));
        int x = 0, y = 0;
        if (item == nullptr || !translate(item, bar->GetHandle(), 0, 0, &x, &y)) continue;
        WriteTool(out, depth, bar->GetToolByPos(static_cast<int>(i)), {r.x + x, r.y + y, width(item), height(item)});
    }
#else
    const int middle = r.height / 2;
    int runStart = 0;
    const wxToolBarToolBase* run = nullptr;
    for (int x = 0; x <= r.width; ++x) {
        const wxToolBarToolBase* tool = x < r.width ? bar->FindToolForPosition(x, middle) : nullptr;
        if (tool == run) continue;
        if (run != nullptr) WriteTool(out, depth, run, {r.x + runStart, r.y, x - runStart, r.height});
        run = tool;
        runStart = x;
    }
#endif
}

void WriteWindow(std::ofstream& out, wxWindow* window, int depth) {
    const wxRect r = window->GetScreenRect();
    out << "window\t" << depth << '\t' << wxString(window->GetClassInfo()->GetClassName()).utf8_string() << '\t' << window->GetId() << '\t'
        << r.x << '\t' << r.y << '\t' << r.width << '\t' << r.height << '\t' << (window->IsShownOnScreen() ? 1 : 0)
        << '\t' << (TakesInput(window) ? 1 : 0) << '\t' << OneField(window->GetLabel()) << '\t' << ValueOf(window)
        << '\n';
    if (auto* bar = dynamic_cast<wxToolBar*>(window)) WriteTools(out, bar, depth + 1);
    for (wxWindow* child : window->GetChildren()) {
        // Dialogs are children of their parents too; they are written as top-level windows.
        if (!child->IsTopLevel()) WriteWindow(out, child, depth + 1);
    }
}

class WindowTreeDumper : public wxTimer {
public:
    WindowTreeDumper(std::string file, const CSpectrometerNode* node)
        : file(std::move(file)), request(this->file + ".request"), node(node) {}

    void Notify() override {
        std::error_code error;
        if (!std::filesystem::exists(request, error)) return;
        std::filesystem::remove(request, error);
        const std::string partial = file + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            for (wxWindow* top : wxTopLevelWindows) WriteWindow(out, top, 0);
            const wxWindow* focus = wxWindow::FindFocus();
            out << "focus\t" << (focus ? focus->GetId() : 0) << '\n';
            // The busy cursor tells a person to wait: clicks and keys now only queue up.
            out << "busy\t" << (wxIsBusy() ? 1 : 0) << '\n';
            if (node) {
                out << "settings\t" << node->IntegrationTime() << '\t' << node->ScansToAverage() << '\t'
                    << node->BoxcarWidth() << '\n';
            }
            out << "end\n";
        }
        // Whole or not at all: the test reads the file as soon as it exists.
        std::filesystem::rename(partial, file, error);
    }

private:
    const std::string file;
    const std::string request;
    const CSpectrometerNode* node;
};

}  // namespace

std::unique_ptr<wxTimer> StartWindowTreeDumps(const CSpectrometerNode* node) {
    const char* file = std::getenv("SORVANTA_WINDOW_TREE");
    if (file == nullptr || *file == '\0') return nullptr;
    // Each of its checks costs a file-system look-up.
    auto dumper = std::make_unique<WindowTreeDumper>(file, node);
    dumper->Start(kRequestPollMs);
    return dumper;
}

}  // namespace sorvanta
