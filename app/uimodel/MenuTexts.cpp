#include "MenuTexts.h"

namespace sorvanta {

namespace {

MenuEntryInfo Command(int id, const char* text) { return {id, text, {}}; }
MenuEntryInfo Separator() { return {}; }
MenuEntryInfo DropDown(const char* text, std::vector<MenuEntryInfo> entries) { return {0, text, std::move(entries)}; }

struct KeyOfId {
    int id;
    const char* key;
};

constexpr KeyOfId kMenuItemKeys[] = {
    {40000, "MENU_NEW"},     {40002, "MENU_OPEN"},          {40003, "MENU_SAVESP"},
    {57607, "MENU_PRINT"},   {57606, "MENU_PRINTSET"},      {57665, "MENU_EXIT"},
    {57664, "MENU_ABOUT"},   {32813, "MENU_LANGUAGE"},      {57650, "MENU_CASCADE"},
    {57651, "MENU_TITLE"},
};

constexpr KeyOfId kDropDownKeys[] = {
    {40000, "MENU_FILE"},  {40002, "MENU_FILE"},  {40003, "MENU_FILE"},   {57602, "MENU_FILE"},
    {57606, "MENU_FILE"},  {57607, "MENU_FILE"},  {57616, "MENU_FILE"},   {57665, "MENU_FILE"},
    {32813, "MENU_TOOLS"}, {57650, "MENU_WINDOW"}, {57651, "MENU_WINDOW"}, {57664, "MENU_HELP"},
};

const char* Find(const KeyOfId* begin, const KeyOfId* end, int id) {
    for (const KeyOfId* k = begin; k != end; ++k) {
        if (k->id == id) return k->key;
    }
    return nullptr;
}

void RelabelEntries(MenuAccess& menu, const TextLookup& lookup) {
    for (int i = 0; i < menu.Count(); ++i) {
        if (MenuAccess* sub = menu.SubmenuAt(i)) {
            RelabelEntries(*sub, lookup);
        } else if (const char* key = MenuItemKey(menu.IdAt(i))) {
            menu.SetLabelAt(i, lookup(kMenuSection, key, ""));
        }
    }
}

}  // namespace

const std::vector<MenuEntryInfo>& MainMenuTemplate() {
    static const std::vector<MenuEntryInfo> menu = {
        DropDown("&File", {Command(40000, "&New\tCtrl+N"), Command(40002, "&Open...\tCtrl+O"), Separator(),
                           Command(57665, "E&xit")}),
        DropDown("&Help", {Command(57664, "&About Sorvanta...")}),
    };
    return menu;
}

const std::vector<MenuEntryInfo>& GraphMenuTemplate() {
    static const std::vector<MenuEntryInfo> menu = {
        DropDown("&File", {Command(40000, "&New"), Command(40002, "&Open...\tCtrl+O"), Command(40003, "&Save Spectrum"),
                           Separator(), Command(57607, "&Print...\tCtrl+P"), Command(57606, "P&rint Setup..."),
                           Separator(), Command(57665, "E&xit")}),
        DropDown("Tools", {Command(32813, "Language...")}),
        DropDown("&Window", {Command(57650, "&Cascade"), Command(57651, "&Tile")}),
        DropDown("&Help", {Command(57664, "&About Sorvanta...")}),
    };
    return menu;
}

const char* MenuItemKey(int id) { return Find(std::begin(kMenuItemKeys), std::end(kMenuItemKeys), id); }
const char* DropDownKey(int id) { return Find(std::begin(kDropDownKeys), std::end(kDropDownKeys), id); }

const std::vector<ToolTipEntry>& ToolTipTable() {
    static const std::vector<ToolTipEntry> table = {
        {40000, "ID_BUTTON_NEW", ""},  {40002, "ID_BUTTON_OPEN", ""}, {40003, "ID_BUTTON_SAVE", ""},
        {40004, "ID_BUTTON_REFE", ""}, {40005, "ID_BUTTON_DARK", ""}, {40006, "ID_BUTTON_SCOP", ""},
        {40007, "ID_BUTTON_ABSB", ""}, {40008, "ID_BUTTON_TRAN", ""}, {40009, "ID_BUTTON_BEER", ""},
        {40011, "ID_BUTTON_SNAP", ""}, {40012, "ID_BUTTON_ZMWV", ""}, {40013, "ID_BUTTON_ZMIN", ""},
        {40014, "ID_BUTTON_ZMOU", ""}, {40015, "ID_BUTTON_PRNT", ""}, {40016, "ID_BUTTON_RFLN", ""},
        {40017, "ID_BUTTON_VIS", ""},  {40018, "ID_BUTTON_CPY", "Copy Data to Clipboard"},
    };
    return table;
}

const char* ModeLabelKey(int modeType) {
    switch (modeType) {
        case 0: return "LABLE_INTENSITY";
        case 1:
        case 3: return "LABLE_ABSORBANCE";
        case 2: return "LABLE_TRANSMISSION";
        default: return nullptr;
    }
}

void RelabelMenuBar(MenuAccess& bar, const TextLookup& lookup) {
    for (int i = 0; i < bar.Count(); ++i) {
        MenuAccess* dropDown = bar.SubmenuAt(i);
        if (dropDown == nullptr) {
            continue;
        }
        const int firstId = dropDown->Count() > 0 ? dropDown->IdAt(0) : 0;
        if (const char* key = DropDownKey(firstId)) {
            bar.SetLabelAt(i, lookup(kMenuSection, key, ""));
        }
        RelabelEntries(*dropDown, lookup);
    }
}

}  // namespace sorvanta
