#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qwk {

/// The entry name that a percent-encoded path asks for, unless it is malformed or unsafe. "/" asks for `entry`.
std::optional<std::string> map_request_path(std::string_view path, std::string_view entry);

} // namespace qwk
