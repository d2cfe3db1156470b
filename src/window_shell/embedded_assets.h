#pragma once

#include "base/http_message.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qwk {

/// Stands in a page wherever the response's nonce for styles belongs.
inline constexpr std::string_view STYLE_NONCE_PLACEHOLDER = "{{style-nonce}}";

struct EmbeddedAsset {
    /// A path that begins with "/".
    std::string_view key;
    std::string_view page;
};

/// The HTML pages that are compiled into the program.
class EmbeddedAssetTable {
public:
    explicit EmbeddedAssetTable(std::span<const EmbeddedAsset> assets = {}) : assets_(assets) {}

    std::optional<std::string_view> lookup(std::string_view key) const;

private:
    std::span<const EmbeddedAsset> assets_;
};

/// Answers with the page at that path, or else with "/index.html", under the policy and a fresh nonce.
Response serve_embedded_asset(const EmbeddedAssetTable& table, std::string_view csp, std::string_view path);

} // namespace qwk
