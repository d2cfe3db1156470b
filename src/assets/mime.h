#pragma once

#include <string_view>

namespace qwk {

/// The content type of a loose file. An entry of the pack carries its own.
std::string_view mime_for_extension(std::string_view name);

} // namespace qwk
