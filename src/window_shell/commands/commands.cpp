/*
 * Finds the function for a command name and holds helpers that the command areas share. The search
 * goes through the areas' tables in turn and takes the first exact match.
 */
#include "window_shell/commands/commands.h"

#include "base/quote.h"

namespace qwk {

Command find_command(std::string_view name) {
    // A new area has to be listed here, or its commands are not found.
    for (const Commands area : {
             app_commands(),
             event_commands(),
             image_commands(),
             menu_commands(),
             path_commands(),
             resource_commands(),
             tray_commands(),
             window_commands(),
         })
        for (const NamedCommand& command : area)
            if (command.name == name)
                return command.run;
    return nullptr;
}

Result<Json> answer_null(const Call&) {
    return nullptr;
}

Result<WebWindow*> window_argument(const Call& call) {
    const auto label = TRY(call.args.optional<json::string>("label"));
    // Only an absent or null label means the caller; a label that no window has is an error.
    if (!label)
        return &call.caller;
    if (WebWindow* const window = call.app.find_window(*label))
        return window;
    return fail("no window has the label {}", quote(*label));
}

} // namespace qwk
