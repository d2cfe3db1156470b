#include "window_shell/commands/commands.h"

namespace qwk {
namespace {

/// What a page holds: the icon goes when it is removed by its id, whoever still has a number for it.
using TrayReference = std::weak_ptr<Tray>;

Json hand_out(const Call& call, const std::shared_ptr<Tray>& tray) {
    return call.caller.page().resources().add(std::make_shared<TrayReference>(tray));
}

Result<std::shared_ptr<Tray>> tray_argument(const Call& call) {
    if (auto tray = TRY(resource_argument<TrayReference>(call, "tray", "a tray icon"))->lock())
        return tray;
    return fail("the tray icon has been removed");
}

// Each of these sets one property from the argument of its name.

Result<> take_icon(const Call& call, TraySettings& settings) {
    settings.icon = TRY(optional_icon_argument(call));
    return {};
}

Result<> take_menu(const Call& call, TraySettings& settings) {
    settings.menu = TRY(optional_menu_argument(call));
    return {};
}

Result<> take_tooltip(const Call& call, TraySettings& settings) {
    settings.tooltip = TRY(call.args.optional<json::string>("tooltip"));
    return {};
}

Result<> take_title(const Call& call, TraySettings& settings) {
    settings.title = TRY(call.args.optional<json::string>("title"));
    return {};
}

Result<> take_visible(const Call& call, TraySettings& settings) {
    settings.visible = TRY(call.args.required<json::boolean>("visible"));
    return {};
}

template <auto member>
Result<> take_enabled(const Call& call, TraySettings& settings) {
    settings.*member = TRY(call.args.required<json::boolean>("enabled"));
    return {};
}

constexpr Property<TraySettings> PROPERTIES[] = {
    {"icon", take_icon},   {"menu", take_menu},       {"tooltip", take_tooltip},
    {"title", take_title}, {"visible", take_visible},
};

Result<Json> create(const Call& call) {
    const std::string id = TRY(call.args.required<json::string>("id"));
    TraySettings settings;
    TRY(take_given(call, settings, PROPERTIES));
    return hand_out(call, TRY(call.app.desktop().add_tray(id, std::move(settings))));
}

Result<Json> get_by_id(const Call& call) {
    const auto tray = call.app.desktop().find_tray(TRY(call.args.required<json::string>("id")));
    return tray ? hand_out(call, tray) : nullptr;
}

Result<Json> remove_by_id(const Call& call) {
    return call.app.desktop().remove_tray(TRY(call.args.required<json::string>("id")));
}

template <auto take>
Result<Json> set(const Call& call) {
    const auto tray = TRY(tray_argument(call));
    TraySettings settings = tray->settings;
    TRY(take(call, settings));
    TRY(call.app.desktop().change_tray(*tray, std::move(settings)));
    return nullptr;
}

Result<Json> show_menu(const Call& call) {
    TRY(call.app.desktop().show_tray_menu(*TRY(tray_argument(call))));
    return nullptr;
}

// Template images and named system icons exist only on macOS, and neither back end keeps an icon in a file.

Result<Json> mark_icon_as_template(const Call& call) {
    TRY(tray_argument(call));
    TRY(call.args.required<json::boolean>("template"));
    return nullptr;
}

Result<Json> set_icon_with_template_mark(const Call& call) {
    TRY(mark_icon_as_template(call));
    return set<take_icon>(call);
}

Result<Json> set_native_icon(const Call& call) {
    TRY(tray_argument(call));
    TRY(call.args.optional<json::string>("name"));
    return nullptr;
}

Result<Json> set_temp_dir(const Call& call) {
    TRY(tray_argument(call));
    TRY(call.args.optional<json::string>("path"));
    return nullptr;
}

constexpr NamedCommand COMMANDS[] = {
    {"tray.new", create},
    {"tray.get_by_id", get_by_id},
    {"tray.remove_by_id", remove_by_id},
    {"tray.set_icon", set<take_icon>},
    {"tray.set_menu", set<take_menu>},
    {"tray.set_tooltip", set<take_tooltip>},
    {"tray.set_title", set<take_title>},
    {"tray.set_visible", set<take_visible>},
    {"tray.set_menu_on_left_click", set<take_enabled<&TraySettings::menu_on_left_click>>},
    {"tray.set_menu_on_right_click", set<take_enabled<&TraySettings::menu_on_right_click>>},
    {"tray.show_menu", show_menu},
    {"tray.mark_icon_as_template", mark_icon_as_template},
    {"tray.set_template_icon", set<take_icon>},
    {"tray.set_icon_with_template_mark", set_icon_with_template_mark},
    {"tray.set_native_icon", set_native_icon},
    {"tray.set_temp_dir", set_temp_dir},
};

} // namespace

Commands tray_commands() {
    return COMMANDS;
}

} // namespace qwk
