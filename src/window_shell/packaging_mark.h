#pragma once

#include <optional>
#include <string_view>

namespace qwk {

/// "nsis" or "msi" if a packaging step has written that into the program file.
std::optional<std::string_view> packaging_mark();

} // namespace qwk
