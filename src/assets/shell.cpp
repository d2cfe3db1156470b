#include "assets/shell.h"

#include "security/csp.h"

namespace qwk {
namespace {

std::optional<Path> find_app_root(const Path& shell_dir, std::string_view app_dir) {
    // Windows takes "." for a name like any other if the program was started by a long path.
    auto root = platform::canonical_path(app_dir == "." ? shell_dir : shell_dir / platform::path_from_text(app_dir));
    if (!root || platform::file_kind(*root) != platform::FileKind::directory)
        return std::nullopt;
    return *std::move(root);
}

} // namespace

Shell build_shell_state(RuntimeConfig config, const Path& shell_dir) {
    Shell shell;
    shell.app_root = find_app_root(shell_dir, config.appDir);
    if (auto pak = open_pak(shell_dir, config.pack))
        shell.pak = *std::move(pak);
    else
        shell.pak_error = std::move(pak).error();
    shell.entry = config.entry;
    shell.csp = build_csp(config.allowedApiHosts);
    shell.config = std::move(config);
    return shell;
}

} // namespace qwk
