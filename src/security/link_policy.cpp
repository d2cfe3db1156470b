/*
 * Judges an address for two purposes: whether it may be handed to the browser, and whether the web
 * view may load it itself. For the first, validate_external_url parses the text, checks the
 * scheme, then credentials, port and quotes, and last the host, and returns the parsed URL for the
 * caller to open. Hosts and entries are both lowercased before they are compared.
 */
#include "security/link_policy.h"

#include "base/text.h"
#include "security/origins.h"

#include <algorithm>

namespace qwk {
namespace {

bool matches_entry(std::string_view host, std::string_view entry) {
    const std::string lower = to_ascii_lower(trim(entry));
    std::string_view pattern = lower;
    take_prefix(pattern, "https://");
    pattern = strip_trailing(pattern, '/');
    if (!pattern.starts_with("*."))
        return host == pattern;

    // The dot stays in the suffix, so "*.example.com" matches "a.example.com" but neither
    // "example.com" nor "badexample.com".
    const std::string_view dot_and_domain = pattern.substr(1);
    return host.size() > dot_and_domain.size() && host.ends_with(dot_and_domain);
}

} // namespace

Result<Url> validate_external_url(std::string_view text, std::span<const std::string> hosts) {
    auto url = Url::parse(trim(text));
    if (!url)
        return fail("invalid URL");
    if (url->scheme() != "https")
        return fail("only https links can be opened");
    // Only in a host does the parser leave a quote, which would end the address on the browser's command line.
    const std::string host = url->host().value_or("");
    if (url->has_credentials() || url->port() || host.contains('"'))
        return fail("link not allowed");
    if (!host_allowed(host, hosts))
        return fail("host not allowed: {}", host);
    return url;
}

bool host_allowed(std::string_view host, std::span<const std::string> hosts) {
    const std::string name = to_ascii_lower(strip_trailing(host, '.'));
    // Without the test for an empty name, a blank entry would match an address that has no host.
    return !name.empty() && std::ranges::any_of(hosts, [&](const auto& entry) { return matches_entry(name, entry); });
}

bool stays_inside_shell(const Url& url) {
    return url.text() == "about:blank" || is_internal_origin(url.before_path());
}

std::string blocked_navigation_line(const Url& url, std::string_view reason) {
    return fmt::format("[quenwick] blocked navigation to {}: {}", url.with_password_hidden().text(), reason);
}

} // namespace qwk
