/*
 * Answers a page's questions about the application, mostly from the context that was fixed when
 * the App was created. The handlers read no arguments.
 */
#include "window_shell/commands/commands.h"

#include "window_shell/packaging_mark.h"

namespace qwk {
namespace {

Result<Json> name(const Call& call) {
    return call.app.context().package.name;
}

Result<Json> version(const Call& call) {
    return call.app.context().package.version.text();
}

Result<Json> identifier(const Call& call) {
    return call.app.context().config.identifier;
}

// The version in the configuration, whereas `app.version` gives the package's own.
Result<Json> shell_version(const Call& call) {
    return call.app.context().config.version;
}

Result<Json> bundle_type(const Call&) {
    return packaging_mark();
}

Result<Json> supports_multiple_windows(const Call&) {
    return true;
}

// The left column is what a page sends as its command, and find_command compares it exactly,
// letter case included.
constexpr NamedCommand COMMANDS[] = {
    {"app.name", name},
    {"app.version", version},
    {"app.identifier", identifier},
    {"app.shell_version", shell_version},
    {"app.bundle_type", bundle_type},
    {"app.supports_multiple_windows", supports_multiple_windows},
};

} // namespace

Commands app_commands() {
    return COMMANDS;
}

} // namespace qwk
