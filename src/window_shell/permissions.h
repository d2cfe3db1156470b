#pragma once

#include "base/result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Which of the window shell's commands a page may call. A command is named "area.name" and a permission
// "area:identifier"; "area:default" names an area's default set.

namespace qwk {

struct Permission {
    std::vector<std::string> allowed_commands;
    std::vector<std::string> denied_commands;
    std::vector<std::string> allowed_url_patterns;
};

/// What one area defines.
struct PermissionManifest {
    /// Permissions and other areas' default sets, by their full names.
    std::vector<std::string> default_set;
    std::map<std::string, Permission, std::less<>> permissions;
};

using PermissionManifests = std::map<std::string, PermissionManifest, std::less<>>;

/// Lets local pages in the matching windows call a command. Remote pages cannot be granted anything.
struct GrantEntry {
    /// Case-sensitive patterns for window labels, in which "*" stands for any text.
    std::vector<std::string> window_patterns;
};

struct Capability {
    std::vector<std::string> permissions;
    GrantEntry entry;
};

using ResolvedGrants = std::map<std::string, GrantEntry, std::less<>>;

/// The commands that the capability allows and does not deny. It must name only what the manifests define.
ResolvedGrants resolve_grants(const PermissionManifests& manifests, const Capability& capability);

struct PermissionData {
    PermissionManifests manifests;
    ResolvedGrants grants;
};

struct Caller {
    std::string_view window_label;
    bool is_local;
};

/// The gate. A command outside every area is the application's own, which any local page may call.
Result<> check_permission(const PermissionData& permissions, std::string_view command, Caller caller);

} // namespace qwk
