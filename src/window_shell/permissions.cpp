#include "window_shell/permissions.h"

#include <algorithm>

namespace qwk {
namespace {

void collect(const PermissionManifests& manifests, const std::string& name, std::vector<const Permission*>& found) {
    const auto colon = name.find(':');
    const PermissionManifest& area = manifests.at(name.substr(0, colon));
    if (const std::string identifier = name.substr(colon + 1); identifier != "default") {
        found.push_back(&area.permissions.at(identifier));
        return;
    }
    for (const std::string& member : area.default_set)
        collect(manifests, member, found);
}

bool matches(std::string_view pattern, std::string_view label) {
    if (pattern.starts_with('*'))
        return matches(pattern.substr(1), label) || (!label.empty() && matches(pattern, label.substr(1)));
    if (pattern.empty() || label.empty())
        return pattern == label;
    return pattern.front() == label.front() && matches(pattern.substr(1), label.substr(1));
}

bool belongs_to_an_area(const PermissionManifests& manifests, std::string_view command) {
    const auto dot = command.find('.');
    return dot != std::string_view::npos && manifests.contains(command.substr(0, dot));
}

bool is_granted(const ResolvedGrants& grants, std::string_view command, std::string_view window_label) {
    const auto grant = grants.find(command);
    return grant != grants.end() && std::ranges::any_of(grant->second.window_patterns, [&](const auto& pattern) {
               return matches(pattern, window_label);
           });
}

} // namespace

ResolvedGrants resolve_grants(const PermissionManifests& manifests, const Capability& capability) {
    std::vector<const Permission*> permissions;
    for (const std::string& name : capability.permissions)
        collect(manifests, name, permissions);

    ResolvedGrants grants;
    for (const Permission* permission : permissions)
        for (const std::string& command : permission->allowed_commands)
            grants.emplace(command, capability.entry);
    for (const Permission* permission : permissions)
        for (const std::string& command : permission->denied_commands)
            grants.erase(command);
    return grants;
}

Result<> check_permission(const PermissionData& permissions, std::string_view command, Caller caller) {
    const bool needs_grant = belongs_to_an_area(permissions.manifests, command);
    if (!caller.is_local || (needs_grant && !is_granted(permissions.grants, command, caller.window_label)))
        return fail("Command {} not allowed by ACL", command);
    return {};
}

} // namespace qwk
