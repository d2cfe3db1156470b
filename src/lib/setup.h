#pragma once

#include "config/runtime_config.h"
#include "platform/file.h"
#include "window_shell/app.h"

namespace qwk {

struct SetupInput {
    RuntimeConfig config;
    Path shell_dir;
};

/// The second half of start-up, once the event loop is ready: opens the pack and the window.
/// Fails only if the window or its web view cannot be created.
Result<> run_setup(SetupInput input, const AppHandle& app);

} // namespace qwk
