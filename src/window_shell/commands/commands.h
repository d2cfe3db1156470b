#pragma once

#include "base/json.h"
#include "base/result.h"
#include "window_shell/arguments.h"
#include "window_shell/web_window.h"

#include <span>
#include <string_view>

// The window shell's own page commands, one file for each area. docs/page-api.md is their reference.

namespace qwk {

/// A call that has passed the gate. Commands run on the main thread and answer at once.
struct Call {
    App& app;
    WebWindow& caller;
    const Arguments& args;
};

using Command = Result<Json> (*)(const Call&);

struct NamedCommand {
    std::string_view name;
    Command run;
};

using Commands = std::span<const NamedCommand>;

/// Null for a name that is not one of these commands.
Command find_command(std::string_view name);

/// For what has a meaning only on other systems.
Result<Json> answer_null(const Call& call);

/// The window that the optional argument `label` names; by default the caller's own.
Result<WebWindow*> window_argument(const Call& call);

Commands app_commands();
Commands event_commands();
Commands path_commands();
Commands resource_commands();
Commands window_commands();

} // namespace qwk
