#include "platform/windows/keyboard.h"

namespace qwk::platform {
namespace {

std::optional<Key> to_key(UINT code) {
    if (code >= '0' && code <= '9')
        return Key::digit_0 + (code - '0');
    if (code >= 'A' && code <= 'Z')
        return Key::a + (code - 'A');
    if (code >= VK_F1 && code <= VK_F24)
        return Key::f1 + (code - VK_F1);
    switch (code) {
    case VK_BACK: return Key::backspace;
    case VK_TAB: return Key::tab;
    case VK_RETURN: return Key::enter;
    case VK_SPACE: return Key::space;
    case VK_OEM_PLUS: return Key::plus;
    case VK_OEM_MINUS: return Key::minus;
    case VK_OEM_COMMA: return Key::comma;
    case VK_OEM_PERIOD: return Key::period;
    case VK_ESCAPE: return Key::escape;
    case VK_INSERT: return Key::insert;
    case VK_DELETE: return Key::del;
    case VK_HOME: return Key::home;
    case VK_END: return Key::end;
    case VK_PRIOR: return Key::page_up;
    case VK_NEXT: return Key::page_down;
    case VK_LEFT: return Key::left;
    case VK_UP: return Key::up;
    case VK_RIGHT: return Key::right;
    case VK_DOWN: return Key::down;
    default: return std::nullopt;
    }
}

bool is_held(int modifier) {
    return GetKeyState(modifier) < 0;
}

} // namespace

std::optional<KeyPress> to_key_press(UINT virtual_key) {
    const auto key = to_key(virtual_key);
    // AltGr, which types characters, arrives as the left Ctrl with the right Alt.
    if (!key || (is_held(VK_LCONTROL) && is_held(VK_RMENU)))
        return std::nullopt;
    return KeyPress{*key, is_held(VK_CONTROL), is_held(VK_MENU), is_held(VK_SHIFT)};
}

} // namespace qwk::platform
