#pragma once

#include "platform/linux/glib.h"

#include <webkit2/webkit2.h>

#include <string>

namespace qwk::platform {

std::string url_of(WebKitNavigationAction* action);

/// WebKitGTK asks about the navigations of all frames and does not say whose they are. So the main frame announces its
/// own, through the Navigation API and from a script world that the page cannot reach; the message arrives before the
/// question. That API is silent if the document's origin is opaque, or if a frame of another origin asks.
class MainFrameWatch {
public:
    /// Comes before the first navigation. The web view must outlive it.
    explicit MainFrameWatch(WebKitWebView* view);
    MainFrameWatch(const MainFrameWatch&) = delete;
    ~MainFrameWatch();

    /// Whether the navigation is known to be the main frame's. To be asked once for each.
    bool claims(WebKitNavigationAction* action);

private:
    void on_announcement(WebKitJavascriptResult* result);
    void on_load_changed(WebKitLoadEvent event);

    WebKitWebView* view_;
    std::string announced_url_;
    bool awaits_document_ = false;
};

} // namespace qwk::platform
