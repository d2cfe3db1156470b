#pragma once

#include "base/result.h"

#include <string>

namespace qwk::platform {

/// Hands an address to the system's default handler, without waiting for it.
Result<> open_url(const std::string& url);

} // namespace qwk::platform
