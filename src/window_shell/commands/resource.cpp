#include "window_shell/commands/commands.h"

namespace qwk {
namespace {

Result<Json> release(const Call& call) {
    TRY(call.caller.page().resources().release(TRY(call.args.required<json::u32>("resource"))));
    return nullptr;
}

constexpr NamedCommand COMMANDS[] = {
    {"resource.release", release},
};

} // namespace

Commands resource_commands() {
    return COMMANDS;
}

} // namespace qwk
