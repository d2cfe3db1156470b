#pragma once

#include "base/result.h"
#include "config/runtime_config.h"

namespace qwk {

/// Reads and validates the whole text of the file. Every error begins with "qwk.config.json: ".
Result<RuntimeConfig> parse_config(std::string_view text);

} // namespace qwk
