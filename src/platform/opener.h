#pragma once

#include "base/result.h"

#include <string>

namespace qwk::platform {

/// Hands an address to the system's default handler. That can take seconds, so it is not for the main thread.
Result<> open_url(const std::string& url);

} // namespace qwk::platform
