#pragma once

#include "base/semver.h"
#include "platform/image.h"
#include "window_shell/embedded_assets.h"
#include "window_shell/permissions.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qwk {

struct BuiltInConfig {
    std::string_view product_name;
    std::string_view executable_name;
    std::string_view version;
    std::string_view identifier;
    /// Sent with the embedded assets, and with nothing else.
    std::string_view default_csp;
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
