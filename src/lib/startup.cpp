#include "lib/startup.h"

#include "assets/scheme_handler.h"
#include "base/quote.h"
#include "base/semver.h"
#include "base/utf8.h"
#include "config/parse.h"
#include "lib/commands.h"
#include "lib/setup.h"
#include "manifest/context.h"
#include "platform/console.h"
#include "platform/process.h"
#include "security/origins.h"
#include "updater/plugin.h"
#include "window_shell/builder.h"
#include "window_shell/link_opener.h"

namespace qwk {
namespace {

using platform::stop;

constexpr std::size_t CONTEXT_STACK_BYTES = 8 * 1024 * 1024;
constexpr int CONTEXT_FAILURE_STATUS = 101;

AppContext build_context() {
    std::optional<AppContext> context;
    const auto ran = platform::run_on_thread("create context", CONTEXT_STACK_BYTES, [&] {
        try {
            context = app_context(start_page_table());
        } catch (const std::exception&) {
            context.reset();
        }
    });
    if (!ran)
        stop("unable to create thread with 8MiB stack: " + ran.error());
    if (!context)
        stop("the generated application context failed while it was being created", CONTEXT_FAILURE_STATUS);
    return *std::move(context);
}

Path locate_shell_dir() {
    const auto program = platform::executable_path();
    if (!program)
        stop("locate shell executable: " + program.error());
    if (!program->has_parent_path())
        stop("shell directory");
    return program->parent_path();
}

Result<std::string> read_text_file(const Path& path) {
    const Buffer bytes = TRY(platform::read_file(path));
    const std::string_view text = text_of(bytes.view());
    if (!is_valid_utf8(text))
        return fail("stream did not contain valid UTF-8");
    return std::string(text);
}

void adopt_game_identity(AppPackageInfo& package, const RuntimeConfig& config) {
    auto version = Version::parse(config.version);
    if (!version)
        stop(fmt::format("game version: Error(\"{}\")", version.error()));
    package.version = *std::move(version);
    package.name = config.name;
}

Result<AppHandle> build_app(AppContext context, SetupInput input) {
    AppBuilder builder;
    builder.add_plugin(link_opener_plugin());
    builder.add_plugin(updater_plugin());
    builder.add_scheme(ASSET_SCHEME, asset_scheme_handler);
    builder.set_invoke_handler(invoke_handler);
    builder.set_setup_hook(
        [input = std::move(input)](const AppHandle& app) mutable { return run_setup(std::move(input), app); });
    return std::move(builder).build(std::move(context));
}

} // namespace

Result<RuntimeConfig> load_runtime_config(const Path& shell_dir) {
    const Path path = shell_dir / CONFIG_FILE_NAME;
    const platform::FileKind kind = platform::file_kind(path);
    if (kind == platform::FileKind::unreachable || kind == platform::FileKind::directory)
        return fail("{} not found (looked in: {})", CONFIG_FILE_NAME, platform::path_to_text(shell_dir));

    const auto text = read_text_file(path);
    if (!text)
        return fail("{}: {}", platform::path_to_text(path), text.error());
    auto config = parse_config(*text);
    if (!config)
        return fail("{} ({})", config.error(), platform::path_to_text(path));
    return config;
}

void run() {
    platform::prepare_process();
    AppContext context = build_context();
    Path shell_dir = locate_shell_dir();

    auto config = load_runtime_config(shell_dir);
    if (!config)
        stop("load qwk.config.json: " + quote(config.error()));
    adopt_game_identity(context.package, *config);

    const auto app = build_app(std::move(context), {*std::move(config), std::move(shell_dir)});
    if (!app)
        stop("error while running the Quenwick shell: " + app.error());
    run_app(*app);
}

} // namespace qwk
