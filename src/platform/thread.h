#pragma once

#include "base/result.h"

#include <cstddef>
#include <functional>

namespace qwk::platform {

using Job = std::move_only_function<void()>;

/// Runs the job on a new thread that nobody waits for.
Result<> spawn_thread(Job job);

/// Runs the job on a new thread with that name and stack size, and waits for it to end.
Result<> run_on_thread(const char* name, std::size_t stack_size, Job job);

} // namespace qwk::platform
