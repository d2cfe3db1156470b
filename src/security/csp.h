#pragma once

#include <span>
#include <string>

namespace qwk {

/// The content-security policy of the game's pages. The hosts may be connected to, and may serve images and media,
/// but never code. An entry that is not a host, bare or behind "https://" or "wss://", is dropped.
std::string build_csp(std::span<const std::string> allowed_api_hosts);

} // namespace qwk
