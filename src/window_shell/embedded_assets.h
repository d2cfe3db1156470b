#pragma once

#include "base/http_message.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

/// Stands in a page wherever the response's nonce for styles belongs.
inline constexpr std::string_view STYLE_NONCE_PLACEHOLDER = "{{style-nonce}}";

struct EmbeddedAsset {
    /// A path that begins with "/".
    std::string_view key;
    std::string_view page;
};

/// Lets a page use one inline script or style.
struct CspHash {
    /// Such as "script-src".
    std::string_view directive;
    /// Such as "sha256-" and a digest in Base64.
    std::string_view hash;
};

struct PageCspHashes {
    std::string_view key;
    std::span<const CspHash> hashes;
};

/// The HTML pages that are compiled into the program.
class EmbeddedAssetTable {
public:
    explicit EmbeddedAssetTable(std::span<const EmbeddedAsset> assets = {}, std::span<const CspHash> global_hashes = {},
                                std::span<const PageCspHashes> page_hashes = {})
        : assets_(assets), global_hashes_(global_hashes), page_hashes_(page_hashes) {}

    /// Comes before the first use. Constant data is ready as it is.
    void prepare() const {}

    std::optional<std::string_view> lookup(std::string_view key) const;
    std::span<const EmbeddedAsset> all_assets() const { return assets_; }
    /// Those for every page, and then the page's own.
    std::vector<CspHash> page_csp_hashes(std::string_view key) const;

private:
    std::span<const EmbeddedAsset> assets_;
    std::span<const CspHash> global_hashes_;
    std::span<const PageCspHashes> page_hashes_;
};

/// Answers with the page at that path, or else with "/index.html", under the policy with the page's hashes and a
/// fresh nonce.
Response serve_embedded_asset(const EmbeddedAssetTable& table, std::string_view csp, std::string_view path);

} // namespace qwk
