#pragma once

#include <string>
#include <string_view>

namespace qwk {

/// How a text stands inside a message: between double quotes, with escapes for whatever would be invisible or
/// misleading.
std::string quote(std::string_view text);

} // namespace qwk
