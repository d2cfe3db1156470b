#pragma once

#include "window_shell/app.h"

namespace qwk {

/// Runs the shell's own page commands, and says false of any other name.
bool invoke_handler(const AppHandle& app, const PageCommand& command);

} // namespace qwk
