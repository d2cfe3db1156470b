#include "platform/windows/menu.h"

#include "platform/event_loop.h"
#include "platform/windows/image.h"

namespace qwk::platform {

/// The system's copy of a menu, with the bitmaps that it borrows and the meaning of its command numbers.
class NativeMenu {
public:
    NativeMenu(HMENU empty, const Menu& menu, HWND owner) : icon_side_(small_icon_side(owner)), handle_(empty) {
        fill(handle(), menu);
    }

    HMENU handle() const { return handle_.get(); }

    /// Numbers start at 1, since 0 means that nothing was chosen.
    void click(std::size_t command) const {
        if (command >= 1 && command <= clicks_.size())
            clicks_[command - 1]();
    }

private:
    using Kind = MenuEntry::Kind;

    HMENU fill(HMENU handle, const Menu& menu) {
        for (UINT position = 0; const MenuEntry& entry : menu)
            insert(handle, position++, entry);
        return handle;
    }

    void insert(HMENU parent, UINT position, const MenuEntry& entry) {
        std::wstring text = to_utf16(entry.shortcut.empty() ? entry.text : entry.text + '\t' + entry.shortcut);
        MENUITEMINFOW item{
            .cbSize = sizeof item,
            .fMask = MIIM_STRING | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP,
            .fState = static_cast<UINT>((entry.enabled ? 0 : MFS_DISABLED) | (entry.checked ? MFS_CHECKED : 0)),
            .dwTypeData = text.data(),
            .hbmpItem = entry.icon ? add_bitmap(*entry.icon) : nullptr,
        };
        if (entry.kind == Kind::separator)
            item = {.cbSize = sizeof item, .fMask = MIIM_FTYPE, .fType = MFT_SEPARATOR};
        else if (entry.kind == Kind::submenu)
            item.hSubMenu = fill(CreatePopupMenu(), entry.submenu);
        else
            item.wID = add_click(entry.on_click);
        InsertMenuItemW(parent, position, TRUE, &item);
    }

    /// An item does without an icon that cannot be made.
    HBITMAP add_bitmap(const Icon& icon) { return bitmaps_.emplace_back(create_bitmap(icon.square(icon_side_))).get(); }

    UINT add_click(const std::function<void()>& on_click) {
        clicks_.push_back(on_click);
        return static_cast<UINT>(clicks_.size());
    }

    std::uint32_t icon_side_;
    std::vector<BitmapHandle> bitmaps_;
    std::vector<std::function<void()>> clicks_;
    /// Owns its submenus.
    Owned<HMENU, DestroyMenu> handle_;
};

namespace {

constexpr UINT WM_MENU_CLOSED = WM_APP;

bool is_any_menu_open() {
    GUITHREADINFO thread{.cbSize = sizeof thread};
    return GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_INMENUMODE) != 0;
}

struct Popup {
    HWND owner;
    std::unique_ptr<const NativeMenu> menu;
    Point position;
};

/// Of those asked for while another was closing, only the last is shown.
std::optional<Popup> waiting_popup;

/// This runs a loop of its own, so it is a job, never a part of one of the web view's callbacks.
void track_waiting_popup() {
    if (!waiting_popup)
        return;
    if (is_any_menu_open()) {
        // This job runs within the other menu's loop, which has to end first.
        EndMenu();
        post_to_main_thread(track_waiting_popup);
        return;
    }
    const auto [owner, menu, position] = *std::exchange(waiting_popup, std::nullopt);
    // A click elsewhere closes the menu only if its owner is in front.
    SetForegroundWindow(owner);
    menu->click(
        TrackPopupMenuEx(menu->handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON, position.x, position.y, owner, nullptr));
    // Without a message to the owner, its next menu would close as soon as it opens.
    PostMessageW(owner, WM_NULL, 0, 0);
}

LONG content_height(HWND window) {
    RECT content{};
    GetClientRect(window, &content);
    return content.bottom;
}

void grow(HWND window, LONG growth) {
    if (RECT outer; growth != 0 && GetWindowRect(window, &outer))
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + growth,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

MenuBar::MenuBar(HWND window) : window_(window), hook_(window, std::bind_front(&MenuBar::on_message, this)) {}

MenuBar::~MenuBar() {
    // A window destroys the menu that it has.
    set_hidden(true);
}

void MenuBar::set(Menu menu) {
    pending_ = std::move(menu);
    show_pending();
}

void MenuBar::set_hidden(bool hidden) {
    is_hidden_ = hidden;
    if (shown_)
        attach();
}

std::optional<LRESULT> MenuBar::on_message(const WindowMessage& message) {
    if (message.id == WM_ENTERMENULOOP) {
        is_open_ = true;
        last_opened_ = shown_;
    } else if (message.id == WM_EXITMENULOOP) {
        is_open_ = false;
        // Not at once: the system has not quite finished with the menu.
        PostMessageW(window_, WM_MENU_CLOSED, 0, 0);
    } else if (message.id == WM_MENU_CLOSED) {
        show_pending();
    } else if (message.id == WM_COMMAND && message.lparam == 0 && last_opened_) {
        last_opened_->click(message.wparam);
    }
    return std::nullopt;
}

void MenuBar::show_pending() {
    if (!pending_ || is_open_)
        return;
    const Menu menu = *std::exchange(pending_, std::nullopt);
    const LONG old_height = content_height(window_);
    // The old one lives until the window has let go of it.
    const auto replaced =
        std::exchange(shown_, menu.empty() ? nullptr : std::make_shared<NativeMenu>(CreateMenu(), menu, window_));
    attach();
    if (!IsZoomed(window_))
        grow(window_, old_height - content_height(window_));
}

void MenuBar::attach() {
    SetMenu(window_, shown_ && !is_hidden_ ? shown_->handle() : nullptr);
}

void show_popup_menu(HWND owner, const Menu& menu, Point position) {
    waiting_popup = {owner, std::make_unique<NativeMenu>(CreatePopupMenu(), menu, owner), position};
    post_to_main_thread(track_waiting_popup);
}

} // namespace qwk::platform
