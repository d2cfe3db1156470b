/*
 * Shows an icon in the taskbar's notification area and turns the messages it sends back into
 * clicks. A plain popup window receives both those messages and the broadcast of a newly started
 * taskbar, and a hook on it feeds on_message(). The icon and tooltip last shown are kept, so that
 * the icon can be added again then.
 */
#include "platform/tray.h"

#include "platform/windows/image.h"
#include "platform/windows/menu.h"

#include <shellapi.h>

namespace qwk::platform {
namespace {

constexpr UINT WM_TRAY_MOUSE = WM_APP;

class Win32TrayIcon final : public TrayIcon {
public:
    Win32TrayIcon(WindowHandle window, std::function<void(MouseButton)> on_click)
        : window_(std::move(window)),
          on_click_(std::move(on_click)),
          hook_(window_.get(), std::bind_front(&Win32TrayIcon::on_message, this)) {
        // A program that runs elevated would not hear of it otherwise.
        ChangeWindowMessageFilterEx(window_.get(), taskbar_created_, MSGFLT_ALLOW, nullptr);
    }

    ~Win32TrayIcon() override { hide(); }

    Result<> show(const Icon& icon, const std::string& tooltip) override {
        // A failure returns here before a member has changed, so an icon already shown stays as it
        // was.
        icon_ = TRY(create_icon(icon.square(small_icon_side(window_.get()))));
        tooltip_ = to_utf16(tooltip);
        announce();
        return {};
    }

    void hide() override {
        // The icon must still be there for notify(), so it is dropped afterwards. A second call
        // finds it null and does nothing.
        if (icon_)
            notify(NIM_DELETE);
        icon_.reset();
    }

    void show_popup_menu(const Menu& menu, Point position) override {
        platform::show_popup_menu(window_.get(), menu, position);
    }

private:
    std::optional<LRESULT> on_message(const WindowMessage& message) {
        // The id is handed out at run time, so it cannot be a case label.
        if (message.id == taskbar_created_ && icon_)
            announce();
        else if (message.id == WM_TRAY_MOUSE)
            on_mouse(message.lparam);
        // Alt+F4 reaches this window while it is in front for a menu, and must not destroy it.
        return message.id == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
    }

    void on_mouse(LPARAM event) const {
        switch (event) {
        case WM_LBUTTONUP: on_click_(MouseButton::left); break;
        case WM_MBUTTONUP: on_click_(MouseButton::middle); break;
        case WM_RBUTTONUP: on_click_(MouseButton::right); break;
        default: break;
        }
    }

    /// Both fail while there is no taskbar; one that starts later says so.
    void announce() const {
        // Modifying fails if the taskbar does not know the icon, as on the first show or after a
        // restart; then it is added.
        if (!notify(NIM_MODIFY))
            notify(NIM_ADD);
    }

    bool notify(DWORD action) const {
        NOTIFYICONDATAW data{
            .cbSize = sizeof data,
            .hWnd = window_.get(),
            .uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP,
            .uCallbackMessage = WM_TRAY_MOUSE,
            .hIcon = icon_.get(),
        };
        // The rest of data is zero, so the text stays terminated. With room for 128 characters, a
        // tooltip of 200 is cut to 127.
        tooltip_.copy(data.szTip, std::size(data.szTip) - 1);
        return Shell_NotifyIconW(action, &data) != FALSE;
    }

    const UINT taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
    WindowHandle window_;
    std::function<void(MouseButton)> on_click_;
    /// Null while hidden.
    IconHandle icon_;
    std::wstring tooltip_;
    // Declared last, so that it is made after the members that on_message() uses and destroyed
    // before them.
    MessageHook hook_;
};

} // namespace

Result<std::unique_ptr<TrayIcon>> create_tray_icon(std::function<void(MouseButton)> on_click) {
    // Not a message-only window: those get no broadcasts.
    WindowHandle window = TRY(create_plain_window(L"QuenwickTray", WS_POPUP));
    return std::make_unique<Win32TrayIcon>(std::move(window), std::move(on_click));
}

} // namespace qwk::platform
