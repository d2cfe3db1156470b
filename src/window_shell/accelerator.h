#pragma once

#include "base/result.h"
#include "platform/keyboard.h"

#include <string>
#include <string_view>

namespace qwk {

struct Accelerator {
    /// Modifiers and then one key, joined by "+", in any letter case: "Ctrl+Shift+S".
    static Result<Accelerator> parse(std::string_view text);

    platform::KeyPress press;
    /// As a menu shows it.
    std::string text;
};

} // namespace qwk
