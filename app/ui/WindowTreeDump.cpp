/*
 * Writes the state of the program's windows to a text file whenever a test asks for it. A timer
 * looks for a request file beside the output file, deletes it and walks the window tree, one
 * tab-separated line per window, parents before children, with tools and menus one level below the
 * window that holds them. Lines for the focus, the busy cursor and, where their sources were
 * given, the settings and stored spectra follow, then an end line. The output appears under its
 * own name only once it is complete.
 */
#include "WindowTreeDump.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/toplevel.h>

#include "FieldText.h"
#include "GraphWindow.h"
#include "GtkFunction.h"
#include "SpectrometerNode.h"
#include "SpectrumRecord.h"

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace sorvanta {
namespace {

// Also the longest that a request usually waits while the event loop is free.
constexpr int kRequestPollMs = 20;

// Tabs and line ends would break the line's fields.
std::string OneField(const wxString& text) {
    std::string field = text.utf8_string();
    for (char& c : field) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return field;
}

// The highest of the values, "-" for none.
std::string Peak(const double* values, std::size_t count) {
    if (values == nullptr || count == 0) return "-";
    return FieldText(*std::max_element(values, values + count));
}

// One entry per curve, in the graph's order, separated by spaces. A curve without points still
// gets "-", so that an entry's position tells its curve: with the second of three empty, the
// middle entry is "-".
std::string CurvePeaks(const CBVGraphCtrl& graph) {
    std::string peaks;
    for (const auto& curve : graph.Curves()) {
        std::string peak = "-";
        if (curve->PointCount() > 0) {
            double highest = curve->Y(0);
            for (std::size_t i = 1; i < curve->PointCount(); ++i) highest = std::max(highest, curve->Y(i));
            peak = FieldText(highest);
        }
        peaks += (peaks.empty() ? "" : " ") + peak;
    }
    return peaks;
}

// The last field of a window's line, whose form depends on the kind of control; a kind not tested
// for here gives an empty field.
std::string ValueOf(wxWindow* window) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return OneField(edit->GetValue());
    if (auto* graph = dynamic_cast<GraphWindow*>(window)) return graph->Graph() ? CurvePeaks(*graph->Graph()) : "";
    if (auto* check = dynamic_cast<wxCheckBox*>(window)) return check->GetValue() ? "1" : "0";
    if (auto* radio = dynamic_cast<wxRadioButton*>(window)) return radio->GetValue() ? "1" : "0";
    if (auto* status = dynamic_cast<wxStatusBar*>(window)) return OneField(status->GetStatusText(0));
    // Value, lowest and highest: "5 0 100".
    if (auto* spin = dynamic_cast<wxSpinButton*>(window)) {
        return std::to_string(spin->GetValue()) + " " + std::to_string(spin->GetMin()) + " " +
               std::to_string(spin->GetMax());
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
        int checked = 0;
        // The check-box test stands in the loop's condition, so a list without check boxes counts
        // 0 and its rows are not asked.
        for (long row = 0; list->HasCheckBoxes() && row < list->GetItemCount(); ++row) checked += list->IsItemChecked(row);
        wxRect first;
        // The first row's place is turned into screen coordinates like the other rectangles of the
        // dump, so that the test can work out where to click. An empty list leaves it 0 0 0 0.
        if (list->GetItemCount() > 0 && list->GetItemRect(0, first)) first.SetPosition(list->ClientToScreen(first.GetPosition()));
        // Rows, ticked rows, then the first row's x, y, width and height: "12 3 100 240 180 18" is
        // twelve rows, three of them ticked.
        return std::to_string(list->GetItemCount()) + " " + std::to_string(checked) + " " + std::to_string(first.x) +
               " " + std::to_string(first.y) + " " + std::to_string(first.width) + " " + std::to_string(first.height);
    }
    return std::string();
}

// Enabled, and for an edit also editable: a read-only edit takes no typing.
bool TakesInput(wxWindow* window) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window);
    return window->IsEnabled() && (edit == nullptr || edit->IsEditable());
}

#ifdef __WXGTK__
// The GTK calls that find where a widget lies.
struct GtkPlacement {
    using Extent = int(GtkWidget*);
    // Each function is looked up by its name in GTK; OnScreen checks them all for null before it
    // calls one.
    GtkWidget* (*const toplevel)(GtkWidget*) = GtkFunction<GtkWidget*(GtkWidget*)>("gtk_widget_get_toplevel");
    int (*const translate)(GtkWidget*, GtkWidget*, int, int, int*, int*) =
        GtkFunction<int(GtkWidget*, GtkWidget*, int, int, int*, int*)>("gtk_widget_translate_coordinates");
    Extent* const width = GtkFunction<Extent>("gtk_widget_get_allocated_width");
    Extent* const height = GtkFunction<Extent>("gtk_widget_get_allocated_height");
    Extent* const mapped = GtkFunction<Extent>("gtk_widget_get_mapped");
    GdkWindow* (*const window)(GtkWidget*) = GtkFunction<GdkWindow*(GtkWidget*)>("gtk_widget_get_window");
    int (*const origin)(GdkWindow*, int*, int*) = GtkFunction<int(GdkWindow*, int*, int*)>("gdk_window_get_origin");

    // The widget's rectangle on the screen, or an empty one while it is not on the screen.
    wxRect OnScreen(GtkWidget* widget) const {
        // An empty rectangle stands for "not shown" in the callers: a tool is then left out, and a
        // menu line gets 0 as its shown field.
        if (!toplevel || !translate || !width || !height || !mapped || !window || !origin) return {};
        if (widget == nullptr || !mapped(widget)) return {};
        GtkWidget* top = toplevel(widget);
        int x = 0, y = 0, left = 0, upper = 0;
        // The widget's place is first found relative to its top-level widget, then moved by the
        // screen origin of that widget's window: 12, 40 inside a window at 300, 200 gives 312,
        // 240.
        if (top == nullptr || window(top) == nullptr || !translate(widget, top, 0, 0, &x, &y)) return {};
        origin(window(top), &left, &upper);
        return {left + x, upper + y, width(widget), height(widget)};
    }
};

// Looked up once, not at every window of every dump.
const GtkPlacement& Gtk() {
    static const GtkPlacement placement;
    return placement;
}
#endif

// Has the same twelve fields as a window's line, so one parser reads both; the value is left empty
// and the shown field is a constant 1.
void WriteTool(std::ofstream& out, int depth, const wxToolBarToolBase* tool, const wxRect& r) {
    // A control in the bar is a child window and gets its own line from WriteWindow.
    if (tool->IsSeparator() || tool->IsControl() || tool->IsStretchableSpace()) return;
    out << "tool\t" << depth << "\ttool\t" << tool->GetId() << '\t' << r.x << '\t' << r.y << '\t' << r.width << '\t'
        << r.height << "\t1\t" << (tool->IsEnabled() ? 1 : 0) << '\t' << OneField(tool->GetShortHelp()) << "\t\n";
}

// A tool bar's tools are no windows: GTK tells where each of its items lies; elsewhere each is
// found by where it lies along the bar's middle.
void WriteTools(std::ofstream& out, wxToolBar* bar, int depth) {
#ifdef __WXGTK__
    // GtkToolItem is a GtkWidget.
    const auto nthItem = GtkFunction<GtkWidget*(GtkToolbar*, int)>("gtk_toolbar_get_nth_item");
    if (!nthItem) return;
    const GtkPlacement& gtk = Gtk();
    // The same index serves GTK's items and the toolkit's tools, which relies on the bar holding
    // one item per tool, separators included.
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxRect place = gtk.OnScreen(nthItem(bar->GTKGetToolbar(), static_cast<int>(i)));
        if (!place.IsEmpty()) WriteTool(out, depth, bar->GetToolByPos(static_cast<int>(i)), place);
    }
#else
    const wxRect r = bar->GetScreenRect();
    const int middle = r.height / 2;
    int runStart = 0;
    const wxToolBarToolBase* run = nullptr;
    // Neighbouring positions with the same tool form a run, written when the tool changes. A tool
    // found from x = 4 to 51 is written at x = 52 as 48 wide. The loop goes one step past the last
    // pixel, where the tool is null, so that a run reaching the bar's end is written too.
    for (int x = 0; x <= r.width; ++x) {
        const wxToolBarToolBase* tool = x < r.width ? bar->FindToolForPosition(x, middle) : nullptr;
        if (tool == run) continue;
        if (run != nullptr) WriteTool(out, depth, run, {r.x + runStart, r.y, x - runStart, r.height});
        run = tool;
        runStart = x;
    }
#endif
}

#ifdef __WXGTK__
// The kind also fills the class field, and an empty rectangle makes the shown field 0.
void WriteMenuLine(std::ofstream& out, const char* kind, int depth, int id, const wxRect& r, bool enabled,
                   const wxString& label) {
    out << kind << '\t' << depth << '\t' << kind << '\t' << id << '\t' << r.x << '\t' << r.y << '\t' << r.width << '\t'
        << r.height << '\t' << (r.IsEmpty() ? 0 : 1) << '\t' << (enabled ? 1 : 0) << '\t' << OneField(label) << "\t\n";
}

void WriteMenuItems(std::ofstream& out, const GtkPlacement& gtk, const wxMenu* menu, int depth) {
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        // An entry of a closed menu still gets its line, with an empty rectangle and 0 as shown.
        WriteMenuLine(out, "menuitem", depth, item->GetId(), gtk.OnScreen(item->GetMenuItem()), item->IsEnabled(),
                      item->GetItemLabelText());
        // A submenu's entries follow the entry that opens it, one level deeper.
        if (item->IsSubMenu()) WriteMenuItems(out, gtk, item->GetSubMenu(), depth + 1);
    }
}

// A menu bar's titles and their menus' entries are no windows of the toolkit either: each is
// written with where GTK shows it, an entry only while its drop-down is open.
void WriteMenus(std::ofstream& out, const wxMenuBar* bar, int depth) {
    const GtkPlacement& gtk = Gtk();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const wxMenu* menu = bar->GetMenu(i);
        // A title has no id of its own, hence wxID_ANY; its place is that of the menu's owner, the
        // item in the bar.
        WriteMenuLine(out, "menu", depth, wxID_ANY, gtk.OnScreen(menu->m_owner), bar->IsEnabledTop(i),
                      bar->GetMenuLabelText(i));
        WriteMenuItems(out, gtk, menu, depth + 1);
    }
}
#endif

#ifdef __WXMSW__
// A menu bar's titles, each with where Windows shows it; their menus' entries are made only as a
// menu opens, in a loop of the system's own.
void WriteMenus(std::ofstream& out, wxFrame& frame, int depth) {
    const HWND window = static_cast<HWND>(frame.GetHWND());
    const HMENU bar = ::GetMenu(window);
    const wxMenuBar* menus = frame.GetMenuBar();
    // The native bar and the toolkit's are walked by one index, so their titles must be in the
    // same order. A frame without a native bar writes nothing.
    for (size_t i = 0; bar != nullptr && i < menus->GetMenuCount(); ++i) {
        RECT r{};
        // The call gives screen coordinates; if it fails, the title is written as not shown.
        const bool shown = ::GetMenuItemRect(window, bar, static_cast<UINT>(i), &r) && frame.IsShownOnScreen();
        out << "menu\t" << depth << "\tmenu\t" << wxID_ANY << '\t' << r.left << '\t' << r.top << '\t'
            << r.right - r.left << '\t' << r.bottom - r.top << '\t' << (shown ? 1 : 0) << '\t'
            << (menus->IsEnabledTop(i) ? 1 : 0) << '\t' << OneField(menus->GetMenuLabelText(i)) << "\t\n";
    }
}
#endif

void WriteWindow(std::ofstream& out, wxWindow* window, int depth) {
    const wxRect r = window->GetScreenRect();
    // Fields: kind, depth, class, id, x, y, width, height, shown, takes input, label, value. Keep
    // their order and number in step with the tool and menu lines.
    out << "window\t" << depth << '\t' << wxString(window->GetClassInfo()->GetClassName()).utf8_string() << '\t' << window->GetId() << '\t'
        << r.x << '\t' << r.y << '\t' << r.width << '\t' << r.height << '\t' << (window->IsShownOnScreen() ? 1 : 0)
        << '\t' << (TakesInput(window) ? 1 : 0) << '\t' << OneField(window->GetLabel()) << '\t' << ValueOf(window)
        << '\n';
    if (auto* bar = dynamic_cast<wxToolBar*>(window)) WriteTools(out, bar, depth + 1);
#ifdef __WXGTK__
    auto* frame = dynamic_cast<wxFrame*>(window);
    if (frame != nullptr && frame->GetMenuBar() != nullptr) WriteMenus(out, frame->GetMenuBar(), depth + 1);
#elif defined(__WXMSW__)
    auto* frame = dynamic_cast<wxFrame*>(window);
    if (frame != nullptr && frame->GetMenuBar() != nullptr) WriteMenus(out, *frame, depth + 1);
#endif
    for (wxWindow* child : window->GetChildren()) {
        // Dialogs are children of their parents too; they are written as top-level windows.
        if (!child->IsTopLevel()) WriteWindow(out, child, depth + 1);
    }
}

// Runs on the user-interface thread as a timer event, so no window is made or destroyed by that
// thread's other handlers halfway through a dump.
class WindowTreeDumper : public wxTimer {
public:
    WindowTreeDumper(std::string file, const CSpectrometerNode* node, const DarkReferenceStore* stored)
        : file(std::move(file)), request(this->file + ".request"), node(node), stored(stored) {}

    // With an error code passed, the file calls do not throw; a failed look-up counts as no
    // request, and the next tick looks again.
    void Notify() override {
        std::error_code error;
        if (!std::filesystem::exists(request, error)) return;
        // Removed before the dump is written, so that a request made meanwhile is kept for the
        // next tick.
        std::filesystem::remove(request, error);
        const std::string partial = file + ".partial";
        {
            // Binary, so that line ends stay a single '\n' under Windows too. The block closes the
            // stream, and so writes out its buffer, before the rename.
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            for (wxWindow* top : wxTopLevelWindows) WriteWindow(out, top, 0);
            // Without a focused window of this program the line holds id 0 and an empty rectangle.
            const wxWindow* focus = wxWindow::FindFocus();
            const wxRect at = focus ? focus->GetScreenRect() : wxRect();
            out << "focus\t" << (focus ? focus->GetId() : 0) << '\t' << at.x << '\t' << at.y << '\t' << at.width
                << '\t' << at.height << '\n';
            // The busy cursor tells a person to wait: clicks and keys now only queue up.
            out << "busy\t" << (wxIsBusy() ? 1 : 0) << '\n';
            if (node) {
                out << "settings\t" << node->IntegrationTime() << '\t' << node->ScansToAverage() << '\t'
                    << node->BoxcarWidth() << '\n';
            }
            if (stored) {
                // "-" stands for a spectrum that is not present as well as for one without values.
                const auto peak = [](const SpectrumRecord& record, int present) {
                    return present ? Peak(record.values.data(), record.values.size()) : std::string("-");
                };
                out << "stored\t" << peak(stored->dark, stored->darkPresent) << '\t'
                    << peak(stored->reference, stored->referencePresent) << '\n';
            }
            out << "end\n";
        }
        // Whole or not at all: the test reads the file as soon as it exists.
        std::filesystem::rename(partial, file, error);
    }

private:
    // Must stay declared before `request`: members are initialized in this order, and `request` is
    // built from this one because the constructor's parameter has been moved from.
    const std::string file;
    const std::string request;
    // Neither pointer is owned. Each may be null, which leaves out its line; otherwise its object
    // must outlive the timer.
    const CSpectrometerNode* node;
    const DarkReferenceStore* stored;
};

}  // namespace

// Returns null, and no dumps are made, unless the environment variable names an output file. The
// caller must keep the returned timer: destroying it ends the dumps.
std::unique_ptr<wxTimer> StartWindowTreeDumps(const CSpectrometerNode* node, const DarkReferenceStore* stored) {
    const char* file = std::getenv("SORVANTA_WINDOW_TREE");
    if (file == nullptr || *file == '\0') return nullptr;
    // Each of its checks costs a file-system look-up.
    auto dumper = std::make_unique<WindowTreeDumper>(file, node, stored);
    dumper->Start(kRequestPollMs);
    return dumper;
}

}  // namespace sorvanta
