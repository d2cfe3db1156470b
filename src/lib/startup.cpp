#include "lib/startup.h"

#include "base/quote.h"
#include "base/semver.h"
#include "base/utf8.h"
#include "config/parse.h"
#include "platform/console.h"
#include "platform/process.h"

namespace qwk {
namespace {

using platform::stop;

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
    const Path shell_dir = locate_shell_dir();

    auto config = load_runtime_config(shell_dir);
    if (!config)
        stop("load qwk.config.json: " + quote(config.error()));
    auto version = Version::parse(config->version);
    if (!version)
        stop(fmt::format("game version: Error(\"{}\")", version.error()));
    platform::exit_process(0);
}

} // namespace qwk
