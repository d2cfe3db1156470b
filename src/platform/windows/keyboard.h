#pragma once

#include "platform/keyboard.h"
#include "platform/windows/win32.h"

#include <optional>

namespace qwk::platform {

/// The key with the modifiers that are held now. Nothing for a key that no accelerator can use.
std::optional<KeyPress> to_key_press(UINT virtual_key);

} // namespace qwk::platform
