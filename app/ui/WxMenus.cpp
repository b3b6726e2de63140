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

class WxMenuAccess : public MenuAccess {
public:
    explicit WxMenuAccess(wxMenu& menu) : menu(menu) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            subs.emplace_back(item->GetSubMenu() ? std::make_unique<WxMenuAccess>(*item->GetSubMenu()) : nullptr);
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
        if (!label.empty()) menu.FindItemByPosition(p)->SetItemLabel(FromUtf8(label));
    }

private:
    wxMenu& menu;
    std::vector<std::unique_ptr<WxMenuAccess>> subs;
};

class WxMenuBarAccess : public MenuAccess {
public:
    explicit WxMenuBarAccess(wxMenuBar& bar) : bar(bar) {
        for (size_t i = 0; i < bar.GetMenuCount(); ++i) subs.push_back(std::make_unique<WxMenuAccess>(*bar.GetMenu(i)));
    }
    int Count() const override { return static_cast<int>(bar.GetMenuCount()); }
    int IdAt(int) const override { return 0; }
    MenuAccess* SubmenuAt(int p) override { return subs[p].get(); }
    void SetLabelAt(int p, const std::string& label) override { bar.SetMenuLabel(p, FromUtf8(label)); }

private:
    wxMenuBar& bar;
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
    if (bar.IsAttached()) bar.Refresh();
}

}  // namespace sorvanta
