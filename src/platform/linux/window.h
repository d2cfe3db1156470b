#pragma once

#include "base/owned.h"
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

private:
    gboolean on_delete(GdkEvent* event);
    Rect inner_rect() const;

    std::function<void()> on_close_request_;
    bool resizable_;
    Owned<GtkWidget*, gtk_widget_destroy> window_;
    GtkWidget* content_;
};

} // namespace qwk::platform
