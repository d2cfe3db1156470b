#pragma once

#include "base/result.h"
#include "config/runtime_config.h"

#include <array>

namespace qwk {

/// Applies the rules in their fixed order and reports the first that fails.
Result<> validate_config(const RuntimeConfig& config);

/// The message behind the name of the file.
std::string config_error(std::string_view message);

/// One half of the pack key: 64 hexadecimal digits, which white space may surround.
std::optional<std::array<std::uint8_t, 32>> decode_key_hex(std::string_view text);

} // namespace qwk
