#pragma once

#include "base/result.h"

#include <string_view>

namespace qwk::platform {

enum class Stream { output, error };

/// Writes the text unbuffered and in one piece. A stream that the process does not have takes anything.
Result<> write_to(Stream stream, std::string_view text);

/// Writes one line, or stops the process if the stream is there but refuses it.
void print_line(Stream stream, std::string_view line);

/// Writes one line to standard error and ends the process.
[[noreturn]] void stop(std::string_view line, int exit_status = 1);

} // namespace qwk::platform
