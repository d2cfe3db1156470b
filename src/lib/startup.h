#pragma once

#include "base/result.h"
#include "config/runtime_config.h"
#include "platform/file.h"

namespace qwk {

/// Reads and validates `qwk.config.json` in the program's directory.
Result<RuntimeConfig> load_runtime_config(const Path& shell_dir);

/// Everything from the start of the process to its end.
[[noreturn]] void run();

} // namespace qwk
