#include "window_shell/menu.h"

#include <algorithm>

namespace qwk {
namespace {

using platform::MenuEntry;

std::string_view usual_text(MenuKind kind) {
    switch (kind) {
    case MenuKind::minimize: return "Mi&nimize";
    case MenuKind::maximize: return "Ma&ximize";
    case MenuKind::quit: return "&Quit";
    default: return "";
    }
}

MenuEntry::Kind shown_as(MenuKind kind) {
    switch (kind) {
    case MenuKind::menu: return MenuEntry::Kind::submenu;
    case MenuKind::check: return MenuEntry::Kind::check;
    case MenuKind::separator: return MenuEntry::Kind::separator;
    default: return MenuEntry::Kind::plain;
    }
}

/// Stops at the first limit that is passed, so that it is quick however large the menu would unfold.
Result<> measure(const MenuItem& menu, std::size_t depth, std::size_t& count) {
    for (const MenuItemPtr& item : menu.items()) {
        if (depth > MAX_MENU_DEPTH)
            return fail("a menu cannot be more than {} levels deep", MAX_MENU_DEPTH);
        if (++count > MAX_MENU_ITEMS)
            return fail("a menu cannot have more than {} items, with those of its submenus", MAX_MENU_ITEMS);
        TRY(measure(*item, depth + 1, count));
    }
    return {};
}

Result<MenuItemPtr> create_menu(std::optional<std::string> id, std::string_view text,
                                const std::vector<MenuItemPtr>& items) {
    auto menu = std::make_shared<MenuItem>(MenuKind::menu, std::move(id));
    menu->text = text;
    TRY(menu->insert(0, items));
    return menu;
}

} // namespace

MenuItem::MenuItem(MenuKind its_kind, std::optional<std::string> its_id)
    : kind(its_kind), id(std::move(its_id)), text(usual_text(its_kind)) {}

MenuItem::~MenuItem() {
    for (const MenuItemPtr& item : items_)
        item->parents_.erase(this);
}

Result<> MenuItem::insert(std::size_t position, const std::vector<MenuItemPtr>& added) {
    if (position > items_.size())
        return fail("position {} is beyond the menu's {} items", position, items_.size());
    if (std::ranges::any_of(added, [&](const MenuItemPtr& item) { return item->contains(*this); }))
        return fail("a menu cannot be put inside itself");

    const auto first =
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), added.begin(), added.end());
    if (auto fits = check_limits(); !fits) {
        items_.erase(first, first + std::ssize(added));
        return fits;
    }
    for (const MenuItemPtr& item : added)
        item->parents_.insert(this);
    return {};
}

Result<MenuItemPtr> MenuItem::remove_at(std::size_t position) {
    if (position >= items_.size())
        return fail("the menu has no item at position {}", position);
    MenuItemPtr item = items_[position];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    item->parents_.erase(item->parents_.find(this));
    return item;
}

Result<> MenuItem::check_limits() const {
    std::set<const MenuItem*> roots;
    collect_roots(roots);
    for (const MenuItem* const root : roots) {
        std::size_t count = 0;
        TRY(measure(*root, 1, count));
    }
    return {};
}

void MenuItem::collect_roots(std::set<const MenuItem*>& roots) const {
    if (parents_.empty())
        roots.insert(this);
    for (const MenuItem* const parent : parents_)
        parent->collect_roots(roots);
}

bool MenuItem::contains(const MenuItem& item) const {
    return this == &item || std::ranges::any_of(items_, [&](const MenuItemPtr& own) { return own->contains(item); });
}

MenuItemPtr MenuItem::find(std::string_view wanted_id) const {
    for (const MenuItemPtr& item : items_)
        if (MenuItemPtr found = item->id == wanted_id ? item : item->find(wanted_id))
            return found;
    return nullptr;
}

MenuItemPtr MenuItem::find(const platform::KeyPress& press) const {
    if (!enabled)
        return nullptr;
    for (const MenuItemPtr& item : items_) {
        const bool matches = item->enabled && item->accelerator && item->accelerator->press == press;
        if (MenuItemPtr found = matches ? item : item->find(press))
            return found;
    }
    return nullptr;
}

platform::Menu MenuItem::snapshot(const std::function<void(const MenuItemPtr&)>& on_click) const {
    platform::Menu entries;
    for (const MenuItemPtr& item : items_)
        entries.push_back({
            .kind = shown_as(item->kind),
            .text = item->text,
            .shortcut = item->accelerator ? item->accelerator->text : "",
            .enabled = enabled && item->enabled,
            .checked = item->checked,
            .icon = item->icon,
            .submenu = item->snapshot(on_click),
            .on_click = std::bind_front(on_click, item),
        });
    return entries;
}

Result<MenuItemPtr> create_default_menu() {
    const auto predefined = [](MenuKind kind, const char* id) { return std::make_shared<MenuItem>(kind, id); };
    const auto file = TRY(create_menu("file", "&File", {predefined(MenuKind::quit, "quit")}));
    const auto window = TRY(create_menu(
        "window", "&Window", {predefined(MenuKind::minimize, "minimize"), predefined(MenuKind::maximize, "maximize")}));
    return create_menu(std::nullopt, "", {file, window});
}

} // namespace qwk
