#pragma once

#include "base/result.h"
#include "platform/file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qwk {

struct InstallerCommand {
    Path program;
    std::string parameters;
};

/// Runs an ".exe" or ".msi" file in passive mode, and has it start the program again with these arguments.
InstallerCommand installer_command(const Path& installer, std::span<const std::string> arguments,
                                   const std::optional<std::string>& system_root);

/// What a number from `platform::launch` means.
Result<> launch_outcome(std::intptr_t number);

} // namespace qwk
