#pragma once

#include "base/result.h"

#include <chrono>
#include <string_view>

namespace qwk {

/// A date and time by RFC 3339, such as "2026-03-01T12:00:00+01:00". Fractions of a second are dropped.
Result<std::chrono::sys_seconds> parse_date_time(std::string_view text);

} // namespace qwk
