#pragma once

#include "base/owned.h"
#include "platform/linux/menu.h"
#include "platform/window.h"

#include <gtk/gtk.h>

namespace qwk::platform {

class LinuxWindow final : public Window {
public:
    LinuxWindow(const WindowSettings& settings, std::function<void()> on_close_request);

    GtkWindow* handle() const { return GTK_WINDOW(window_.get()); }
    /// The place of the web view.
    GtkBox* content() const { return GTK_BOX(content_); }

    WindowFacts facts() const override;
    void set_maximized(bool maximized) override;
    void set_fullscreen(bool fullscreen) override;
    void minimize() override { gtk_window_iconify(handle()); }
    void set_menu_bar(Menu menu) override { menu_bar_.set(std::move(menu)); }
    void show_popup_menu(const Menu& menu, Point position) override;
    /// This is the development host, whose user reads standard error.
    void show_fatal_error(const std::string&) override {}

private:
    gboolean on_delete(GdkEvent* event);
    gboolean on_window_state(GdkEventWindowState* event);
    void restore_fixed_size();
    Rect inner_rect() const;

    std::function<void()> on_close_request_;
    bool resizable_;
    bool wants_fullscreen_ = false;
    bool is_fullscreen_ = false;
    Owned<GtkWidget*, gtk_widget_destroy> window_;
    GtkWidget* content_;
    MenuBar menu_bar_;
};

} // namespace qwk::platform
