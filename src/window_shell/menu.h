#pragma once

#include "platform/menu.h"
#include "window_shell/accelerator.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qwk {

class MenuItem;
using MenuItemPtr = std::shared_ptr<MenuItem>;

/// The limits on a menu with its submenus unfolded, where a shared item counts once for each place that it has.
constexpr std::size_t MAX_MENU_ITEMS = 1000;
constexpr std::size_t MAX_MENU_DEPTH = 16;

/// The last three are predefined: the shell acts on them itself.
enum class MenuKind { menu, item, check, separator, minimize, maximize, quit };

/// A menu or one of its items; a menu within a menu is a submenu. An item may stand in any number of menus.
class MenuItem {
public:
    /// A predefined item starts with its usual text.
    MenuItem(MenuKind its_kind, std::optional<std::string> its_id);
    MenuItem(const MenuItem&) = delete;
    ~MenuItem();

    const std::vector<MenuItemPtr>& items() const { return items_; }
    /// Inserts all of them or none.
    Result<> insert(std::size_t position, const std::vector<MenuItemPtr>& added);
    Result<MenuItemPtr> remove_at(std::size_t position);

    /// Whether that is this item, or stands anywhere below it.
    bool contains(const MenuItem& item) const;
    /// The first item below this one with that id, or null.
    MenuItemPtr find(std::string_view wanted_id) const;
    /// The first item with that accelerator that a player could also reach and click, or null.
    MenuItemPtr find(const platform::KeyPress& press) const;

    /// This menu's items as they are now.
    platform::Menu snapshot(const std::function<void(const MenuItemPtr&)>& on_click) const;

    const MenuKind kind;
    const std::optional<std::string> id;
    std::string text;
    bool enabled = true;
    bool checked = false;
    std::optional<Accelerator> accelerator;
    std::shared_ptr<const platform::Icon> icon;

private:
    Result<> check_limits() const;
    void collect_roots(std::set<const MenuItem*>& roots) const;

    std::vector<MenuItemPtr> items_;
    /// One for each place that it has. A menu can outgrow its limits through a change to any submenu.
    std::multiset<const MenuItem*> parents_;
};

Result<MenuItemPtr> create_default_menu();

} // namespace qwk
