/*
 * Turns a text such as "ctrl+shift+s" into a key press and the spelling that goes with it. The
 * text is split at "+", the last part is looked up in a table of key names, and the parts before
 * it set modifier flags. The spelling is then rebuilt from the flags and the table's name, so the
 * order and letter case of the input do not survive.
 */
#include "window_shell/accelerator.h"

#include "base/quote.h"
#include "base/text.h"

namespace qwk {
namespace {

using platform::Key;
using platform::KeyPress;

struct NamedKey {
    std::string name;
    Key key;
};

std::vector<NamedKey> list_keys() {
    std::vector<NamedKey> keys = {
        {"Backspace", Key::backspace},
        {"Tab", Key::tab},
        {"Enter", Key::enter},
        {"Space", Key::space},
        {"Plus", Key::plus},
        {"Minus", Key::minus},
        {"Comma", Key::comma},
        {"Period", Key::period},
        {"Escape", Key::escape},
        {"Insert", Key::insert},
        {"Delete", Key::del},
        {"Home", Key::home},
        {"End", Key::end},
        {"PageUp", Key::page_up},
        {"PageDown", Key::page_down},
        {"Left", Key::left},
        {"Up", Key::up},
        {"Right", Key::right},
        {"Down", Key::down},
    };
    // The name is the digit itself: i = 7 pairs "7" with digit_0 + 7.
    for (unsigned i = 0; i < 10; ++i)
        keys.push_back({std::to_string(i), Key::digit_0 + i});
    for (unsigned i = 0; i < 26; ++i)
        keys.push_back({{static_cast<char>('A' + i)}, Key::a + i});
    // The names count from 1 but the offsets from 0: i = 4 pairs "F5" with f1 + 4.
    for (unsigned i = 0; i < platform::FUNCTION_KEY_COUNT; ++i)
        keys.push_back({fmt::format("F{}", i + 1), Key::f1 + i});
    return keys;
}

Result<NamedKey> find_key(std::string_view name) {
    for (const NamedKey& key : list_keys())
        if (equals_ignoring_ascii_case(key.name, name))
            return key;
    return fail("unknown key {}", quote(name));
}

Result<> hold_modifier(KeyPress& press, std::string_view name) {
    if (equals_ignoring_ascii_case(name, "Ctrl"))
        press.ctrl = true;
    else if (equals_ignoring_ascii_case(name, "Alt"))
        press.alt = true;
    else if (equals_ignoring_ascii_case(name, "Shift"))
        press.shift = true;
    else
        return fail("unknown modifier {}", quote(name));
    return {};
}

} // namespace

Result<Accelerator> Accelerator::parse(std::string_view text) {
    // A "+" separates here, so the key of that sign has to be written "Plus".
    auto names = split(text, '+');
    const auto [name, key] = TRY(find_key(trim(names.back())));
    names.pop_back();
    // Shift does not count towards the check below, which covers the keys whose value lies before
    // Key::escape, so the order of the enumerators matters to it.
    KeyPress press{key};
    // A repeated modifier only sets its flag again: "Ctrl+Ctrl+S" equals "Ctrl+S".
    for (const std::string_view modifier : names)
        TRY(hold_modifier(press, trim(modifier)));
    // WebView2 does not report plain typing to its host.
    if (key < Key::escape && !press.ctrl && !press.alt)
        return fail("the key {} needs Ctrl or Alt", name);
    // The order is fixed: "shift+ctrl+s" becomes "Ctrl+Shift+S".
    return Accelerator{press, fmt::format("{}{}{}{}", press.ctrl ? "Ctrl+" : "", press.alt ? "Alt+" : "",
                                          press.shift ? "Shift+" : "", name)};
}

} // namespace qwk
