#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qwk::platform {

/// The ASCII form of an international domain name, or nothing if the system's IDNA rules refuse the name. ASCII
/// letters may keep their case.
std::optional<std::string> idna_to_ascii(std::string_view domain);

} // namespace qwk::platform
