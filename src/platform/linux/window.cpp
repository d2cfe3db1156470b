#include "platform/linux/window.h"

#include "base/text.h"
#include "platform/linux/image.h"
#include "platform/linux/monitor.h"

#include <cmath>

namespace qwk::platform {
namespace {

int rounded(double length) {
    return static_cast<int>(std::lround(length));
}

bool has_dark_theme() {
    GCharPtr theme;
    gboolean prefers_dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-theme-name", theme.put(), "gtk-application-prefer-dark-theme",
                 &prefers_dark, nullptr);
    return prefers_dark || (theme && to_ascii_lower(theme.get()).ends_with("-dark"));
}

} // namespace

LinuxWindow::LinuxWindow(const WindowSettings& settings, std::function<void()> on_close_request)
    : on_close_request_(std::move(on_close_request)),
      resizable_(settings.resizable),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      content_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      menu_bar_(handle()) {
    GtkWidget* const column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(column), menu_bar_.widget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), content_, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(handle()), column);
    gtk_window_set_title(handle(), settings.title.c_str());
    gtk_window_set_default_size(handle(), rounded(settings.inner_size.width), rounded(settings.inner_size.height));
    if (const auto minimum = settings.min_inner_size)
        gtk_widget_set_size_request(content_, rounded(minimum->width), rounded(minimum->height));
    gtk_window_set_position(handle(), GTK_WIN_POS_CENTER);
    if (settings.icon)
        gtk_window_set_icon(handle(), to_pixbuf(*settings.icon).get());
    set_fullscreen(settings.fullscreen);
    connect<&LinuxWindow::on_delete>(handle(), "delete-event", this);
    connect<&LinuxWindow::on_window_state>(handle(), "window-state-event", this);
    gtk_widget_show_all(window_.get());
}

gboolean LinuxWindow::on_delete(GdkEvent*) {
    on_close_request_();
    return GDK_EVENT_STOP;
}

Rect LinuxWindow::inner_rect() const {
    GdkRectangle inner{};
    gtk_widget_get_allocation(content_, &inner);
    gdk_window_get_root_coords(gtk_widget_get_window(content_), inner.x, inner.y, &inner.x, &inner.y);
    return to_physical(inner, gtk_widget_get_scale_factor(content_));
}

WindowFacts LinuxWindow::facts() const {
    GdkWindow* const surface = gtk_widget_get_window(window_.get());
    const auto is = [state = gdk_window_get_state(surface)](GdkWindowState flag) { return (state & flag) != 0; };
    const int scale = gdk_window_get_scale_factor(surface);
    GdkMonitor* const monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(surface), surface);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(surface, &frame);
    return {
        .title = gtk_window_get_title(handle()),
        .inner = inner_rect(),
        .outer = to_physical(frame, scale),
        .scale_factor = static_cast<double>(scale),
        .monitor = monitor ? std::optional(describe_monitor(monitor)) : std::nullopt,
        .fullscreen = is(GDK_WINDOW_STATE_FULLSCREEN),
        .minimized = is(GDK_WINDOW_STATE_ICONIFIED),
        .maximized = is(GDK_WINDOW_STATE_MAXIMIZED),
        .focused = gtk_window_is_active(handle()) != FALSE,
        .decorated = !is(GDK_WINDOW_STATE_FULLSCREEN),
        .resizable = resizable_,
        .maximizable = resizable_,
        .minimizable = true,
        .closable = gtk_window_get_deletable(handle()) != FALSE,
        .visible = gtk_widget_get_visible(window_.get()) != FALSE,
        .enabled = gtk_widget_get_sensitive(window_.get()) != FALSE,
        .always_on_top = is(GDK_WINDOW_STATE_ABOVE),
        .dark_theme = has_dark_theme(),
    };
}

void LinuxWindow::set_maximized(bool maximized) {
    (maximized ? gtk_window_maximize : gtk_window_unmaximize)(handle());
}

void LinuxWindow::set_fullscreen(bool fullscreen) {
    wants_fullscreen_ = fullscreen;
    // GTK holds a window that is not resizable at its size even in full screen.
    if (fullscreen)
        gtk_window_set_resizable(handle(), TRUE);
    (fullscreen ? gtk_window_fullscreen : gtk_window_unfullscreen)(handle());
    restore_fixed_size();
}

gboolean LinuxWindow::on_window_state(GdkEventWindowState* event) {
    is_fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    if ((event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) != 0)
        restore_fixed_size();
    return GDK_EVENT_PROPAGATE;
}

/// Only once full screen has ended, or GTK would fix the window at the size of the screen.
void LinuxWindow::restore_fixed_size() {
    if (resizable_ || wants_fullscreen_ || is_fullscreen_)
        return;
    Size size;
    gtk_window_get_default_size(handle(), &size.width, &size.height);
    gtk_window_resize(handle(), size.width, size.height);
    gtk_window_set_resizable(handle(), FALSE);
}

void LinuxWindow::show_popup_menu(const Menu& menu, Point position) {
    platform::show_popup_menu(gtk_widget_get_window(window_.get()), menu, position);
}

Result<std::unique_ptr<Window>> create_window(const WindowSettings& settings, std::function<void()> on_close_request) {
    return std::make_unique<LinuxWindow>(settings, std::move(on_close_request));
}

} // namespace qwk::platform
