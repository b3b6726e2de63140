#pragma once
// The two menus of the main window (without and with graph windows), the language keys that
// relabel them and the tool bar's tool-tip keys, as data, with the relabelling walk over any
// menu that offers `MenuAccess`.

#include <functional>
#include <string>
#include <vector>

namespace sorvanta {

// One entry of a menu template: a command (id > 0), a separator (id 0, no submenu) or a
// drop-down (a submenu).
struct MenuEntryInfo {
    int id = 0;
    std::string text;  // "&New\tCtrl+N": the caption, then a TAB and the shortcut text
    std::vector<MenuEntryInfo> submenu;
    bool IsSeparator() const { return id == 0 && submenu.empty(); }
};

// The main window's menu while no graph window is open.
const std::vector<MenuEntryInfo>& MainMenuTemplate();
// The menu while graph windows are open.
const std::vector<MenuEntryInfo>& GraphMenuTemplate();

// The key of section "MENU_SECTION" for a menu command, or null.
const char* MenuItemKey(int commandId);
// The key of a drop-down menu, chosen by the identifier of its first entry, or null.
const char* DropDownKey(int firstEntryId);

constexpr const char* kMenuSection = "MENU_SECTION";
constexpr const char* kToolTipSection = "TOOL_TIP";
constexpr const char* kFormGraphSection = "IDD_FORM_GRAPH";

struct ToolTipEntry {
    int commandId;
    const char* key;
    const char* defaultText;
};
// The tool bar's buttons in order, with the keys of their tool tips.
const std::vector<ToolTipEntry>& ToolTipTable();

// The language key of the y-axis title for a handler's mode type, or null (mode 4 and views
// without a handler keep their title).
const char* ModeLabelKey(int modeType);

// A menu as the relabelling walk sees it: a menu bar or a drop-down menu.
class MenuAccess {
public:
    virtual ~MenuAccess() = default;
    virtual int Count() const = 0;
    // The command id at a position; 0 for a separator or a drop-down.
    virtual int IdAt(int position) const = 0;
    // The drop-down menu at a position, or null.
    virtual MenuAccess* SubmenuAt(int position) = 0;
    virtual void SetLabelAt(int position, const std::string& label) = 0;
};

// The text lookup of the current language: (section, key, default) -> text.
using TextLookup = std::function<std::string(const char* section, const char* key, const char* defaultText)>;

// Relabels a menu bar: each drop-down with a key gets the key's text as its caption, and every
// entry with a key, at any depth, its key's text (with an empty default).
void RelabelMenuBar(MenuAccess& bar, const TextLookup& lookup);

}  // namespace sorvanta
