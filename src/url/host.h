#pragma once

#include "base/result.h"

#include <string>
#include <string_view>

namespace qwk {

/// The host of a URL with a special scheme, serialised: a domain in lower-case ASCII, or an IP address.
Result<std::string> parse_special_host(std::string_view text);

/// The host of any other URL, serialised: an IPv6 address, or a name that is kept as it is written and may be empty.
Result<std::string> parse_opaque_host(std::string_view text);

} // namespace qwk
