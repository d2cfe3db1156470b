#pragma once

#include "base/result.h"
#include "platform/windows/win32.h"

namespace qwk::platform {

struct ShellFailure {
    /// ShellExecute's own number for it.
    std::intptr_t number;
    DWORD error;
};

/// Opens the target as the system opens things of that class, such as "https" or "exefile". Left to work out the class
/// by itself, the system first expands whatever in the target looks like an environment variable. May wait for the
/// other program, or for the player, and run a message loop meanwhile.
Result<void, ShellFailure> shell_open(std::string_view type, const std::wstring& target,
                                      std::string_view parameters = "");

} // namespace qwk::platform
