#pragma once

#include "base/json.h"
#include "base/result.h"
#include "config/runtime_config.h"
#include "updater/updater.h"
#include "window_shell/app.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

/// The answer of one update check. The texts come only with an update.
struct UpdateInfo {
    bool configured = false;
    bool available = false;
    std::optional<std::string> version;
    std::optional<std::string> notes;
};

/// Whether the text was left over from a template.
bool looks_like_placeholder(std::string_view text);

/// The endpoints, if there is a real key and every one of them is a real https address.
std::optional<std::vector<Url>> updater_settings(const RuntimeConfig& config);

/// Nothing if the updater is not configured.
Result<std::optional<Updater>> build_updater(const AppHandle& app, const RuntimeConfig& config);

Result<> emit_update_available(const AppHandle& app, Json payload);

/// For a check that nobody asked for, and whose failure is therefore nobody's answer.
void report_failed_update_check(const std::string& error);

// These wait for the network, so they belong in a task.

Result<UpdateInfo> check_update_info(const AppHandle& app);

/// Checks once, shortly after the start, and tells the page if there is an update.
Result<> startup_update_check(const AppHandle& app);

/// Success is the end of this run of the program.
Result<> install_update(const AppHandle& app);

} // namespace qwk
