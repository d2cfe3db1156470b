#pragma once

#include "platform/geometry.h"
#include "platform/menu.h"

#include <gtk/gtk.h>

#include <optional>

namespace qwk::platform {

/// The bar at the top of a window, which must outlive it.
class MenuBar {
public:
    explicit MenuBar(GtkWindow* window);
    MenuBar(const MenuBar&) = delete;
    ~MenuBar();

    /// For the window to take in and own.
    GtkWidget* widget() const { return bar_; }
    void set(Menu menu);

private:
    gboolean on_window_state(GdkEventWindowState* event);
    void on_closed();
    void show_pending();
    void update_visibility();
    int height() const;

    GtkWindow* window_;
    GtkWidget* bar_;
    std::optional<Menu> pending_;
    bool is_empty_ = true;
    GdkWindowState window_state_{};
};

/// As `Window::show_popup_menu`.
void show_popup_menu(GdkWindow* parent, const Menu& menu, Point position);

} // namespace qwk::platform
