/*
 * Gathers plugins, schemes and hooks, makes the application from them and runs it to the end of
 * the process. The App that build creates takes over the hooks and shows them only as const, so
 * additions have to come before it. Then run_app drives the event loop, the clean-up and the exit.
 */
#include "window_shell/builder.h"

#include "platform/console.h"
#include "platform/event_loop.h"
#include "platform/process.h"
#include "platform/web_view.h"

namespace qwk {
namespace {

void serve_app_scheme(const AppHandle& app, const Request& request, Responder respond) {
    const AppContext& context = app->context();
    respond(serve_embedded_asset(context.assets, context.config.default_csp, path_of_uri(request.uri)));
}

Result<> initialise(const Plugin& plugin, App& app) {
    const auto& all_settings = app.context().config.plugin_settings;
    const auto settings = all_settings.find(plugin.name);
    if (const auto done = plugin.initialise(app, settings == all_settings.end() ? "{}" : settings->second); !done)
        return fail("failed to initialise plugin `{}`: {}", plugin.name, done.error());
    return {};
}

Result<> select_fixed_runtime(std::string_view folder) {
    // Relative to the program's own folder, not the working directory: "runtime" beside
    // C:\App\a.exe gives C:\App\runtime.
    const Path resolved = TRY(platform::executable_path()).parent_path() / platform::path_from_text(folder);
    return platform::set_environment_value(platform::FIXED_RUNTIME_VARIABLE, platform::path_to_text(resolved));
}

} // namespace

void AppBuilder::add_plugin(Plugin plugin) {
    if (!plugin.startup_script.empty())
        hooks_.startup_scripts.emplace_back(plugin.startup_script);
    // Copied, not moved, because the whole plugin is moved into the list below.
    if (plugin.finish)
        hooks_.exit_hooks.push_back(plugin.finish);
    plugins_.push_back(std::move(plugin));
}

void AppBuilder::add_scheme(std::string_view name, SchemeHandler handler) {
    // The first handler for a name stays; emplace ignores a later one. As build adds APP_SCHEME
    // last, a handler added for it earlier remains in force.
    hooks_.schemes.emplace(name, std::move(handler));
}

void AppBuilder::set_invoke_handler(InvokeHandler handler) {
    hooks_.invoke_handler = std::move(handler);
}

void AppBuilder::set_setup_hook(SetupHook hook) {
    hooks_.setup = std::move(hook);
}

Result<AppHandle> AppBuilder::build(AppContext context) && {
    // Done first, so that the variable is set before the event loop or a window exists.
    if (const auto folder = context.config.web_view_runtime.fixed_folder)
        TRY(select_fixed_runtime(*folder));
    TRY(platform::create_event_loop());
    // Has to happen before the move below, since App keeps its context const.
    context.assets.prepare();
    add_scheme(APP_SCHEME, serve_app_scheme);
    AppHandle app = App::create(std::move(context), std::move(hooks_));
    // In the order of adding; the first failure ends the build, and the plugins after it are not
    // initialised.
    for (const Plugin& plugin : plugins_)
        TRY(initialise(plugin, *app));
    return app;
}

void run_app(const AppHandle& app) {
    // Queued, so that the hook runs inside the loop. The capture by reference holds because this
    // function does not return.
    platform::post_to_main_thread([&] {
        if (const auto done = app->run_setup_hook(); !done)
            platform::stop("Failed to setup app: error encountered during setup hook: " + done.error());
    });
    platform::run_event_loop();
    app->destroy_windows();
    for (const auto& finish : app->hooks().exit_hooks)
        finish(*app);
    // Comes after the exit hooks, so the new process starts only when they have finished.
    if (app->is_restarting())
        if (const auto started = platform::start_program_again(); !started)
            platform::stop("failed to restart: " + started.error());
    platform::exit_process(0);
}

} // namespace qwk
