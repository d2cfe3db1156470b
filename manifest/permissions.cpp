/*
 * Expands a compact table of command names into permission manifests and works out what the main
 * window is granted. define turns each row of AREAS into an allow and a deny permission for each
 * command, and define_all collects the results, adds the umbrella and extends the opener.
 * permission_data then resolves MainCapability against that collection. A new command needs only a
 * word in the table, and the list it stands in decides whether it belongs to the area's default
 * set.
 */
#include "manifest/permissions.h"

#include "base/text.h"

namespace qwk {
namespace {

/// Command names, separated by blanks.
struct Area {
    // Becomes the key of the manifest, the part before the dot in a command and the part before
    // the colon in a permission's full name.
    std::string_view name;
    // Names are split at single blanks, so a literal that goes on in the next line has to end with
    // one, or two names run together.
    std::string_view in_default_set;
    // These commands get permissions as well, but stay out of the default set. A row may leave
    // this out, as "event" does, and the view is then empty.
    std::string_view others;
};

constexpr Area AREAS[] = {
    {"app",
     "name version identifier shell_version bundle_type supports_multiple_windows register_listener remove_listener",
     "hide show default_window_icon exit list_data_stores list_profiles remove_data_store remove_profile set_theme "
     "set_dock_visibility"},
    {"event", "listen unlisten emit emit_to"},
    {"image", "from_pixels from_bytes from_path pixels size"},
    {"menu", "new append prepend insert remove remove_at items get popup create_default set_as_app_menu "
             "set_as_window_menu set_as_macos_window_menu set_as_macos_help_menu text set_text is_enabled set_enabled "
             "set_accelerator is_checked set_checked set_icon"},
    {"path", "resolve_directory resolve_program resolve normalize join dirname extname basename is_absolute"},
    {"resource", "release"},
    {"tray", "new get_by_id remove_by_id set_icon set_menu set_tooltip set_title set_visible set_temp_dir "
             "mark_icon_as_template set_template_icon set_icon_with_template_mark set_native_icon "
             "set_menu_on_left_click set_menu_on_right_click show_menu"},
    {"webview", "list position size internal_toggle_devtools",
     "create create_with_window close hide show set_position set_size set_zoom set_focus set_background_color "
     "set_auto_resize move_to_window print clear_browsing_data"},
    {"window",
     "list scale_factor inner_position outer_position inner_size outer_size is_fullscreen is_minimized is_maximized "
     "is_focused is_decorated is_resizable is_maximizable is_minimizable is_closable is_visible is_enabled "
     "is_always_on_top title current_monitor primary_monitor monitor_at_point available_monitors cursor_position theme "
     "activity_name scene_identifier internal_toggle_maximize",
     "create destroy close show hide center set_position set_size set_focus set_fullscreen set_simple_fullscreen "
     "set_fullscreen_on_monitor maximize minimize unmaximize unminimize toggle_maximize set_title set_icon "
     "set_overlay_icon set_badge_count set_badge_label set_progress_bar set_decorations set_shadow set_effects "
     "set_theme set_title_bar_style set_background_color set_always_on_top set_always_on_bottom "
     "set_visible_on_all_workspaces set_skip_taskbar set_min_size set_max_size set_size_constraints set_resizable "
     "set_maximizable set_minimizable set_closable set_focusable set_enabled set_content_protected set_cursor_grab "
     "set_cursor_icon set_cursor_position set_cursor_visible set_ignore_cursor_events request_user_attention "
     "start_dragging start_resize_dragging"},
    {"opener", "open_url reveal_item", "open_path"},
    {"updater", "check download install download_and_install"},
};

/// The umbrella area has no commands. Its default set is that of every area but the two plugins'.
const PermissionManifest UMBRELLA{{"path:default", "event:default", "window:default", "webview:default", "app:default",
                                   "image:default", "resource:default", "menu:default", "tray:default"}};

// Names only the umbrella's default set. That set does not list opener or updater, so their
// commands are defined without being asked for here.
const Capability MainCapability{{"shell:default"}, {{std::string(MAIN_WINDOW_LABEL)}}};

// An empty list is answered without calling split, so it adds no permission with an empty name.
// The words are views into the text passed in, which has to outlive them.
std::vector<std::string_view> words_of(std::string_view names) {
    return names.empty() ? std::vector<std::string_view>() : split(names, ' ');
}

// For "opener" and "open_url" this makes the command opener.open_url, the permissions
// allow_open_url and deny_open_url, and the default entry opener:allow_open_url. "open_path" gets
// its two permissions but no default entry.
PermissionManifest define(const Area& area) {
    PermissionManifest manifest;
    for (const std::string_view names : {area.in_default_set, area.others}) {
        for (const std::string_view name : words_of(names)) {
            const std::string command = fmt::format("{}.{}", area.name, name);
            // The key leaves out the area because each area has its own manifest: "list" occurs in
            // both webview and window without a clash.
            manifest.permissions[fmt::format("allow_{}", name)] = {.allowed_commands = {command}};
            manifest.permissions[fmt::format("deny_{}", name)] = {.denied_commands = {command}};
        }
    }
    for (const std::string_view name : words_of(area.in_default_set))
        manifest.default_set.push_back(fmt::format("{}:allow_{}", area.name, name));
    return manifest;
}

PermissionManifests define_all() {
    PermissionManifests manifests{{"shell", UMBRELLA}};
    for (const Area& area : AREAS)
        manifests.emplace(area.name, define(area));

    PermissionManifest& opener = manifests.at("opener");
    // This permission covers address patterns instead of a command, so the table cannot express
    // it. Added to the default set below, it stands beside opener:allow_open_url.
    opener.permissions["usual_urls"] = {.allowed_url_patterns = {"mailto:*", "tel:*", "http://*", "https://*"}};
    opener.default_set.emplace_back("opener:usual_urls");
    return manifests;
}

} // namespace

PermissionData permission_data() {
    // UMBRELLA and MainCapability are built during program start, so this must not be called from
    // another file's static initialiser.
    PermissionData data{define_all()};
    // The manifests have to be in place first, since the grants are resolved from them.
    data.grants = resolve_grants(data.manifests, MainCapability);
    return data;
}

} // namespace qwk
