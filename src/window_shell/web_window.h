#pragma once

#include "platform/web_view.h"
#include "platform/window.h"
#include "url/url.h"
#include "window_shell/app.h"
#include "window_shell/crash_streak.h"
#include "window_shell/page.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace qwk {

struct BridgeMessage;

/// A page among the embedded assets, such as "index.html".
struct AppPath {
    std::string path;
};

using StartAddress = std::variant<AppPath, Url>;

struct WindowDescription {
    std::string label;
    StartAddress start_address;
    /// Without an icon, the window gets the context's default.
    platform::WindowSettings window;
    /// Runs in every document of the main frame, after the window shell's scripts and before the document's own.
    std::string startup_script;
    /// False cancels the navigation.
    std::function<bool(const Url&)> navigation_handler;
    std::function<platform::NewWindowAnswer(const Url&, const platform::WindowFeatures&)> new_window_handler;
    std::optional<Path> data_directory;
    bool developer_tools = false;
};

/// A window filled by one web view. It decides all that the web view asks. Main thread only.
class WebWindow final : private platform::WebViewClient {
public:
    static Result<std::unique_ptr<WebWindow>> create(App& app, WindowDescription description);

    const std::string& label() const { return description_.label; }
    platform::Window& window() { return *window_; }
    Page& page() { return *page_; }
    void evaluate(std::string_view script) { web_view_->evaluate(script); }
    /// What a double click on a title bar does, so it respects what the window allows.
    void toggle_maximized();

private:
    WebWindow(App& app, WindowDescription description);
    Result<platform::WebViewSettings> web_view_settings() const;

    bool allows_navigation(std::string_view url) override;
    platform::NewWindowAnswer new_window_requested(std::string_view url,
                                                   const platform::WindowFeatures& features) override;
    void document_replaced() override;
    void message_received(std::string_view sender, std::string_view text) override;
    void serve(Request request, Responder respond) override;
    bool key_pressed(const platform::KeyPress& press) override;
    void fullscreen_element_changed(bool present) override;
    void close_requested() override;
    void page_crashed(std::string_view url) override;
    void engine_crashed() override;

    /// The handler of the scheme whose origin the address has, or null.
    const SchemeHandler* scheme_at(std::string_view url) const;
    Result<> dispatch(std::string_view sender, const BridgeMessage& message, const Answer& answer);
    /// Tells the player, and then stops the program with that line.
    void give_up(std::string_view line);

    App& app_;
    WindowDescription description_;
    CrashStreak crashes_;
    bool has_given_up_ = false;
    // Each of these needs the one before it, and they are destroyed in reverse.
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::WebView> web_view_;
    std::shared_ptr<Page> page_;
};

} // namespace qwk
