#pragma once

#include "window_shell/app.h"

#include <functional>
#include <string_view>
#include <vector>

namespace qwk {

struct Plugin {
    std::string_view name;
    /// Runs in every page; may be empty.
    std::string_view startup_script;
    /// Called while the application is built, with the context's JSON settings for this plugin ("{}" without any).
    std::function<Result<>(App&, std::string_view settings)> initialise;
    /// Called between the end of the windows and that of the process; may be empty.
    std::function<void(App&)> finish;
};

class AppBuilder {
public:
    void add_plugin(Plugin plugin);
    void add_scheme(std::string_view name, SchemeHandler handler);
    void set_invoke_handler(InvokeHandler handler);
    void set_setup_hook(SetupHook hook);

    /// Creates the event loop on the calling thread, which must be the process's first, and starts the plugins.
    Result<AppHandle> build(AppContext context) &&;

private:
    std::vector<Plugin> plugins_;
    AppHooks hooks_;
};

/// Runs the event loop, calls the setup hook once it is ready, and ends the process when the loop ends.
[[noreturn]] void run_app(const AppHandle& app);

} // namespace qwk
