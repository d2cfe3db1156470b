#pragma once

#include "base/semver.h"
#include "platform/image.h"
#include "window_shell/embedded_assets.h"
#include "window_shell/permissions.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

/// What stands between a page and the bridge. This window shell puts nothing there.
enum class PageIsolation { plain };

struct WebViewRuntime {
    /// How an installer gets the runtime for a machine that lacks it.
    enum class InstallMode { download_bootstrapper };

    InstallMode install_mode = InstallMode::download_bootstrapper;
    bool installs_silently = true;
    /// A runtime that ships with the program, in place of the system's. Relative to the program's folder.
    std::optional<std::string_view> fixed_folder;
};

/// Input for a packaging step. Nothing reads it at run time.
struct PackagingSettings {
    std::vector<std::string_view> bundle_icons;
    /// JSON text, by the name of a platform other than Windows. One that is not named has the defaults.
    std::map<std::string_view, std::string_view> other_platforms;
};

struct BuiltInConfig {
    std::string_view product_name;
    std::string_view executable_name;
    std::string_view version;
    std::string_view identifier;

    /// Sent with the embedded assets, and with nothing else.
    std::string_view default_csp;
    // These say what a page does not get. The window shell has no other way to run.
    bool freezes_prototypes = false;
    PageIsolation page_isolation = PageIsolation::plain;
    bool has_local_file_scheme = false;
    bool has_global_script_interface = false;

    /// The folder that the embedded assets stand for.
    std::string_view front_end_folder;
    /// By label. Windows are left to the setup hook, so there are none.
    std::vector<std::string_view> start_windows;
    WebViewRuntime web_view_runtime;
    PackagingSettings packaging;

    /// JSON text, by plugin name.
    std::map<std::string_view, std::string_view> plugin_settings;
};

struct AppPackageInfo {
    std::string name;
    Version version;
    std::string_view authors;
    std::string_view description;
    std::string_view module_name;
};

using DefaultWindowIcon = std::optional<platform::Image>;

/// What a program tells the window shell about itself.
struct AppContext {
    BuiltInConfig config;
    EmbeddedAssetTable assets;
    DefaultWindowIcon default_window_icon;
    AppPackageInfo package;
    PermissionData permissions;
};

} // namespace qwk
