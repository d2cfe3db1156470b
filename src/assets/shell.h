#pragma once

#include "assets/pak.h"
#include "config/runtime_config.h"
#include "platform/file.h"

#include <memory>
#include <optional>
#include <string>

namespace qwk {

/// The state that the whole run shares. It never changes once built, so any thread reads it without a lock.
struct Shell {
    RuntimeConfig config;
    std::string entry;
    std::string csp;
    /// The canonical folder of loose files, if there is one.
    std::optional<Path> app_root;
    /// Why the configured pack did not open.
    std::optional<std::string> pak_error;
    /// Null if no pack is configured or it did not open.
    std::shared_ptr<const Pak> pak;
};

/// Never fails and prints nothing: what is missing is recorded, and the shell starts without it.
Shell build_shell_state(RuntimeConfig config, const Path& shell_dir);

} // namespace qwk
