#pragma once

#include "platform/geometry.h"
#include "platform/menu.h"
#include "platform/windows/message_hook.h"

namespace qwk::platform {

class NativeMenu;

/// The bar at the top of a window, which must outlive it.
class MenuBar {
public:
    explicit MenuBar(HWND window);
    ~MenuBar();

    void set(Menu menu);
    /// The window keeps its outer size.
    void set_hidden(bool hidden);

private:
    std::optional<LRESULT> on_message(const WindowMessage& message);
    void show_pending();
    void attach();

    HWND window_;
    std::optional<Menu> pending_;
    std::shared_ptr<NativeMenu> shown_;
    /// A choice is reported after the menu has closed, when another may have taken its place.
    std::shared_ptr<NativeMenu> last_opened_;
    bool is_open_ = false;
    bool is_hidden_ = false;
    MessageHook hook_;
};

/// As `Window::show_popup_menu`. The menu closes if its owner is destroyed.
void show_popup_menu(HWND owner, const Menu& menu, Point position);

} // namespace qwk::platform
