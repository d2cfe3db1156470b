#pragma once

#include "base/result.h"
#include "url/url.h"

#include <span>
#include <string>
#include <string_view>

namespace qwk {

/// The one test of an address that may be opened outside the shell: https, no credentials, no port, and a host on
/// the allowlist. What is opened must be the text of the URL returned, since that is what has been judged.
Result<Url> validate_external_url(std::string_view text, std::span<const std::string> hosts);

/// An entry of `hosts` is one host, or "*." and a domain for every host strictly below it.
bool host_allowed(std::string_view host, std::span<const std::string> hosts);

/// Whether the web view itself may go there.
bool stays_inside_shell(const Url& url);

/// What is reported of a navigation that is neither followed nor opened outside. It never holds a password.
std::string blocked_navigation_line(const Url& url, std::string_view reason);

} // namespace qwk
