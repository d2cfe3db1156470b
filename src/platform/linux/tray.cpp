#include "platform/tray.h"

#include "platform/linux/image.h"
#include "platform/linux/menu.h"

// GTK 3 has deprecated its status icon, and has nothing in its place.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace qwk::platform {
namespace {

/// GTK makes an icon smaller to fit the tray, but never larger.
constexpr std::uint32_t ICON_SIDE = 64;

class LinuxTrayIcon final : public TrayIcon {
public:
    explicit LinuxTrayIcon(std::function<void(MouseButton)> on_click) : on_click_(std::move(on_click)) {
        hide();
        connect<&LinuxTrayIcon::on_release>(icon_.get(), "button-release-event", this);
    }

    Result<> show(const Icon& icon, const std::string& tooltip) override {
        gtk_status_icon_set_from_pixbuf(icon_.get(), to_pixbuf(icon.square(ICON_SIDE)).get());
        gtk_status_icon_set_tooltip_text(icon_.get(), tooltip.empty() ? nullptr : tooltip.c_str());
        gtk_status_icon_set_visible(icon_.get(), TRUE);
        return {};
    }

    void hide() override { gtk_status_icon_set_visible(icon_.get(), FALSE); }

    void show_popup_menu(const Menu& menu, Point position) override {
        platform::show_popup_menu(gdk_get_default_root_window(), menu, position);
    }

private:
    gboolean on_release(GdkEventButton* event) {
        switch (event->button) {
        case GDK_BUTTON_PRIMARY: on_click_(MouseButton::left); break;
        case GDK_BUTTON_MIDDLE: on_click_(MouseButton::middle); break;
        case GDK_BUTTON_SECONDARY: on_click_(MouseButton::right); break;
        default: break;
        }
        return GDK_EVENT_STOP;
    }

    std::function<void(MouseButton)> on_click_;
    GObjectPtr<GtkStatusIcon> icon_{gtk_status_icon_new()};
};

} // namespace

Result<std::unique_ptr<TrayIcon>> create_tray_icon(std::function<void(MouseButton)> on_click) {
    return std::make_unique<LinuxTrayIcon>(std::move(on_click));
}

} // namespace qwk::platform
