#pragma once

#include "platform/keyboard.h"

#include <gdk/gdk.h>

#include <optional>

namespace qwk::platform {

/// Nothing for a key that no accelerator can use.
std::optional<KeyPress> to_key_press(const GdkEventKey& event);

} // namespace qwk::platform
