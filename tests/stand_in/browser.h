#pragma once

#include "platform/windows/message_hook.h"
#include "stand_in/object.h"

namespace qwk::test {

/// The controller and the web view in it. It runs no script and draws no page: the test plays the page.
class Browser {
public:
    struct Quirks {
        /// An old runtime has none of the later interfaces.
        bool is_old;
        bool page_crashes;
    };

    Browser(HWND parent, Quirks quirks) : parent_(parent), quirks_(quirks) {}

    Object* create_controller();
    bool is_closed() const { return closed_; }

    /// Carries out a command of the test's; windows_game.h lists them.
    void obey(const Record& command);

private:
    /// By the slot that adds a handler.
    enum Event : std::size_t {
        navigation_starting = 7,
        content_loading = 9,
        process_failed = 25,
        message_received = 34,
        new_window_requested = 44,
        fullscreen_changed = 52,
        resource_requested = 55,
        close_requested = 59,
    };

    struct Filter {
        std::string pattern;
        bool covers_workers;
    };

    Object* create_core();
    Object* create_settings() const;
    void accept_handlers();
    void accept_key_handler(Object* controller, IUnknown* handler);
    void add_startup_script(LPCWSTR script, IUnknown* handler);
    void add_filter(LPCWSTR pattern, int context, bool covers_workers);
    void expect_unstarted(const std::string& what) const;
    void close();

    void raise(Event event, Object* arguments);
    void navigate(const std::string& url);
    void request(const Record& command, const std::function<void()>& done);
    void fail_process(int kind);
    void open_window(const std::string& url);
    void post_message(const std::string& sender, const std::string& text);

    HWND parent_;
    Quirks quirks_;
    Object* core_ = nullptr;
    std::map<Event, HostObject> handlers_;
    std::optional<platform::MessageHook> keyboard_;
    std::vector<Filter> filters_;
    int scripts_under_way_ = 0;
    std::string source_ = "about:blank";
    bool started_ = false;
    bool fullscreen_ = false;
    bool closed_ = false;
};

} // namespace qwk::test
