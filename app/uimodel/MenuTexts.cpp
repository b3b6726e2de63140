/*
 * Holds the menu templates and the tables that tie command identifiers to language keys, and
 * rewrites the labels of a live menu from them. RelabelMenuBar finds each drop-down's title key
 * from the identifier of its first entry, then RelabelEntries works through the entries and any
 * nested submenus. Matching goes by identifier and not by the current text, so it can be repeated
 * after the labels have changed. An entry without a key keeps its label.
 */
#include "MenuTexts.h"

#include "Commands.h"

namespace sorvanta {

namespace {

MenuEntryInfo Command(int id, const char* text) { return {id, text, {}}; }
// An entry with every field at its default stands for a separator.
MenuEntryInfo Separator() { return {}; }
MenuEntryInfo DropDown(const char* text, std::vector<MenuEntryInfo> entries) { return {0, text, std::move(entries)}; }

struct KeyOfId {
    int id;
    const char* key;
};

constexpr KeyOfId kMenuItemKeys[] = {
    {kCmdNewGraph, "MENU_NEW"},        {kCmdOpenSpectrum, "MENU_OPEN"},        {kCmdSaveSpectrum, "MENU_SAVESP"},
    {kCmdPrint, "MENU_PRINT"},         {kCmdPrintSetup, "MENU_PRINTSET"},      {kCmdAppExit, "MENU_EXIT"},
    {kCmdAppAbout, "MENU_ABOUT"},      {kCmdLanguage, "MENU_LANGUAGE"},        {kCmdWindowCascade, "MENU_CASCADE"},
    {kCmdWindowTile, "MENU_TITLE"},
};

// A drop-down has no command identifier of its own, so it is recognised by the entry that stands
// first in it. Several identifiers lead to MENU_FILE, which lets the title be found whichever of
// them opens the menu.
constexpr KeyOfId kDropDownKeys[] = {
    {kCmdNewGraph, "MENU_FILE"},       {kCmdOpenSpectrum, "MENU_FILE"},        {kCmdSaveSpectrum, "MENU_FILE"},
    {kCmdFileClose, "MENU_FILE"},      {kCmdPrintSetup, "MENU_FILE"},          {kCmdPrint, "MENU_FILE"},
    {kCmdFirstRecentFile, "MENU_FILE"}, {kCmdAppExit, "MENU_FILE"},            {kCmdLanguage, "MENU_TOOLS"},
    {kCmdWindowCascade, "MENU_WINDOW"}, {kCmdWindowTile, "MENU_WINDOW"},       {kCmdAppAbout, "MENU_HELP"},
};

// Linear search in which the first match wins; nullptr means that the identifier has no key, and
// the relabelling code then leaves the label alone.
const char* Find(const KeyOfId* begin, const KeyOfId* end, int id) {
    for (const KeyOfId* k = begin; k != end; ++k) {
        if (k->id == id) return k->key;
    }
    return nullptr;
}

void RelabelEntries(MenuAccess& menu, const TextLookup& lookup) {
    for (int i = 0; i < menu.Count(); ++i) {
        // The submenu test comes first, so an item that opens a submenu is not looked up by
        // identifier: its entries are relabelled, its own title is not.
        if (MenuAccess* sub = menu.SubmenuAt(i)) {
            RelabelEntries(*sub, lookup);
        } else if (const char* key = MenuItemKey(menu.IdAt(i))) {
            menu.SetLabelAt(i, lookup(kMenuSection, key, ""));
        }
    }
}

}  // namespace

const std::vector<MenuEntryInfo>& MainMenuTemplate() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const std::vector<MenuEntryInfo> menu = {
        DropDown("&File", {Command(kCmdNewGraph, "&New\tCtrl+N"), Command(kCmdOpenSpectrum, "&Open...\tCtrl+O"),
                           Separator(), Command(kCmdAppExit, "E&xit")}),
        DropDown("&Help", {Command(kCmdAppAbout, "&About Sorvanta...")}),
    };
    return menu;
}

const std::vector<MenuEntryInfo>& GraphMenuTemplate() {
    // Each drop-down here starts with an entry listed in kDropDownKeys: New, Language, Cascade and
    // About. Putting another entry first needs a row in that table, or RelabelMenuBar finds no key
    // for the title.
    static const std::vector<MenuEntryInfo> menu = {
        DropDown("&File", {Command(kCmdNewGraph, "&New"), Command(kCmdOpenSpectrum, "&Open...\tCtrl+O"),
                           Command(kCmdSaveSpectrum, "&Save Spectrum"), Separator(),
                           Command(kCmdPrint, "&Print...\tCtrl+P"), Command(kCmdPrintSetup, "P&rint Setup..."),
                           Separator(), Command(kCmdAppExit, "E&xit")}),
        DropDown("Tools", {Command(kCmdLanguage, "Language...")}),
        DropDown("&Window", {Command(kCmdWindowCascade, "&Cascade"), Command(kCmdWindowTile, "&Tile")}),
        DropDown("&Help", {Command(kCmdAppAbout, "&About Sorvanta...")}),
    };
    return menu;
}

const char* MenuItemKey(int id) { return Find(std::begin(kMenuItemKeys), std::end(kMenuItemKeys), id); }
const char* DropDownKey(int id) { return Find(std::begin(kDropDownKeys), std::end(kDropDownKeys), id); }

const std::vector<ToolTipEntry>& ToolTipTable() {
    // These keys are separate from the menu's: kCmdNewGraph is ID_BUTTON_NEW here and MENU_NEW in
    // kMenuItemKeys.
    static const std::vector<ToolTipEntry> table = {
        {kCmdNewGraph, "ID_BUTTON_NEW", ""},
        {kCmdOpenSpectrum, "ID_BUTTON_OPEN", ""},
        {kCmdSaveSpectrum, "ID_BUTTON_SAVE", ""},
        {kCmdStoreReference, "ID_BUTTON_REFE", ""},
        {kCmdStoreDark, "ID_BUTTON_DARK", ""},
        {kCmdIntensityMode, "ID_BUTTON_SCOP", ""},
        {kCmdAbsorbanceMode, "ID_BUTTON_ABSB", ""},
        {kCmdTransmissionMode, "ID_BUTTON_TRAN", ""},
        {kCmdConcentrationMode, "ID_BUTTON_BEER", ""},
        {kCmdAddOverlay, "ID_BUTTON_SNAP", ""},
        {kCmdDisplayRange, "ID_BUTTON_ZMWV", ""},
        {kCmdFitToData, "ID_BUTTON_ZMIN", ""},
        {kCmdFullScale, "ID_BUTTON_ZMOU", ""},
        {kCmdPrintButton, "ID_BUTTON_PRNT", ""},
        {kCmdReferenceLines, "ID_BUTTON_RFLN", ""},
        {kCmdVisibleBand, "ID_BUTTON_VIS", ""},
        {kCmdCopyData, "ID_BUTTON_CPY", "Copy Data to Clipboard"},
    };
    return table;
}

const char* ModeLabelKey(int modeType) {
    switch (modeType) {
        case 0: return "LABLE_INTENSITY";
        // Types 1 and 3 share one label. A type outside 0 to 3 gives nullptr, which the caller has
        // to test for.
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
        // An empty drop-down yields 0, which no row of kDropDownKeys holds, so its title is left
        // as it is.
        const int firstId = dropDown->Count() > 0 ? dropDown->IdAt(0) : 0;
        if (const char* key = DropDownKey(firstId)) {
            bar.SetLabelAt(i, lookup(kMenuSection, key, ""));
        }
        // Runs even when the title had no key, since the entries are matched independently of it.
        RelabelEntries(*dropDown, lookup);
    }
}

}  // namespace sorvanta
