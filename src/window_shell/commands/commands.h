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

/// The page's resource whose number is the argument `key`. `kind` is what errors call a T.
template <class T>
Result<std::shared_ptr<T>> resource_argument(const Call& call, std::string_view key, std::string_view kind) {
    return call.caller.page().resources().get<T>(TRY(call.args.required<json::u32>(key)), kind);
}

/// What the optional arguments `icon` and `menu` name, or null.
Result<std::shared_ptr<const platform::Icon>> optional_icon_argument(const Call& call);
Result<MenuItemPtr> optional_menu_argument(const Call& call);

/// An argument that a T can be made with, and that a command of its own changes later.
template <class T>
struct Property {
    std::string_view key;
    Result<> (*take)(const Call&, T&);
};

/// Takes those of the properties that are among the arguments.
template <class T, std::size_t N>
Result<> take_given(const Call& call, T& target, const Property<T> (&properties)[N]) {
    for (const auto& [key, take] : properties)
        if (TRY(call.args.optional<json::verbatim>(key)))
            TRY(take(call, target));
    return {};
}

Commands app_commands();
Commands event_commands();
Commands image_commands();
Commands menu_commands();
Commands path_commands();
Commands resource_commands();
Commands tray_commands();
Commands window_commands();

} // namespace qwk
