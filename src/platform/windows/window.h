#pragma once

#include "platform/window.h"
#include "platform/windows/win32.h"

namespace qwk::platform {

/// Valid while the window lives. A `MessageHook` on it sees the window's messages.
HWND handle_of(const Window& window);

} // namespace qwk::platform
