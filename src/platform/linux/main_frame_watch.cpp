/*
 * Tells the main frame's navigations from those of other frames. An injected script posts the
 * target of a navigation in the top frame, on_announcement stores it, and claims compares it with
 * the URL that WebKit asks about. Redirects are judged by the view's load state instead.
 */
#include "platform/linux/main_frame_watch.h"

namespace qwk::platform {
namespace {

constexpr char WORLD[] = "main frame watch";
constexpr char ANNOUNCER[] = R"(window.navigation?.addEventListener("navigate", ({ destination }) =>
    webkit.messageHandlers.announce.postMessage(destination.url));)";

} // namespace

std::string url_of(WebKitNavigationAction* action) {
    const char* const url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return url ? url : "";
}

MainFrameWatch::MainFrameWatch(WebKitWebView* view) : view_(view) {
    WebKitUserContentManager* const manager = webkit_web_view_get_user_content_manager(view);
    const Owned<WebKitUserScript*, webkit_user_script_unref> script(
        webkit_user_script_new_for_world(ANNOUNCER, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, WORLD, nullptr, nullptr));
    webkit_user_content_manager_add_script(manager, script.get());
    webkit_user_content_manager_register_script_message_handler_in_world(manager, "announce", WORLD);
    // The detail after the colons must be the name under which the handler is registered, and it
    // is also the name the script posts to.
    connect<&MainFrameWatch::on_announcement>(manager, "script-message-received::announce", this);
    connect<&MainFrameWatch::on_load_changed>(view, "load-changed", this);
}

MainFrameWatch::~MainFrameWatch() {
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
    g_signal_handlers_disconnect_by_data(view_, this);
}

bool MainFrameWatch::claims(WebKitNavigationAction* action) {
    // Load events concern the main frame, so a redirect is taken for its own while its document
    // has yet to arrive.
    if (webkit_navigation_action_is_redirect(action))
        return awaits_document_;
    if (url_of(action) != announced_url_)
        return false;
    // An announcement is good for one navigation. If it stayed, a frame that later went to the
    // same URL would be claimed too.
    announced_url_.clear();
    return true;
}

void MainFrameWatch::on_announcement(WebKitJavascriptResult* result) {
    announced_url_ = GCharPtr(jsc_value_to_string(webkit_javascript_result_get_js_value(result))).get();
}

void MainFrameWatch::on_load_changed(WebKitLoadEvent event) {
    awaits_document_ = event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_REDIRECTED;
}

} // namespace qwk::platform
