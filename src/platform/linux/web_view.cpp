#include "platform/web_view.h"

#include "platform/linux/keyboard.h"
#include "platform/linux/main_frame_watch.h"
#include "platform/linux/origin_server.h"
#include "platform/linux/window.h"
#include "platform/random.h"

#include <webkit2/webkit2.h>

namespace qwk::platform {
namespace {

/// WebKitGTK offers a message handler to every frame and does not say which one used it. Handlers cannot be listed,
/// so a random name that only the main frame's script is told keeps the other frames out.
const std::string& message_handler_name() {
    static const std::string name = "bridge" + random_token();
    return name;
}

GObjectPtr<WebKitWebContext> create_context(const Path& data_directory, const std::string& proxy_url) {
    const GObjectPtr<WebKitWebsiteDataManager> data(
        webkit_website_data_manager_new("base-data-directory", data_directory.c_str(), "base-cache-directory",
                                        (data_directory / "cache").c_str(), nullptr));
    const Owned<WebKitNetworkProxySettings*, webkit_network_proxy_settings_free> proxy(
        webkit_network_proxy_settings_new(nullptr, nullptr));
    webkit_network_proxy_settings_add_proxy_for_scheme(proxy.get(), "http", proxy_url.c_str());
    webkit_website_data_manager_set_network_proxy_settings(data.get(), WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy.get());

    GObjectPtr<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(data.get()));
    // A disk cache would keep what the shell serves, unsealed.
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // Unless it is cancelled, a download is written into the user's folders without a question.
    const auto cancel = +[](WebKitWebContext*, WebKitDownload* download) { webkit_download_cancel(download); };
    g_signal_connect(context.get(), "download-started", G_CALLBACK(cancel), nullptr);
    return context;
}

GObjectPtr<WebKitUserContentManager> create_content_manager(const std::vector<std::string>& scripts) {
    GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
    for (const std::string& source : scripts) {
        const Owned<WebKitUserScript*, webkit_user_script_unref> script(
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
        webkit_user_content_manager_add_script(manager.get(), script.get());
    }
    webkit_user_content_manager_register_script_message_handler(manager.get(), message_handler_name().c_str());
    return manager;
}

void set_feature(WebKitSettings* settings, std::string_view identifier, bool enabled) {
    const Owned<WebKitFeatureList*, webkit_feature_list_unref> features(webkit_settings_get_all_features());
    for (gsize i = 0; i < webkit_feature_list_get_length(features.get()); ++i)
        if (WebKitFeature* feature = webkit_feature_list_get(features.get(), i);
            webkit_feature_get_identifier(feature) == identifier)
            webkit_settings_set_feature_enabled(settings, feature, enabled);
}

GObjectPtr<WebKitSettings> create_settings(bool developer_tools) {
    GObjectPtr<WebKitSettings> settings(webkit_settings_new());
    webkit_settings_set_enable_developer_extras(settings.get(), developer_tools);
    // The client decides about new windows, so the pop-up blocker must not.
    webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), TRUE);
    // A document that has been left must not come back to life.
    webkit_settings_set_enable_page_cache(settings.get(), FALSE);
    // That policy parts a page from other windows, of which there are none. Honouring it starts a second web process.
    set_feature(settings.get(), "CrossOriginOpenerPolicy", false);
    // WebView2 has it too, and `MainFrameWatch` needs it.
    set_feature(settings.get(), "NavigationAPI", true);
    return settings;
}

class LinuxWebView final : public WebView {
public:
    LinuxWebView(LinuxWindow& window, const WebViewSettings& settings, WebViewClient& client,
                 std::unique_ptr<OriginServer> server)
        : client_(client),
          server_(std::move(server)),
          content_manager_(create_content_manager(settings.startup_scripts)) {
        const GObjectPtr<WebKitWebsitePolicies> policies(
            webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
        widget_.reset(GTK_WIDGET(g_object_new(
            WEBKIT_TYPE_WEB_VIEW, "web-context", create_context(settings.data_directory, server_->proxy_url()).get(),
            "user-content-manager", content_manager_.get(), "settings", create_settings(settings.developer_tools).get(),
            "website-policies", policies.get(), nullptr)));
        main_frame_.emplace(view());
        connect_signals();

        gtk_box_pack_start(window.content(), widget_.get(), TRUE, TRUE, 0);
        gtk_widget_show(widget_.get());
        gtk_widget_grab_focus(widget_.get());
        navigate(settings.start_url);
    }

    ~LinuxWebView() override {
        g_signal_handlers_disconnect_by_data(content_manager_.get(), this);
        g_signal_handlers_disconnect_by_data(view(), this);
    }

    void navigate(const std::string& url) override { webkit_web_view_load_uri(view(), url.c_str()); }

    void evaluate(std::string_view script) override {
        webkit_web_view_evaluate_javascript(view(), script.data(), std::ssize(script), nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
    }

private:
    WebKitWebView* view() const { return WEBKIT_WEB_VIEW(widget_.get()); }

    void connect_signals() {
        connect<&LinuxWebView::on_message>(content_manager_.get(),
                                           ("script-message-received::" + message_handler_name()).c_str(), this);
        connect<&LinuxWebView::on_policy>(view(), "decide-policy", this);
        connect<&LinuxWebView::on_create>(view(), "create", this);
        connect<&LinuxWebView::on_load_changed>(view(), "load-changed", this);
        connect<&LinuxWebView::on_fullscreen<true>>(view(), "enter-fullscreen", this);
        connect<&LinuxWebView::on_fullscreen<false>>(view(), "leave-fullscreen", this);
        connect<&LinuxWebView::on_key_press>(view(), "key-press-event", this);
        connect<&LinuxWebView::on_close>(view(), "close", this);
        connect<&LinuxWebView::on_terminated>(view(), "web-process-terminated", this);
    }

    void on_message(WebKitJavascriptResult* result) {
        JSCValue* const value = webkit_javascript_result_get_js_value(result);
        if (jsc_value_is_string(value))
            client_.message_received(document_url_, GCharPtr(jsc_value_to_string(value)).get());
    }

    gboolean on_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        // A request for a new window goes on to `on_create`.
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION ||
            allows_navigation(
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision))))
            return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    /// One that is not known to be the main frame's still may be, so the client judges it too. But an inline frame
    /// must load, and the address of a web site in a frame is no link for the browser.
    bool allows_navigation(WebKitNavigationAction* action) {
        const std::string url = url_of(action);
        if (!main_frame_->claims(action) && (url == "about:srcdoc" || url.starts_with("https:")))
            return url == "about:srcdoc";
        return client_.allows_navigation(url);
    }

    GtkWidget* on_create(WebKitNavigationAction* action) {
        // WebKitGTK tells the features only to a window that has been made.
        if (client_.new_window_requested(url_of(action), {}) == NewWindowAnswer::refuse)
            return nullptr;
        GtkWidget* const related = webkit_web_view_new_with_related_view(view());
        GtkWidget* const window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_container_add(GTK_CONTAINER(window), related);
        gtk_widget_show_all(window);
        return related;
    }

    void on_load_changed(WebKitLoadEvent event) {
        if (event != WEBKIT_LOAD_COMMITTED)
            return;
        document_url_ = webkit_web_view_get_uri(view());
        client_.document_replaced();
    }

    template <bool present>
    gboolean on_fullscreen() {
        client_.fullscreen_element_changed(present);
        return FALSE;
    }

    gboolean on_key_press(GdkEventKey* event) {
        const auto press = to_key_press(*event);
        return press && client_.key_pressed(*press);
    }

    void on_close() { client_.close_requested(); }

    void on_terminated(WebKitWebProcessTerminationReason) { client_.page_crashed(document_url_); }

    WebViewClient& client_;
    std::unique_ptr<OriginServer> server_;
    GObjectPtr<WebKitUserContentManager> content_manager_;
    Owned<GtkWidget*, gtk_widget_destroy> widget_;
    std::optional<MainFrameWatch> main_frame_;
    /// Not the web view's own address, which is the next document's as soon as a navigation starts.
    std::string document_url_;
};

} // namespace

std::string_view message_sender_script() {
    static const std::string script = fmt::format(
        "((handler) => (text) => handler.postMessage(text))(window.webkit.messageHandlers.{})", message_handler_name());
    return script;
}

Result<std::unique_ptr<WebView>> create_web_view(Window& window, const WebViewSettings& settings,
                                                 WebViewClient& client) {
    auto server = TRY(OriginServer::start(settings.served_origins, [&client](Request request, Responder respond) {
        client.serve(std::move(request), std::move(respond));
    }));
    return std::make_unique<LinuxWebView>(static_cast<LinuxWindow&>(window), settings, client, std::move(server));
}

} // namespace qwk::platform
