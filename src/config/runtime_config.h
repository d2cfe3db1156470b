#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

inline constexpr std::string_view CONFIG_FILE_NAME = "qwk.config.json";

struct WindowConfig {
    std::optional<std::string> title;
    double width = 1280;
    double height = 720;
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    bool fullscreen = false;
    bool resizable = true;

    bool operator==(const WindowConfig&) const = default;
};

enum class PackLayout { none, single, multi };

struct PackConfig {
    PackLayout layout = PackLayout::none;
    std::uint32_t parts = 0;
    bool encrypted = false;
    std::optional<std::string> keyMask;
    std::optional<std::string> keyMasked;

    bool operator==(const PackConfig&) const = default;
};

struct UpdaterConfig {
    std::string pubkey;
    std::vector<std::string> endpoints;
    /// False only as the default of an absent section; within a section the default is true.
    bool autoCheck = false;

    bool operator==(const UpdaterConfig&) const = default;
};

inline std::string default_app_dir() {
    return "app";
}

inline std::string default_entry() {
    return "index.html";
}

/// What makes the shell a particular game. The members are spelt as the keys of the file are.
struct RuntimeConfig {
    std::uint32_t qwkConfigVersion = 0;
    std::string name;
    std::string identifier;
    std::string version;
    WindowConfig window;
    std::string appDir = default_app_dir();
    std::string entry = default_entry();
    PackConfig pack;
    bool lockdown = true;
    std::vector<std::string> allowedApiHosts;
    std::vector<std::string> allowedExternalHosts;
    UpdaterConfig updater;

    bool operator==(const RuntimeConfig&) const = default;
};

inline RuntimeConfig clone_runtime_config(const RuntimeConfig& config) {
    return config;
}

} // namespace qwk
