#include "window_shell/desktop.h"

#include "base/quote.h"
#include "platform/event_loop.h"
#include "window_shell/web_window.h"

namespace qwk {
namespace {

using platform::MouseButton;

std::string_view name_of(MouseButton button) {
    switch (button) {
    case MouseButton::left: return "left";
    case MouseButton::middle: return "middle";
    default: return "right";
    }
}

bool opens_menu(const TraySettings& settings, MouseButton button) {
    return (button == MouseButton::left && settings.menu_on_left_click) ||
           (button == MouseButton::right && settings.menu_on_right_click);
}

void act_on(WebWindow& window, MenuKind kind) {
    switch (kind) {
    case MenuKind::minimize: window.window().minimize(); break;
    case MenuKind::maximize: window.toggle_maximized(); break;
    case MenuKind::quit: platform::quit_event_loop(); break;
    default: break;
    }
}

} // namespace

void Desktop::set_app_menu(MenuItemPtr menu) {
    app_menu_ = std::move(menu);
    for (const auto& window : app_.windows())
        show_bar(*window);
}

void Desktop::set_window_menu(WebWindow& window, MenuItemPtr menu) {
    window_menus_[window.label()] = std::move(menu);
    show_bar(window);
}

void Desktop::item_changed(const MenuItem& item) {
    for (const auto& window : app_.windows())
        if (const MenuItem* const bar = bar_of(*window); bar && bar->contains(item))
            show_bar(*window);
}

void Desktop::show_popup_menu(WebWindow& window, const MenuItem& menu, platform::Point position) {
    if (!menu.items().empty())
        window.window().show_popup_menu(snapshot(menu), position);
}

bool Desktop::press(const WebWindow& window, const platform::KeyPress& keys) {
    const MenuItem* const bar = bar_of(window);
    const MenuItemPtr item = bar ? bar->find(keys) : nullptr;
    if (item)
        click_later(item);
    return item != nullptr;
}

const MenuItem* Desktop::bar_of(const WebWindow& window) const {
    const auto own = window_menus_.find(window.label());
    return own != window_menus_.end() && own->second ? own->second.get() : app_menu_.get();
}

void Desktop::show_bar(WebWindow& window) {
    const MenuItem* const bar = bar_of(window);
    window.window().set_menu_bar(bar ? snapshot(*bar) : platform::Menu());
}

platform::Menu Desktop::snapshot(const MenuItem& menu) {
    return menu.snapshot(std::bind_front(&Desktop::click_later, this));
}

// A click can rebuild the menu or move the window, which neither a menu's nor a web view's callback may do.
void Desktop::click_later(const MenuItemPtr& item) {
    platform::post_to_main_thread([this, item] { click(*item); });
}

void Desktop::click(MenuItem& item) {
    // An open menu still shows the state in which it was opened.
    if (!item.enabled)
        return;
    Json payload = Json::object({{"id", item.id}});
    if (item.kind == MenuKind::check) {
        item.checked = !item.checked;
        payload.add("checked", item.checked);
        item_changed(item);
    }
    (void)app_.emit({"menu:click", std::move(payload)});
    for (const auto& window : app_.windows())
        act_on(*window, item.kind);
}

Result<std::shared_ptr<Tray>> Desktop::add_tray(const std::string& id, TraySettings settings) {
    if (trays_.contains(id))
        return fail("a tray icon with the id {} exists already", quote(id));
    auto tray = std::make_shared<Tray>(id);
    tray->icon = TRY(platform::create_tray_icon(std::bind_front(&Desktop::click_tray, this, std::cref(*tray))));
    TRY(change_tray(*tray, std::move(settings)));
    trays_.emplace(id, tray);
    return tray;
}

std::shared_ptr<Tray> Desktop::find_tray(const std::string& id) const {
    const auto tray = trays_.find(id);
    return tray == trays_.end() ? nullptr : tray->second;
}

Result<> Desktop::change_tray(Tray& tray, TraySettings settings) {
    const auto& own_icon = app_.context().default_window_icon;
    if (!settings.icon && !own_icon)
        return fail("the tray needs an icon, since the program has none");
    const auto icon = settings.icon ? settings.icon : std::make_shared<const platform::Icon>(*own_icon);
    if (settings.visible)
        TRY(tray.icon->show(*icon, settings.tooltip.value_or(settings.title.value_or(""))));
    else
        tray.icon->hide();
    tray.settings = std::move(settings);
    return {};
}

Result<> Desktop::show_tray_menu(const Tray& tray) {
    const MenuItemPtr& menu = tray.settings.menu;
    if (!menu)
        return fail("the tray icon {} has no menu", quote(tray.id));
    if (!menu->items().empty())
        tray.icon->show_popup_menu(snapshot(*menu), TRY(platform::cursor_position()));
    return {};
}

void Desktop::click_tray(const Tray& tray, MouseButton button) {
    (void)app_.emit({"tray:click", Json::object({{"id", tray.id}, {"button", name_of(button)}})});
    if (opens_menu(tray.settings, button))
        (void)show_tray_menu(tray);
}

} // namespace qwk
