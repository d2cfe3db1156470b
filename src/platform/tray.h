#pragma once

#include "base/result.h"
#include "platform/geometry.h"
#include "platform/menu.h"

#include <functional>
#include <memory>
#include <string>

namespace qwk::platform {

enum class MouseButton { left, middle, right };

/// An icon in the desktop's tray, hidden at first. Destroying the object removes it.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    /// Where the desktop has no tray, the icon appears once it has one.
    virtual Result<> show(const Icon& icon, const std::string& tooltip) = 0;
    virtual void hide() = 0;
    /// As `Window::show_popup_menu`.
    virtual void show_popup_menu(const Menu& menu, Point position) = 0;
};

/// `on_click` is called when the button comes up, and must not destroy the icon.
Result<std::unique_ptr<TrayIcon>> create_tray_icon(std::function<void(MouseButton)> on_click);

} // namespace qwk::platform
