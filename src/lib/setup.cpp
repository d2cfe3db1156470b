#include "lib/setup.h"

#include "assets/shell.h"
#include "base/text.h"
#include "lib/init_script.h"
#include "lib/updates.h"
#include "manifest/permissions.h"
#include "platform/console.h"
#include "platform/folders.h"
#include "security/guards.h"
#include "security/origins.h"
#include "window_shell/web_window.h"

namespace qwk {
namespace {

struct LinkHandlerState {
    std::vector<std::string> hosts;
    AppHandle app;
};

void print_pack_status(const Shell& shell) {
    if (shell.pak)
        platform::print_line(platform::Stream::output,
                             fmt::format("[quenwick] {} packed entries in {} part(s)", shell.pak->entries.size(),
                                         shell.pak->pak_parts.size()));
    else if (shell.pak_error)
        platform::print_line(platform::Stream::error, "[quenwick] asset pack unavailable: " + *shell.pak_error);
}

StartAddress choose_start_address(const Shell& shell) {
    if (shell.app_root || shell.pak)
        if (auto url = Url::parse(fmt::format("{}/{}", ASSET_ORIGIN, shell.entry)))
            return *std::move(url);
    return AppPath{"index.html"};
}

platform::WindowSettings window_settings(const RuntimeConfig& config) {
    const WindowConfig& window = config.window;
    platform::WindowSettings settings{
        .title = window.title && !trim(*window.title).empty() ? *window.title : config.name,
        .inner_size = {window.width, window.height},
        .resizable = window.resizable,
        .fullscreen = window.fullscreen,
    };
    if (window.minWidth && window.minHeight)
        settings.min_inner_size = {*window.minWidth, *window.minHeight};
    return settings;
}

std::optional<Path> data_directory(const RuntimeConfig& config) {
    const auto local_data = platform::known_folder(platform::KnownFolder::local_data);
    if (!local_data)
        return std::nullopt;
    return *local_data / config.identifier / "WebView2";
}

WindowDescription describe_main_window(const Shell& shell, const AppHandle& app) {
    const LinkHandlerState links{shell.config.allowedExternalHosts, app};
    return {
        .label = std::string(MAIN_WINDOW_LABEL),
        .start_address = choose_start_address(shell),
        .window = window_settings(shell.config),
        .startup_script = init_script(shell.config, app->context().config.version),
        .navigation_handler = [links](const Url& url) { return guard_navigation(url, links.hosts, *links.app); },
        .new_window_handler =
            [links](const Url& url, const platform::WindowFeatures& features) {
                return handle_new_window(url, features, links.hosts, *links.app);
            },
        .data_directory = data_directory(shell.config),
        .developer_tools = false,
    };
}

} // namespace

Result<> run_setup(SetupInput input, const AppHandle& app) {
    Shell built = build_shell_state(std::move(input.config), input.shell_dir);
    print_pack_status(built);
    const Shell& shell = app->state().store(std::move(built));
    TRY(app->create_window(describe_main_window(shell, app)));

    if (shell.config.updater.autoCheck && updater_settings(shell.config))
        app->spawn(startup_update_check, report_failed_update_check);
    return {};
}

} // namespace qwk
