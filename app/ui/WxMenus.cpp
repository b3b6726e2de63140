#include "WxMenus.h"

#include "AppTexts.h"
#include "Commands.h"

#include <memory>

namespace sorvanta {

namespace {

wxMenu* MakeMenu(const std::vector<MenuEntryInfo>& entries) {
    auto* menu = new wxMenu;
    for (const MenuEntryInfo& e : entries) {
        if (!e.submenu.empty()) {
            menu->AppendSubMenu(MakeMenu(e.submenu), FromUtf8(e.text));
        } else if (e.IsSeparator()) {
            menu->AppendSeparator();
        } else {
            menu->Append(WindowIdOf(e.id), FromUtf8(e.text));
        }
    }
    return menu;
}

// Each new graph window relabels the menus: a label is given only where it differs, since the
// toolkit makes the item anew for each (under Windows some 40 ms for the whole bar).
class WxMenuAccess : public MenuAccess {
public:
    WxMenuAccess(wxMenu& menu, bool& changed) : menu(menu), changed(changed) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            subs.emplace_back(item->GetSubMenu() ? std::make_unique<WxMenuAccess>(*item->GetSubMenu(), changed)
                                                 : nullptr);
        }
    }
    int Count() const override { return static_cast<int>(menu.GetMenuItemCount()); }
    int IdAt(int p) const override {
        wxMenuItem* item = menu.FindItemByPosition(p);
        return item->IsSeparator() || item->GetSubMenu() ? 0 : CommandOf(item->GetId());
    }
    MenuAccess* SubmenuAt(int p) override { return subs[p].get(); }
    // The toolkit refuses an entry without text: an entry whose key has no text keeps its label.
    void SetLabelAt(int p, const std::string& label) override {
        wxMenuItem* item = menu.FindItemByPosition(p);
        const wxString text = FromUtf8(label);
        if (label.empty() || item->GetItemLabel() == text) return;
        item->SetItemLabel(text);
        changed = true;
    }

private:
    wxMenu& menu;
    bool& changed;
    std::vector<std::unique_ptr<WxMenuAccess>> subs;
};

class WxMenuBarAccess : public MenuAccess {
public:
    explicit WxMenuBarAccess(wxMenuBar& bar) : bar(bar) {
        for (size_t i = 0; i < bar.GetMenuCount(); ++i) {
            subs.push_back(std::make_unique<WxMenuAccess>(*bar.GetMenu(i), changed));
        }
    }
    int Count() const override { return static_cast<int>(bar.GetMenuCount()); }
    int IdAt(int) const override { return 0; }
    MenuAccess* SubmenuAt(int p) override { return subs[p].get(); }
    void SetLabelAt(int p, const std::string& label) override {
        const wxString text = FromUtf8(label);
        if (bar.GetMenuLabel(p) == text) return;
        bar.SetMenuLabel(p, text);
        changed = true;
    }
    bool Changed() const { return changed; }

private:
    wxMenuBar& bar;
    bool changed = false;
    std::vector<std::unique_ptr<WxMenuAccess>> subs;
};

}  // namespace

wxMenuBar* MakeMenuBar(const std::vector<MenuEntryInfo>& entries) {
    auto* bar = new wxMenuBar;
    for (const MenuEntryInfo& e : entries) bar->Append(MakeMenu(e.submenu), FromUtf8(e.text));
    return bar;
}

void RelabelMenuBar(wxMenuBar& bar, const TextLookup& lookup) {
    WxMenuBarAccess access(bar);
    sorvanta::RelabelMenuBar(static_cast<MenuAccess&>(access), lookup);
    // A bar that no frame shows now (the menu of the other kind of window) is drawn when it is
    // shown; some toolkits refuse to redraw it before (wxMSW).
    if (access.Changed() && bar.IsAttached()) bar.Refresh();
}

}  // namespace sorvanta
