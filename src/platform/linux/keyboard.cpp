/*
 * Turns a GDK key event into a KeyPress. The physical key is looked up without its modifiers,
 * to_key maps the symbol to a Key, and the modifiers are read from the event's state.
 */
#include "platform/linux/keyboard.h"

namespace qwk::platform {
namespace {

std::optional<Key> to_key(guint symbol) {
    // Both sides number these keys without gaps, so the offset carries over: GDK_KEY_c lies 2
    // after GDK_KEY_a and becomes Key::a + 2.
    if (symbol >= GDK_KEY_0 && symbol <= GDK_KEY_9)
        return Key::digit_0 + (symbol - GDK_KEY_0);
    if (symbol >= GDK_KEY_a && symbol <= GDK_KEY_z)
        return Key::a + (symbol - GDK_KEY_a);
    if (symbol >= GDK_KEY_F1 && symbol <= GDK_KEY_F24)
        return Key::f1 + (symbol - GDK_KEY_F1);
    switch (symbol) {
    case GDK_KEY_BackSpace: return Key::backspace;
    case GDK_KEY_Tab: return Key::tab;
    case GDK_KEY_Return: return Key::enter;
    case GDK_KEY_space: return Key::space;
    // On a US keyboard, the key that types "+" gives "=" when unshifted, so both count as plus.
    case GDK_KEY_equal:
    case GDK_KEY_plus: return Key::plus;
    case GDK_KEY_minus: return Key::minus;
    case GDK_KEY_comma: return Key::comma;
    case GDK_KEY_period: return Key::period;
    case GDK_KEY_Escape: return Key::escape;
    case GDK_KEY_Insert: return Key::insert;
    case GDK_KEY_Delete: return Key::del;
    case GDK_KEY_Home: return Key::home;
    case GDK_KEY_End: return Key::end;
    case GDK_KEY_Page_Up: return Key::page_up;
    case GDK_KEY_Page_Down: return Key::page_down;
    case GDK_KEY_Left: return Key::left;
    case GDK_KEY_Up: return Key::up;
    case GDK_KEY_Right: return Key::right;
    case GDK_KEY_Down: return Key::down;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<KeyPress> to_key_press(const GdkEventKey& event) {
    // The event's own symbol is the shifted one: "!" for Shift+1.
    const GdkKeymapKey unshifted{.keycode = event.hardware_keycode};
    GdkKeymap* const keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
    // Group and level are zero, so this reads the first layout at its unshifted level, even while
    // another layout is active.
    const auto key = to_key(gdk_keymap_lookup_key(keymap, &unshifted));
    if (!key)
        return std::nullopt;
    // Other bits of the state, such as Caps Lock, are ignored and do not keep an accelerator from
    // matching.
    const auto is_held = [&](GdkModifierType modifier) { return (event.state & modifier) != 0; };
    return KeyPress{*key, is_held(GDK_CONTROL_MASK), is_held(GDK_MOD1_MASK), is_held(GDK_SHIFT_MASK)};
}

} // namespace qwk::platform
