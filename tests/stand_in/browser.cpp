#include "stand_in/browser.h"

#include "base/result.h"
#include "stand_in/requests.h"

#include <tlhelp32.h>

#include <algorithm>

namespace qwk::test {
namespace {

using platform::to_utf8;

/// "*" stands for any run of characters, whatever the structure of the address.
bool matches(std::string_view pattern, std::string_view text) {
    if (pattern.starts_with('*'))
        return matches(pattern.substr(1), text) || (!text.empty() && matches(pattern, text.substr(1)));
    if (pattern.empty() || text.empty())
        return pattern == text;
    return pattern[0] == text[0] && matches(pattern.substr(1), text.substr(1));
}

auto text_getter(const std::string& text) {
    return [text](LPWSTR* out) { return hand_out(text, out); };
}

/// A position and a size, with 1 for every answer.
Object* create_window_features() {
    Object* features = Object::create("window features");
    for (std::size_t slot = 3; slot <= 8; ++slot)
        features->on(slot, [](UINT32* out) { *out = 1; });
    return features;
}

/// Wine's own count of a process's handles is always zero, so each number that a handle can have is tried.
Record count_threads_and_handles() {
    int handles = 0;
    for (std::uintptr_t number = 4; number < 4 * 65536; number += 4)
        if (DWORD flags = 0; GetHandleInformation(reinterpret_cast<HANDLE>(number), &flags))
            ++handles;

    int threads = 0;
    const platform::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{.dwSize = sizeof thread};
    for (BOOL found = Thread32First(snapshot.get(), &thread); found; found = Thread32Next(snapshot.get(), &thread))
        threads += thread.th32OwnerProcessID == GetCurrentProcessId();
    return {"usage", std::to_string(threads), std::to_string(handles)};
}

} // namespace

Object* Browser::create_controller() {
    core_ = create_core();
    Object* controller = Object::create("the controller");
    return controller->on(4, [](BOOL visible) { report({"visible", visible ? "yes" : "no"}); })
        ->on(6,
             [](const RECT* at) {
                 report({"bounds", fmt::format("{},{} {},{}", at->left, at->top, at->right, at->bottom)});
             })
        ->on(12, [](int reason) { report({"focus", std::to_string(reason)}); })
        ->on(19, [this, controller](IUnknown* handler) { accept_key_handler(controller, handler); })
        ->on(23, [] { report({"moved"}); })
        ->on(24, [this] { close(); })
        ->on(25, [this](Object** out) { *out = core_->add_reference(); });
}

Object* Browser::create_core() {
    core_ = Object::create("the web view");
    core_->on(3, [this](Object** out) { *out = create_settings(); });
    core_->on(4, [this](LPWSTR* out) { return hand_out(source_, out); });
    core_->on(5, [this](LPCWSTR url) {
        if (scripts_under_way_ > 0)
            violation("the navigation did not wait for the start-up scripts");
        started_ = true;
        later([this, target = to_utf8(url)] { navigate(target); });
    });
    core_->on(27, [this](LPCWSTR script, IUnknown* handler) { add_startup_script(script, handler); });
    core_->on(29, [](LPCWSTR script, IUnknown* handler) {
        report({"script", to_utf8(script)});
        later([done = HostObject(handler, "49511172-cc67-4bca-9923-137112f4c4cc")] { done.complete(S_OK, L"null"); });
    });
    core_->on(54, [this](BOOL* out) { *out = fullscreen_; });
    core_->on(57, [this](LPCWSTR pattern, int context) { add_filter(pattern, context, false); });
    if (!quirks_.is_old)
        core_->implements("db75dfc7-a857-4632-a398-6969dde26c0a")
            ->on(123, [this](LPCWSTR pattern, int context, UINT sources) {
                add_filter(pattern, context, (sources & 7) == 7);
            });
    accept_handlers();
    return core_;
}

Object* Browser::create_settings() const {
    std::map<std::size_t, std::string> names = {
        {4, "scripts"},          {6, "messages"},      {10, "status bar"},
        {12, "developer tools"}, {16, "host objects"}, {18, "zoom"},
    };
    Object* settings = Object::create("the settings");
    if (!quirks_.is_old) {
        settings->implements("183e7052-1d03-43a0-ab99-98e043b66b39");
        names[30] = "pinch zoom";
    }
    for (const auto& [slot, name] : names)
        settings->on(slot, [this, name](BOOL enabled) {
            expect_unstarted(name);
            report({"setting", name + (enabled ? " on" : " off")});
        });
    return settings;
}

void Browser::accept_handlers() {
    const std::pair<Event, const char*> kinds[] = {
        {navigation_starting, "9adbe429-f36d-432b-9ddc-f8881fbd76e3"},
        {content_loading, "364471e7-f2be-4910-bdba-d72077d51c4b"},
        {process_failed, "79e0aea4-990b-42d9-aa1d-0fcc2e5bc7f1"},
        {message_received, "57213f19-00e6-49fa-8e07-898ea01ecbd2"},
        {new_window_requested, "d4c185fe-c81c-4989-97af-2d3fa7ab5651"},
        {fullscreen_changed, "e45d98b1-afef-45be-8baf-6c7728867f73"},
        {resource_requested, "ab00b74c-15f1-4646-80e8-e76341d25d71"},
        {close_requested, "5c19e9e0-092f-486b-affa-ca8231913039"},
    };
    for (const auto& [event, iid] : kinds)
        core_->on(event, [this, event, iid](IUnknown* handler, std::int64_t* token) {
            expect_unstarted("a handler");
            handlers_[event] = HostObject(handler, iid);
            *token = event;
        });
}

/// Having no window of its own to take the focus, the stand-in takes real keys from its parent's.
void Browser::accept_key_handler(Object* controller, IUnknown* handler) {
    const HostObject host(handler, "b29c7e28-fa79-41a8-8e44-65811c76dcb2");
    keyboard_.emplace(parent_, [=](const platform::WindowMessage& message) -> std::optional<LRESULT> {
        const std::array<UINT, 4> kinds = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
        const auto kind = static_cast<UINT>(std::ranges::find(kinds, message.id) - kinds.begin());
        if (kind == kinds.size())
            return std::nullopt;
        bool handled = false;
        Object* event = Object::create("a key event")
                            ->on(3, [&](UINT* out) { *out = kind; })
                            ->on(4, [&](UINT* out) { *out = static_cast<UINT>(message.wparam); })
                            ->on(8, [&](BOOL value) { handled = value; });
        host.invoke(controller, event);
        event->release();
        if (handled)
            report({"key handled", std::to_string(message.wparam)});
        return 0;
    });
}

void Browser::add_startup_script(LPCWSTR script, IUnknown* handler) {
    expect_unstarted("a start-up script");
    report({"startup script", to_utf8(script)});
    ++scripts_under_way_;
    later([this, done = HostObject(handler, "b99369f3-9b11-47b5-bc6f-8e7895fcea17")] {
        --scripts_under_way_;
        done.complete(S_OK, L"1");
    });
}

void Browser::add_filter(LPCWSTR pattern, int context, bool covers_workers) {
    expect_unstarted("a filter");
    if (context != 0)
        violation("a filter covers only one kind of resource");
    filters_.push_back({to_utf8(pattern), covers_workers});
}

void Browser::expect_unstarted(const std::string& what) const {
    if (started_)
        violation(what + " came after the first navigation");
}

void Browser::close() {
    if (is_in_callback() || !IsWindow(parent_) || std::exchange(closed_, true))
        return violation("the controller was closed within a callback, after its window, or twice");
    handlers_.clear();
    keyboard_.reset();
    core_->release();
    report({"closed"});
}

void Browser::obey(const Record& command) {
    const std::string& name = command.at(0);
    if (name == "navigate") {
        navigate(command.at(1));
    } else if (name == "request" || name == "worker request") {
        request(command, [] {});
    } else if (name == "open window") {
        open_window(command.at(1));
    } else if (name == "message") {
        post_message(command.size() > 2 ? command[2] : source_, command.at(1));
    } else if (name == "fullscreen") {
        fullscreen_ = command.at(1) == "yes";
        raise(fullscreen_changed, nullptr);
    } else if (name == "close page") {
        raise(close_requested, nullptr);
    } else if (name == "fail process") {
        fail_process(std::stoi(command.at(1)));
    } else if (name == "system command") {
        PostMessageW(parent_, WM_SYSCOMMAND, std::stoul(command.at(1), nullptr, 16), 0);
    } else if (name == "measure") {
        report(count_threads_and_handles());
    } else {
        violation("the test sent the unknown command " + name);
    }
}

void Browser::raise(Event event, Object* arguments) {
    handlers_[event].invoke(core_, arguments);
    if (arguments)
        arguments->release();
}

void Browser::navigate(const std::string& url) {
    bool cancelled = false;
    raise(navigation_starting, Object::create("a navigation event")->on(3, text_getter(url))->on(8, [&](BOOL cancel) {
        cancelled = cancel;
    }));
    report({"navigation", url, cancelled ? "cancelled" : "allowed"});
    if (cancelled)
        return;
    if (constexpr int page_process = 1; quirks_.page_crashes)
        return fail_process(page_process);
    request({"request", "document", "GET", url}, [this, url] {
        source_ = url;
        raise(content_loading, Object::create("a loading event"));
        report({"document", url});
    });
}

void Browser::request(const Record& command, const std::function<void()>& done) {
    const std::string& url = command.at(3);
    const bool is_filtered = std::ranges::any_of(filters_, [&](const Filter& filter) {
        return (filter.covers_workers || command[0] == "request") && matches(filter.pattern, url);
    });
    if (is_filtered)
        return raise_request(handlers_[resource_requested], core_, command[1], command[2], url,
                             Record(command.begin() + 4, command.end()), done);
    report({"network", command[1], "unfiltered"});
    done();
}

void Browser::fail_process(int kind) {
    raise(process_failed, Object::create("a failure event")->on(3, [=](int* out) { *out = kind; }));
}

void Browser::open_window(const std::string& url) {
    bool handled = false;
    raise(new_window_requested, Object::create("a new-window event")
                                    ->on(3, text_getter(url))
                                    ->on(6, [&](BOOL value) { handled = value; })
                                    ->on(10, [](Object** out) { *out = create_window_features(); }));
    report({"new window", url, handled ? "refused" : "opened"});
}

void Browser::post_message(const std::string& sender, const std::string& text) {
    raise(message_received, Object::create("a message event")->on(3, text_getter(sender))->on(5, text_getter(text)));
}

} // namespace qwk::test
