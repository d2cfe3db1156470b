#pragma once

#include "base/result.h"
#include "platform/file.h"

#include <optional>
#include <string>
#include <vector>

namespace qwk::platform {

/// Puts the process into the state that the other facilities rely on. Comes first.
void prepare_process();

/// The full path of the running program's file.
Result<Path> executable_path();

/// What the program was started with, without its own name.
std::vector<std::string> program_arguments();

std::optional<std::string> environment_value(const char* name);

/// Only while the process has one thread.
Result<> set_environment_value(const char* name, const std::string& value);

/// Starts the program a second time with the same arguments, and does not wait for it.
Result<> start_program_again();

/// Ends the process now. No destructor runs, since other threads may still be using what it would destroy.
[[noreturn]] void exit_process(int status);

} // namespace qwk::platform
