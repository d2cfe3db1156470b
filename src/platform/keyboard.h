#pragma once

#include <cstdint>

namespace qwk::platform {

/// The keys that an accelerator can use. The digits, the letters and the function keys are unbroken runs.
enum class Key : std::uint8_t {
    backspace,
    tab,
    enter,
    space,
    plus,
    minus,
    comma,
    period,
    digit_0 = '0',
    a = 'A',
    // From here on, keys that type no character.
    escape = 0x80,
    insert,
    del,
    home,
    end,
    page_up,
    page_down,
    left,
    up,
    right,
    down,
    f1,
};

constexpr unsigned FUNCTION_KEY_COUNT = 24;

constexpr Key operator+(Key first, unsigned offset) {
    return static_cast<Key>(static_cast<unsigned>(first) + offset);
}

struct KeyPress {
    Key key{};
    bool ctrl = false;
    bool alt = false;
    bool shift = false;

    bool operator==(const KeyPress&) const = default;
};

} // namespace qwk::platform
