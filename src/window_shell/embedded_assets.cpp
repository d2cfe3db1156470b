#include "window_shell/embedded_assets.h"

#include "base/text.h"
#include "platform/random.h"

namespace qwk {
namespace {

std::string choose_key(const EmbeddedAssetTable& table, std::string_view path) {
    for (const char* const suffix : {"", ".html", "/index.html"})
        if (std::string key = std::string(strip_trailing(path, '/')) + suffix; table.lookup(key))
            return key;
    return "/index.html";
}

/// Only to a directive that the policy has.
void add_source(std::string& policy, std::string_view directive, std::string_view source) {
    if (const auto start = policy.find(fmt::format("{} ", directive)); start != std::string::npos)
        policy.insert(std::min(policy.find(';', start), policy.size()), fmt::format(" '{}'", source));
}

} // namespace

std::optional<std::string_view> EmbeddedAssetTable::lookup(std::string_view key) const {
    for (const EmbeddedAsset& asset : all_assets())
        if (asset.key == key)
            return asset.page;
    return std::nullopt;
}

std::vector<CspHash> EmbeddedAssetTable::page_csp_hashes(std::string_view key) const {
    std::vector<CspHash> hashes(global_hashes_.begin(), global_hashes_.end());
    for (const PageCspHashes& page : page_hashes_)
        if (page.key == key)
            hashes.insert(hashes.end(), page.hashes.begin(), page.hashes.end());
    return hashes;
}

Response serve_embedded_asset(const EmbeddedAssetTable& table, std::string_view csp, std::string_view path) {
    const std::string key = choose_key(table, path);
    const auto page = table.lookup(key);
    if (!page)
        return {.status = 404};

    std::string policy(csp);
    const std::string nonce = platform::random_token();
    add_source(policy, "style-src", "nonce-" + nonce);
    for (const auto& [directive, hash] : table.page_csp_hashes(key))
        add_source(policy, directive, hash);
    return {
        .headers = {{"content-type", "text/html; charset=utf-8"}, {"content-security-policy", std::move(policy)}},
        .body = SharedBytes(replace_all(*page, STYLE_NONCE_PLACEHOLDER, nonce)),
    };
}

} // namespace qwk
