#pragma once

#include "base/result.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/monitor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qwk::platform {

struct WindowSettings {
    std::string title;
    LogicalSize inner_size;
    std::optional<LogicalSize> min_inner_size;
    bool resizable = true;
    /// Borderless, without a change of display mode.
    bool fullscreen = false;
    std::optional<Image> icon;
};

/// What the system says of a window at one moment.
struct WindowFacts {
    std::string title;
    /// The content area, below any menu bar, and the whole window with its frame; both on the desktop.
    Rect inner;
    Rect outer;
    double scale_factor = 1;
    std::optional<Monitor> monitor;
    bool fullscreen = false;
    bool minimized = false;
    bool maximized = false;
    bool focused = false;
    bool decorated = false;
    bool resizable = false;
    bool maximizable = false;
    bool minimizable = false;
    bool closable = false;
    bool visible = false;
    bool enabled = false;
    bool always_on_top = false;
    bool dark_theme = false;
};

/// A top-level window. Destroying the object removes it from the screen.
class Window {
public:
    virtual ~Window() = default;

    virtual WindowFacts facts() const = 0;
    virtual void set_maximized(bool maximized) = 0;
    virtual void set_fullscreen(bool fullscreen) = 0;
    virtual void minimize() = 0;

    /// An empty menu takes the bar away. The content keeps its size where the window is free to grow and shrink. The
    /// bar is hidden in full screen, and while it is open, the change waits.
    virtual void set_menu_bar(Menu menu) = 0;
    /// Opens the menu at a point of the desktop, in place of any other pop-up. Does not wait for a choice.
    virtual void show_popup_menu(const Menu& menu, Point position) = 0;

    /// Where players have no console, tells them why the game ends and waits until they have read it. That runs an
    /// event loop, so it is not for a call from the web view.
    virtual void show_fatal_error(const std::string& text) = 0;
};

/// Shows a window in the centre of the screen. When the player asks to close it, it only calls `on_close_request`.
Result<std::unique_ptr<Window>> create_window(const WindowSettings& settings, std::function<void()> on_close_request);

} // namespace qwk::platform
