#pragma once

#include "base/owned.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace qwk::platform {

using FileDescriptor = Owned<int, ::close, -1>;

/// The system's words for an error number, followed by the number.
std::string os_error(int code = errno);

/// On failure `errno` says why.
bool write_all(int descriptor, std::string_view text);

} // namespace qwk::platform
