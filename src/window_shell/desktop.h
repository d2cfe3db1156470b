#pragma once

#include "platform/tray.h"
#include "window_shell/menu.h"

#include <map>
#include <memory>
#include <string>

namespace qwk {

class App;
class WebWindow;

struct TraySettings {
    /// Without one, the program's own icon is shown.
    std::shared_ptr<const platform::Icon> icon;
    MenuItemPtr menu;
    std::optional<std::string> tooltip;
    /// Neither system has a place for it, so it stands in for a missing tooltip.
    std::optional<std::string> title;
    bool visible = true;
    bool menu_on_left_click = false;
    bool menu_on_right_click = true;
};

struct Tray {
    std::string id;
    TraySettings settings;
    std::unique_ptr<platform::TrayIcon> icon;
};

/// The menus and tray icons that are on show, which outlive the page that made them, and what a click on them does.
/// Main thread only.
class Desktop {
public:
    explicit Desktop(App& app) : app_(app) {}

    /// A window's bar shows its own menu, or else the application's. Null takes a menu away.
    void set_app_menu(MenuItemPtr menu);
    void set_window_menu(WebWindow& window, MenuItemPtr menu);
    /// Brings the bars up to date that show this item. Other menus are read when they open.
    void item_changed(const MenuItem& item);
    void show_popup_menu(WebWindow& window, const MenuItem& menu, platform::Point position);
    /// Says whether the keys are an accelerator in the window's bar, whose item is then clicked.
    bool press(const WebWindow& window, const platform::KeyPress& keys);

    Result<std::shared_ptr<Tray>> add_tray(const std::string& id, TraySettings settings);
    std::shared_ptr<Tray> find_tray(const std::string& id) const;
    /// Says whether there was one.
    bool remove_tray(const std::string& id) { return trays_.erase(id) > 0; }
    void remove_all_trays() { trays_.clear(); }
    Result<> change_tray(Tray& tray, TraySettings settings);
    Result<> show_tray_menu(const Tray& tray);

private:
    const MenuItem* bar_of(const WebWindow& window) const;
    void show_bar(WebWindow& window);
    platform::Menu snapshot(const MenuItem& menu);
    void click_later(const MenuItemPtr& item);
    void click(MenuItem& item);
    void click_tray(const Tray& tray, platform::MouseButton button);

    App& app_;
    MenuItemPtr app_menu_;
    /// By the window's label.
    std::map<std::string, MenuItemPtr> window_menus_;
    std::map<std::string, std::shared_ptr<Tray>> trays_;
};

} // namespace qwk
