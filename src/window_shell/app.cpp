/*
 * Holds the running application together: its windows, its desktop, and the ways in which other
 * threads reach them. Events and scripts are posted to the main thread, and the window list is
 * read there, which is why the list has no lock. The closures that use the application hold a
 * shared pointer to it, so it lives at least until they are done.
 */
#include "window_shell/app.h"

#include "platform/event_loop.h"
#include "window_shell/web_window.h"

#include <new>

namespace qwk {
namespace {

// Turns running out of memory into an ordinary error that can go to `on_failure`. Other exceptions
// pass through.
Result<> run_task(const Task& task, const AppHandle& app) {
    try {
        return task(app);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

} // namespace

// The constructor is private, which rules out std::make_shared.
AppHandle App::create(AppContext context, AppHooks hooks) {
    return AppHandle(new App(std::move(context), std::move(hooks)));
}

App::App(AppContext context, AppHooks hooks) : context_(std::move(context)), hooks_(std::move(hooks)) {}

// Defined here because the header only declares WebWindow, and destroying the list needs the
// complete type.
App::~App() = default;

void App::spawn(Task task, const std::function<void(const std::string& error)>& on_failure) {
    const auto started = platform::spawn_thread([app = shared_from_this(), task = std::move(task), on_failure] {
        if (const auto done = run_task(task, app); !done)
            on_failure(done.error());
    });
    // In this case `on_failure` runs on the calling thread, before spawn returns.
    if (!started)
        on_failure(started.error());
}

Result<> App::emit(Event event) {
    // Checked before queueing, as the posted part has no way to report an error to the caller.
    TRY(validate_event_name(event.name));
    platform::post_to_main_thread([app = shared_from_this(), event = std::move(event)] {
        for (const auto& window : app->windows_)
            if (!event.target || event.target == window->label())
                window->page().deliver(event);
    });
    return {};
}

void App::evaluate_in_window(std::string label, std::string script) {
    // The label is looked up when the closure runs, so a window that has gone by then is skipped.
    platform::post_to_main_thread([app = shared_from_this(), label = std::move(label), script = std::move(script)] {
        if (WebWindow* const window = app->find_window(label))
            window->evaluate(script);
    });
}

void App::restart() {
    // Set before the loop is told to quit, because run_app reads the flag once the loop has ended.
    restarting_ = true;
    platform::post_to_main_thread(platform::quit_event_loop);
}

Result<> App::run_setup_hook() {
    // Leaves the member empty, so a second call succeeds without doing anything.
    SetupHook setup = std::exchange(hooks_.setup, nullptr);
    return setup ? setup(shared_from_this()) : Result<>();
}

Result<> App::create_window(WindowDescription description) {
    windows_.push_back(TRY(WebWindow::create(*this, std::move(description))));
    return {};
}

WebWindow* App::find_window(std::string_view label) const {
    for (const auto& window : windows_)
        if (window->label() == label)
            return window.get();
    return nullptr;
}

void App::destroy_windows() {
    desktop_.remove_all_trays();
    windows_.clear();
}

} // namespace qwk
