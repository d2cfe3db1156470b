#pragma once

#include "config/runtime_config.h"

#include <string>
#include <string_view>

namespace qwk {

/// The page's side of the shell: `window.__qwk`, link routing, the update notice and lockdown.
std::string init_script(const RuntimeConfig& config, std::string_view shell_version);

} // namespace qwk
