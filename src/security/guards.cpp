#include "security/guards.h"

#include "platform/console.h"
#include "security/link_policy.h"
#include "window_shell/link_opener.h"

namespace qwk {
namespace {

/// Fails only if the policy refuses. A browser that does not start is nothing the game could act on.
Result<> open_if_allowed(const Url& url, std::span<const std::string> hosts, App& app) {
    const Url allowed = TRY(validate_external_url(url.text(), hosts));
    open_link(app, allowed.text(), [](const Result<>&) {});
    return {};
}

} // namespace

bool guard_navigation(const Url& url, std::span<const std::string> hosts, App& app) {
    if (stays_inside_shell(url))
        return true;
    if (const auto opened = open_if_allowed(url, hosts, app); !opened)
        platform::print_line(platform::Stream::error, blocked_navigation_line(url, opened.error()));
    return false;
}

platform::NewWindowAnswer handle_new_window(const Url& url, const platform::WindowFeatures& /*features*/,
                                            std::span<const std::string> hosts, App& app) {
    (void)open_if_allowed(url, hosts, app);
    return platform::NewWindowAnswer::refuse;
}

} // namespace qwk
