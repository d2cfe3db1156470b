#pragma once

#include "base/result.h"
#include "platform/thread.h"
#include "window_shell/context.h"
#include "window_shell/desktop.h"
#include "window_shell/events.h"
#include "window_shell/scheme.h"
#include "window_shell/shared_state.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

class WebWindow;
struct PageCommand;
struct WindowDescription;

/// Says whether it knew the command, in which case it also sees to the answer.
using InvokeHandler = std::function<bool(const AppHandle&, const PageCommand&)>;

using SetupHook = std::move_only_function<Result<>(const AppHandle&)>;
using Task = std::function<Result<>(const AppHandle&)>;

/// What the builder has gathered for the application and its windows.
struct AppHooks {
    /// By scheme name.
    std::map<std::string, SchemeHandler> schemes;
    InvokeHandler invoke_handler;
    SetupHook setup;
    std::vector<std::string> startup_scripts;
    std::vector<std::function<void(App&)>> exit_hooks;
};

/// The running application. Callable from any thread, except where it says otherwise.
class App : public std::enable_shared_from_this<App> {
public:
    static AppHandle create(AppContext context, AppHooks hooks = {});
    ~App();

    const AppContext& context() const { return context_; }
    const AppHooks& hooks() const { return hooks_; }
    SharedState& state() { return state_; }

    /// The task run time. Each task has a worker to itself, so one that waits holds up no other, nor the exit.
    /// `on_failure` is told, on any thread, if the task fails, runs out of memory or cannot be started.
    void spawn(Task task, const std::function<void(const std::string& error)>& on_failure);

    /// Queues the event for the pages' listeners.
    Result<> emit(Event event);

    /// Queues a script for the page in the window with that label, if there is such a window.
    void evaluate_in_window(std::string label, std::string script);

    /// Ends the event loop, after which the program is started anew.
    void restart();
    bool is_restarting() const { return restarting_; }

    // Windows, menus and trays are for the main thread only. Closing a window ends the event loop.

    /// Uses the hook up, with what it has captured.
    Result<> run_setup_hook();
    Result<> create_window(WindowDescription description);
    WebWindow* find_window(std::string_view label) const;
    const std::vector<std::unique_ptr<WebWindow>>& windows() const { return windows_; }
    Desktop& desktop() { return desktop_; }
    /// And the tray icons, which Windows would go on showing after the exit.
    void destroy_windows();

private:
    App(AppContext context, AppHooks hooks);

    const AppContext context_;
    AppHooks hooks_;
    SharedState state_;
    std::atomic<bool> restarting_ = false;
    std::vector<std::unique_ptr<WebWindow>> windows_;
    Desktop desktop_{*this};
};

} // namespace qwk
