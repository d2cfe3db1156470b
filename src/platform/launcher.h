#pragma once

#include "platform/file.h"

#include <cstdint>
#include <string>

namespace qwk::platform {

/// Opens a Windows program in a normal window, asking for the rights it needs, and does not wait for it. Gives
/// ShellExecute's number, which is above 32 if the program has started.
std::intptr_t launch(const Path& program, const std::string& parameters);

/// The system's words for those of these numbers that are ordinary error codes.
std::string describe_os_error(int code);

} // namespace qwk::platform
