#pragma once

#include "base/result.h"
#include "platform/file.h"

namespace qwk::platform {

/// Puts the process into the state that the other facilities rely on. Comes first.
void prepare_process();

/// The full path of the running program's file.
Result<Path> executable_path();

/// Ends the process now. No destructor runs, since other threads may still be using what it would destroy.
[[noreturn]] void exit_process(int status);

} // namespace qwk::platform
