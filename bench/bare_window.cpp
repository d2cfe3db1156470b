// What the shell is measured against: `bare_window <folder>` shows <folder>/index.html in a plain WebKitGTK window,
// from a plain HTTP server on loopback. Like the shell, it reports a navigation to anywhere else on standard error.

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string>

namespace {

void serve(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer folder) {
    const std::string file = static_cast<const char*>(folder) + std::string(path);
    char* content = nullptr;
    gsize length = 0;
    const bool found = g_file_get_contents(file.c_str(), &content, &length, nullptr);
    const char* const type = file.ends_with(".html") ? "text/html"
                             : file.ends_with(".js") ? "text/javascript"
                                                     : "application/octet-stream";
    soup_server_message_set_status(message, found ? SOUP_STATUS_OK : SOUP_STATUS_NOT_FOUND, nullptr);
    soup_server_message_set_response(message, type, SOUP_MEMORY_TAKE, content, length);
}

gboolean report_navigation(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        auto* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        g_printerr("%s\n", webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    }
    return FALSE;
}

} // namespace

int main(int count, char** arguments) {
    if (count != 2)
        return 2;
    gtk_init(nullptr, nullptr);
    SoupServer* const server = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server, nullptr, serve, arguments[1], nullptr);
    if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr))
        return 1;
    const std::string address = g_uri_to_string(static_cast<GUri*>(soup_server_get_uris(server)->data));

    GtkWidget* const window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* const view = webkit_web_view_new();
    // As in the shell, so that the baseline is not burdened with writing a disk cache.
    webkit_web_context_set_cache_model(webkit_web_context_get_default(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    g_signal_connect(view, "decide-policy", G_CALLBACK(report_navigation), nullptr);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (address + "index.html").c_str());
    gtk_main();
}
