#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qwk {

/// Whether the last label of a lower-case domain is a number, which makes it an IPv4 address or no host at all.
bool ends_in_number(std::string_view domain);

/// The dotted decimal form of an address of one to four decimal, octal or lower-case hexadecimal numbers.
std::optional<std::string> canonical_ipv4(std::string_view text);

/// The shortest form of an address, both without brackets.
std::optional<std::string> canonical_ipv6(std::string_view text);

} // namespace qwk
