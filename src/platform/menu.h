#pragma once

#include "platform/image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qwk::platform {

struct MenuEntry;

/// A menu as it is to be shown. It never changes: a back end is handed a new one.
using Menu = std::vector<MenuEntry>;

struct MenuEntry {
    enum class Kind { plain, check, submenu, separator };

    Kind kind = Kind::plain;
    /// "&" marks the next letter as the mnemonic; "&&" is an ampersand.
    std::string text;
    /// Only shown. The keys themselves arrive through the web view.
    std::string shortcut;
    bool enabled = true;
    bool checked = false;
    std::shared_ptr<const Icon> icon;
    Menu submenu;
    /// Must not change or destroy a menu within the call.
    std::function<void()> on_click;
};

} // namespace qwk::platform
