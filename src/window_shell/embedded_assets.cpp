#include "window_shell/embedded_assets.h"

#include "base/text.h"
#include "platform/random.h"

namespace qwk {
namespace {

std::optional<std::string_view> find_page(const EmbeddedAssetTable& table, std::string_view path) {
    const std::string key(strip_trailing(path, '/'));
    for (const char* const suffix : {"", ".html", "/index.html"})
        if (const auto page = table.lookup(key + suffix))
            return page;
    return table.lookup("/index.html");
}

std::string with_style_nonce(std::string_view csp, std::string_view nonce) {
    std::string policy(csp);
    if (const auto directive = policy.find("style-src "); directive != std::string::npos)
        policy.insert(std::min(policy.find(';', directive), policy.size()), fmt::format(" 'nonce-{}'", nonce));
    return policy;
}

} // namespace

std::optional<std::string_view> EmbeddedAssetTable::lookup(std::string_view key) const {
    for (const EmbeddedAsset& asset : assets_)
        if (asset.key == key)
            return asset.page;
    return std::nullopt;
}

Response serve_embedded_asset(const EmbeddedAssetTable& table, std::string_view csp, std::string_view path) {
    const auto page = find_page(table, path);
    if (!page)
        return {.status = 404};
    const std::string nonce = platform::random_token();
    return {
        .headers = {{"content-type", "text/html; charset=utf-8"},
                    {"content-security-policy", with_style_nonce(csp, nonce)}},
        .body = SharedBytes(replace_all(*page, STYLE_NONCE_PLACEHOLDER, nonce)),
    };
}

} // namespace qwk
