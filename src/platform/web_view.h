#pragma once

#include "base/http_message.h"
#include "base/result.h"
#include "platform/file.h"
#include "platform/keyboard.h"
#include "platform/window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwk::platform {

/// The environment variable that names the folder of a WebView2 runtime to use in place of the system's.
inline constexpr const char* FIXED_RUNTIME_VARIABLE = "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER";

/// Beyond these, every web view runs scripts, plays media without a gesture, and has no status bar and no zoom.
struct WebViewSettings {
    std::string start_url;
    /// Run in this order in every document of the main frame, before its own scripts.
    std::vector<std::string> startup_scripts;
    /// Origins such as "http://name.localhost" whose requests go to `WebViewClient::serve`, never to the network.
    std::vector<std::string> served_origins;
    Path data_directory;
    bool developer_tools = false;
};

/// What a page wishes of a new window, in the page's own pixels.
struct WindowFeatures {
    std::optional<Point> position;
    std::optional<Size> size;
};

enum class NewWindowAnswer { allow, refuse };

/// What a web view reports and asks, always on the main thread. The web view must not be destroyed within a call.
class WebViewClient {
public:
    /// The main frame is about to navigate; false cancels that.
    virtual bool allows_navigation(std::string_view url) = 0;
    /// The page asks for a new window. One that is allowed is the web engine's own, with no client.
    virtual NewWindowAnswer new_window_requested(std::string_view url, const WindowFeatures& features) = 0;
    /// The main frame has a new document. Reported before any message from it.
    virtual void document_replaced() = 0;
    /// The main frame's document sent a message. `sender` is its address as the web view knows it.
    virtual void message_received(std::string_view sender, std::string_view message) = 0;
    /// `respond` may be called from any thread. It is harmless once the request or the web view is gone.
    virtual void serve(Request request, Responder respond) = 0;
    /// A key went down; true keeps it from the page. Keys that type a character may go unreported without Ctrl or Alt.
    virtual bool key_pressed(const KeyPress& press) = 0;
    /// An element of the page entered or left full screen.
    virtual void fullscreen_element_changed(bool present) = 0;
    /// The page closed itself.
    virtual void close_requested() = 0;
    /// The process that ran the page has ended; `WebView::navigate` starts a new one. `url` is the address that the
    /// web view had, which is empty or "about:blank" before its first document.
    virtual void page_crashed(std::string_view url) = 0;
    /// The web engine as a whole has ended, and this web view can show no more pages.
    virtual void engine_crashed() = 0;

protected:
    ~WebViewClient() = default;
};

class WebView {
public:
    virtual ~WebView() = default;

    virtual void navigate(const std::string& url) = 0;

    /// Queues a script for the main frame's document; its result is dropped.
    virtual void evaluate(std::string_view script) = 0;
};

/// A script expression for the function with which a page sends a text to `WebViewClient::message_received`.
std::string_view message_sender_script();

/// A web view that fills the window, has its keyboard focus and loads the start address. The window and the client
/// must outlive it.
Result<std::unique_ptr<WebView>> create_web_view(Window& window, const WebViewSettings& settings,
                                                 WebViewClient& client);

} // namespace qwk::platform
