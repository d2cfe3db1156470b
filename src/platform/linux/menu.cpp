/*
 * Builds GTK menus from Menu data and shows them as a window's menu bar or as a pop-up. fill,
 * create_item and create_menu call one another to descend into submenus. MenuBar keeps a new menu
 * as pending and puts it in place at once if the bar is idle, or else after it has closed, so that
 * no widget is destroyed while in use. It also hides the bar when empty or in full screen.
 */
#include "platform/linux/menu.h"

#include "base/text.h"
#include "platform/linux/image.h"

namespace qwk::platform {
namespace {

using Kind = MenuEntry::Kind;

constexpr int ICON_SIDE = 16;
constexpr int SPACING = 6;

/// GTK marks a mnemonic with an underscore.
std::string to_gtk_mnemonic(std::string_view text) {
    std::string marked;
    while (!text.empty()) {
        // "&" marks the character after it, "&&" stands for a plain "&", and underscores are
        // doubled: "&Save_as && go" becomes "_Save__as & go". An "&" at the very end is kept as it
        // is.
        if (text.size() > 1 && take_prefix(text, "&") && !text.starts_with('&'))
            marked += '_';
        marked.append(text.front() == '_' ? 2 : 1, text.front());
        text.remove_prefix(1);
    }
    return marked;
}

GtkWidget* create_row(const MenuEntry& entry) {
    GtkWidget* const row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, SPACING);
    // The image widget takes its own reference to the pixbuf, so the temporary one may be
    // released.
    if (entry.icon)
        gtk_container_add(GTK_CONTAINER(row),
                          gtk_image_new_from_pixbuf(to_pixbuf(entry.icon->square(ICON_SIDE)).get()));
    gtk_container_add(GTK_CONTAINER(row), gtk_label_new_with_mnemonic(to_gtk_mnemonic(entry.text).c_str()));
    if (!entry.shortcut.empty()) {
        GtkWidget* const shortcut = gtk_label_new(entry.shortcut.c_str());
        gtk_style_context_add_class(gtk_widget_get_style_context(shortcut), GTK_STYLE_CLASS_DIM_LABEL);
        gtk_widget_set_margin_start(shortcut, 3 * SPACING);
        gtk_box_pack_end(GTK_BOX(row), shortcut, FALSE, FALSE, 0);
    }
    return row;
}

void connect_click(GtkWidget* item, const std::function<void()>& on_click) {
    using Click = std::function<void()>;
    const auto run = +[](gpointer, gpointer click) { (*static_cast<Click*>(click))(); };
    const auto destroy = [](gpointer click, GClosure*) { delete static_cast<Click*>(click); };
    // The connection owns a copy of the callback and deletes it when the item goes, so the Menu
    // need not outlive its widgets.
    g_signal_connect_data(item, "activate", G_CALLBACK(run), new Click(on_click), destroy, GConnectFlags{});
}

GtkWidget* create_menu(const Menu& menu);

GtkWidget* create_item(const MenuEntry& entry) {
    if (entry.kind == Kind::separator)
        return gtk_separator_menu_item_new();
    GtkWidget* const item = entry.kind == Kind::check ? gtk_check_menu_item_new() : gtk_menu_item_new();
    gtk_container_add(GTK_CONTAINER(item), create_row(entry));
    gtk_widget_set_sensitive(item, entry.enabled);
    // This counts as an activation, so it comes before the signal is connected.
    if (entry.kind == Kind::check)
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), entry.checked);
    // An item with a submenu opens it when activated, so its on_click is not connected.
    if (entry.kind == Kind::submenu)
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), create_menu(entry.submenu));
    else
        connect_click(item, entry.on_click);
    return item;
}

void fill(GtkWidget* shell, const Menu& menu) {
    for (const MenuEntry& entry : menu) {
        GtkWidget* const item = create_item(entry);
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), item);
        gtk_widget_show_all(item);
    }
}

GtkWidget* create_menu(const Menu& menu) {
    GtkWidget* const widget = gtk_menu_new();
    fill(widget, menu);
    return widget;
}

/// GTK wants the event that asked for a pop-up, but that went to the page. Its time tells GTK that the release which
/// follows at once belongs to the opening click.
Owned<GdkEvent*, gdk_event_free> make_trigger(GdkWindow* window) {
    Owned<GdkEvent*, gdk_event_free> event(gdk_event_new(GDK_BUTTON_PRESS));
    // Freeing the event releases its window, so the event needs a reference of its own.
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.time = static_cast<guint32>(g_get_monotonic_time() / G_TIME_SPAN_MILLISECOND);
    gdk_event_set_device(event.get(),
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
    return event;
}

} // namespace

MenuBar::MenuBar(GtkWindow* window) : window_(window), bar_(gtk_menu_bar_new()) {
    // Showing everything in the window must not reveal the bar, whose visibility is left to
    // update_visibility.
    gtk_widget_set_no_show_all(bar_, TRUE);
    connect<&MenuBar::on_window_state>(window_, "window-state-event", this);
    connect<&MenuBar::on_closed>(bar_, "deactivate", this);
}

MenuBar::~MenuBar() {
    // The idle source and the signals hold a bare pointer to this object, so they must go before
    // it does.
    g_idle_remove_by_data(this);
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(bar_, this);
}

void MenuBar::set(Menu menu) {
    // A menu that is still waiting is replaced, so only the latest one is ever shown.
    pending_ = std::move(menu);
    show_pending();
}

gboolean MenuBar::on_window_state(GdkEventWindowState* event) {
    window_state_ = event->new_window_state;
    update_visibility();
    return GDK_EVENT_PROPAGATE;
}

void MenuBar::on_closed() {
    // Not at once: the chosen item has yet to be activated.
    const auto show = [](gpointer self) -> gboolean {
        static_cast<MenuBar*>(self)->show_pending();
        return G_SOURCE_REMOVE;
    };
    // Drops a call that is still waiting, so no more than one is queued however often the bar
    // closes.
    g_idle_remove_by_data(this);
    g_idle_add_full(G_PRIORITY_DEFAULT, show, this, nullptr);
}

void MenuBar::show_pending() {
    // A selected item means that the bar is in use. on_closed calls again later.
    if (!pending_ || gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(bar_)))
        return;
    const Menu menu = *std::exchange(pending_, std::nullopt);
    const int old_height = height();
    gtk_container_foreach(GTK_CONTAINER(bar_), [](GtkWidget* item, gpointer) { gtk_widget_destroy(item); }, nullptr);
    fill(bar_, menu);
    is_empty_ = menu.empty();
    update_visibility();

    // GTK gives a hidden bar no height, so a first menu 25 pixels high makes a window of 600
    // pixels 625 high, and an empty menu takes them back. In full screen the bar is hidden before
    // and after, which gives 0. A maximized window keeps its size.
    const int growth = height() - old_height;
    if (growth == 0 || (window_state_ & GDK_WINDOW_STATE_MAXIMIZED) != 0)
        return;
    Size size;
    gtk_window_get_size(window_, &size.width, &size.height);
    // A window that is not resizable follows only its default size.
    gtk_window_set_default_size(window_, size.width, size.height + growth);
    gtk_window_resize(window_, size.width, size.height + growth);
}

void MenuBar::update_visibility() {
    gtk_widget_set_visible(bar_, !is_empty_ && (window_state_ & GDK_WINDOW_STATE_FULLSCREEN) == 0);
}

int MenuBar::height() const {
    int natural = 0;
    gtk_widget_get_preferred_height(bar_, nullptr, &natural);
    return natural;
}

void show_popup_menu(GdkWindow* parent, const Menu& menu, Point position) {
    // Kept until the next one takes its place.
    static GtkWidget* popup = nullptr;
    // GTK closes a menu before it activates the chosen item, so destroying the pop-up as soon as
    // it closes would lose the click.
    if (popup)
        gtk_widget_destroy(popup);
    popup = create_menu(menu);

    Point origin;
    gdk_window_get_origin(parent, &origin.x, &origin.y);
    const int scale = gdk_window_get_scale_factor(parent);
    // The position is in device pixels of the screen, while GDK wants scaled ones relative to the
    // window. At scale 2, with the window at x = 100, an x of 300 becomes 150 - 100 = 50.
    const GdkRectangle anchor{position.x / scale - origin.x, position.y / scale - origin.y, 1, 1};
    // The menu's top left corner meets the bottom right of that one-pixel anchor, so it opens down
    // and to the right.
    gtk_menu_popup_at_rect(GTK_MENU(popup), parent, &anchor, GDK_GRAVITY_SOUTH_EAST, GDK_GRAVITY_NORTH_WEST,
                           make_trigger(parent).get());
}

} // namespace qwk::platform
