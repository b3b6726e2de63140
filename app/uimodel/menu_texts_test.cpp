// The menu relabelling walk, the tool-tip and mode-label tables and the about text.

#include <gtest/gtest.h>

#include <memory>

#include "AboutText.h"
#include "MenuTexts.h"

namespace sorvanta {
namespace {

// A menu built from a template, keeping its labels.
class TemplateMenu : public MenuAccess {
public:
    explicit TemplateMenu(const std::vector<MenuEntryInfo>& entries) {
        for (const auto& e : entries) {
            // A drop-down reports 0 even if its template entry had an id, as MenuAccess demands;
            // the walk must recognise it by SubmenuAt.
            ids.push_back(e.submenu.empty() ? e.id : 0);
            labels.push_back(e.text);
            subs.push_back(e.submenu.empty() ? nullptr : std::make_unique<TemplateMenu>(e.submenu));
        }
    }
    int Count() const override { return static_cast<int>(ids.size()); }
    int IdAt(int p) const override { return ids[p]; }
    // The menu keeps ownership; the pointer is null for commands and separators, so Sub may be
    // called only for a position that holds a drop-down.
    MenuAccess* SubmenuAt(int p) override { return subs[p].get(); }
    void SetLabelAt(int p, const std::string& label) override { labels[p] = label; }
    TemplateMenu& Sub(int p) { return *subs[p]; }

    std::vector<int> ids;
    std::vector<std::string> labels;
    std::vector<std::unique_ptr<TemplateMenu>> subs;
};

// A language that knows some menu keys; others give the caller's (empty) default.
std::string PartialLanguage(const char* section, const char* key, const char* defaultText) {
    // Runs at every lookup, so a walk that asked in another section would fail here.
    EXPECT_STREQ(section, kMenuSection);
    const std::string k = key;
    if (k == "MENU_FILE") return "&Datei";
    if (k == "MENU_NEW") return "&Neu\tStrg+N";
    if (k == "MENU_HELP") return "&Hilfe";
    return defaultText;
}

TEST(MenuRelabel, DropDownsAndEntriesTakeTheirKeysTexts) {
    TemplateMenu bar(GraphMenuTemplate());
    RelabelMenuBar(bar, PartialLanguage);
    // The two middle drop-downs do have keys, but this language has no text for them, so their
    // captions become empty instead of staying English.
    EXPECT_EQ(bar.labels, (std::vector<std::string>{"&Datei", "", "", "&Hilfe"}));
    TemplateMenu& file = bar.Sub(0);
    EXPECT_EQ(file.labels[0], "&Neu\tStrg+N");
    EXPECT_EQ(file.labels[1], "") << "a key without text gets the empty default";
    EXPECT_EQ(file.labels[3], "") << "separators keep their (empty) text";
    EXPECT_EQ(bar.Sub(2).labels, (std::vector<std::string>{"", ""}));
}

// Having no key differs from having a key without text: 57634 has none, so the caption and its own
// label stay. The walk still enters the drop-down and relabels 40000 inside it.
TEST(MenuRelabel, DropDownWithoutAKnownFirstEntryKeepsItsCaption) {
    std::vector<MenuEntryInfo> menu = {{0, "&Edit", {{57634, "&Copy", {}}, {40000, "&New", {}}}}};
    TemplateMenu bar(menu);
    RelabelMenuBar(bar, PartialLanguage);
    EXPECT_EQ(bar.labels[0], "&Edit");
    EXPECT_EQ(bar.Sub(0).labels[0], "&Copy");
    EXPECT_EQ(bar.Sub(0).labels[1], "&Neu\tStrg+N");
}

TEST(MenuTables, KeysOfDropDownsFollowTheirFirstEntry) {
    for (int id : {40000, 40002, 40003, 57602, 57606, 57607, 57616, 57665}) EXPECT_STREQ(DropDownKey(id), "MENU_FILE");
    EXPECT_STREQ(DropDownKey(32813), "MENU_TOOLS");
    EXPECT_STREQ(DropDownKey(57651), "MENU_WINDOW");
    EXPECT_STREQ(DropDownKey(57664), "MENU_HELP");
    EXPECT_EQ(DropDownKey(40004), nullptr);
    // The same id gives "MENU_WINDOW" as a first entry and "MENU_TITLE" as a command, so the two
    // lookups must stay separate.
    EXPECT_STREQ(MenuItemKey(57651), "MENU_TITLE");
}

TEST(MenuTables, OnlyTheCopyButtonHasADefaultToolTip) {
    ASSERT_EQ(ToolTipTable().size(), 17u);
    for (const ToolTipEntry& tip : ToolTipTable()) {
        // EXPECT_STREQ tells null from "", so the other buttons must carry an empty text and not a
        // null pointer.
        EXPECT_STREQ(tip.defaultText, tip.commandId == 40018 ? "Copy Data to Clipboard" : "") << tip.key;
    }
}

// Modes 1 and 3 share one title; a mode outside the table gives null, which callers must check
// before a lookup.
TEST(MenuTables, ModeLabels) {
    EXPECT_STREQ(ModeLabelKey(0), "LABLE_INTENSITY");
    EXPECT_STREQ(ModeLabelKey(1), "LABLE_ABSORBANCE");
    EXPECT_STREQ(ModeLabelKey(3), "LABLE_ABSORBANCE");
    EXPECT_STREQ(ModeLabelKey(2), "LABLE_TRANSMISSION");
    EXPECT_EQ(ModeLabelKey(4), nullptr);
    EXPECT_EQ(ModeLabelKey(-1), nullptr);
}

TEST(AboutText, VersionPartsInDecimalWithATrailingPoint) {
    struct Case {
        ProductVersion version;
        const char* text;
    };
    // Each 32-bit value holds two parts, the high 16 bits first. 0x0001000A gives 1 and 10, and
    // 0x00640000 gives 100 as the third part. 0xFFFF must read 65535, so the parts are unsigned.
    const Case cases[] = {
        {{0x00010000, 0x00010000}, "Sorvanta Version 1.0.1."},
        {{0x0001000A, 0x00000000}, "Sorvanta Version 1.10.0."},  // not "1.a.0."
        {{0x00000001, 0x00020003}, "Sorvanta Version 0.1.2."},   // the revision is not shown
        {{0xFFFF0010, 0x00640000}, "Sorvanta Version 65535.16.100."},
    };
    for (const Case& c : cases) EXPECT_EQ(AboutVersionText(c.version), c.text);
}

}  // namespace
}  // namespace sorvanta
