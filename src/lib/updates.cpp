#include "lib/updates.h"

#include "assets/shell.h"
#include "base/text.h"
#include "manifest/permissions.h"
#include "platform/console.h"
#include "updater/plugin.h"

#include <algorithm>
#include <thread>

namespace qwk {
namespace {

constexpr std::string_view PLACEHOLDER_MARKERS[] = {"placeholder", "replace_me", "your-pubkey", "<pubkey>",
                                                    ".example/"};
constexpr std::string_view UPDATE_EVENT = "qwk-update-available";

/// Time for the game to load, and for its page to start listening.
constexpr std::chrono::seconds STARTUP_CHECK_DELAY(4);

std::optional<Url> usable_endpoint(std::string_view text) {
    if (looks_like_placeholder(text))
        return std::nullopt;
    auto url = Url::parse(trim(text));
    if (!url || url->scheme() != "https" || !url->host())
        return std::nullopt;
    return *std::move(url);
}

Result<std::optional<Updater>> build_games_updater(const AppHandle& app) {
    return build_updater(app, clone_runtime_config(app->state().read<Shell>().config));
}

std::string event_script(const Json& payload) {
    return fmt::format("window.dispatchEvent(new CustomEvent('{}', {{ detail: {} }}));", UPDATE_EVENT, payload.text());
}

} // namespace

bool looks_like_placeholder(std::string_view text) {
    const std::string lower = to_ascii_lower(text);
    return std::ranges::any_of(PLACEHOLDER_MARKERS, [&](std::string_view marker) { return lower.contains(marker); });
}

std::optional<std::vector<Url>> updater_settings(const RuntimeConfig& config) {
    const std::string_view pubkey = trim(config.updater.pubkey);
    if (pubkey.empty() || looks_like_placeholder(pubkey) || config.updater.endpoints.empty())
        return std::nullopt;

    std::vector<Url> endpoints;
    for (const std::string& text : config.updater.endpoints) {
        auto endpoint = usable_endpoint(text);
        if (!endpoint)
            return std::nullopt;
        endpoints.push_back(*std::move(endpoint));
    }
    return endpoints;
}

Result<std::optional<Updater>> build_updater(const AppHandle& app, const RuntimeConfig& config) {
    auto endpoints = updater_settings(config);
    if (!endpoints)
        return std::nullopt;
    Updater::Builder builder = updater_builder(*app);
    builder.set_pubkey(std::string(trim(config.updater.pubkey)));
    TRY(builder.set_endpoints(*std::move(endpoints)));
    return TRY(builder.build());
}

Result<> emit_update_available(const AppHandle& app, Json payload) {
    return app->emit({std::string(UPDATE_EVENT), std::move(payload)});
}

Result<UpdateInfo> check_update_info(const AppHandle& app) {
    const std::optional<Updater> updater = TRY(build_games_updater(app));
    if (!updater)
        return UpdateInfo{};
    const std::optional<Update> update = TRY(updater->check());
    if (!update)
        return UpdateInfo{.configured = true};
    return UpdateInfo{.configured = true, .available = true, .version = update->version.text(), .notes = update->notes};
}

Result<> startup_update_check(const AppHandle& app) {
    std::this_thread::sleep_for(STARTUP_CHECK_DELAY);
    const UpdateInfo info = TRY(check_update_info(app));
    if (!info.available)
        return {};
    const Json payload = Json::object({{"notes", info.notes}, {"version", info.version}});
    app->evaluate_in_window(std::string(MAIN_WINDOW_LABEL), event_script(payload));
    (void)emit_update_available(app, payload);
    return {};
}

void report_failed_update_check(const std::string& error) {
    platform::print_line(platform::Stream::error, "[quenwick] update check failed (offline?): " + error);
}

Result<> install_update(const AppHandle& app) {
    const std::optional<Updater> updater = TRY(build_games_updater(app));
    if (!updater)
        return fail("updater is not configured");
    const std::optional<Update> update = TRY(updater->check());
    if (!update)
        return fail("no update available");
    TRY(updater->download_and_install(*update, DownloadProgress()));
    app->restart();
    return {};
}

} // namespace qwk
