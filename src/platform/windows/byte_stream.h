#pragma once

#include "base/bytes.h"
#include "platform/windows/com.h"

namespace qwk::platform {

/// A read-only stream that shares the bytes instead of copying them. Any thread may use it.
ComPtr<IStream> make_byte_stream(SharedBytes bytes);

} // namespace qwk::platform
