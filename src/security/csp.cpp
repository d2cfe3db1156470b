/*
 * Builds the Content-Security-Policy text from fixed sources and a list of allowed API hosts. The
 * hosts are first normalised into sources with a scheme; connections may then use all of them,
 * while images and media get only the https ones.
 */
#include "security/csp.h"

#include "base/text.h"

#include <algorithm>

namespace qwk {
namespace {

constexpr std::string_view OWN_SOURCES = "'self' http://qwkasset.localhost qwkasset:";
constexpr std::string_view BRIDGE_SOURCES = "ipc: http://ipc.localhost";

// Spaces, semicolons and quotes are refused, so an entry cannot add a source or directive of its
// own. A slash is refused too, which drops entries with a path or with a scheme other than the two
// accepted below.
bool is_host(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return is_ascii_alphanumeric(c) || c == '*' || c == '.' || c == ':' || c == '-';
    });
}

std::vector<std::string> sources_for(std::span<const std::string> hosts) {
    std::vector<std::string> sources;
    for (const std::string& entry : hosts) {
        const std::string source = to_ascii_lower(strip_trailing(trim(entry), '/'));
        std::string_view host = source;
        const bool has_scheme = take_prefix(host, "https://") || take_prefix(host, "wss://");
        if (!is_host(host))
            continue;
        if (has_scheme)
            sources.push_back(source);
        else
            sources.insert(sources.end(), {"https://" + source, "wss://" + source});
    }
    sources.erase(std::ranges::unique(sources).begin(), sources.end());
    return sources;
}

} // namespace

std::string build_csp(std::span<const std::string> allowed_api_hosts) {
    std::string all_sources;
    std::string https_sources;
    for (const std::string& source : sources_for(allowed_api_hosts)) {
        // Each source brings its own leading space, so an empty list adds nothing after "blob:" in
        // the policy.
        all_sources += " " + source;
        if (source.starts_with("https://"))
            https_sources += " " + source;
    }
    return fmt::format("default-src {own}; "
                       "script-src {own} 'wasm-unsafe-eval'; "
                       "worker-src {own} blob:; "
                       "style-src {own} 'unsafe-inline'; "
                       "font-src {own} data:; "
                       "img-src {own} data: blob:{https}; "
                       "media-src {own} data: blob:{https}; "
                       "connect-src {own} {bridge} data: blob:{all}; "
                       "object-src 'none'; "
                       "base-uri 'self'; "
                       "form-action 'self'; "
                       "frame-ancestors 'none'",
                       fmt::arg("own", OWN_SOURCES), fmt::arg("bridge", BRIDGE_SOURCES),
                       fmt::arg("https", https_sources), fmt::arg("all", all_sources));
}

} // namespace qwk
