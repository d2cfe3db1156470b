/*
 * Implements the application window on top of a Win32 handle. `create_window` makes a hidden plain
 * window, and the constructor takes it over, styles and places it and then shows it. From then on
 * the hook passes messages to `on_message`, which limits the size and follows changes of DPI and
 * display. Whether `windowed_placement_` holds a value is the full screen state, and the code for
 * sizes and frames depends on it.
 */
#include "platform/windows/window.h"

#include "platform/windows/image.h"
#include "platform/windows/menu.h"
#include "platform/windows/monitor.h"

#include <algorithm>
#include <cmath>

namespace qwk::platform {
namespace {

// The style bits that come and go with full screen. `frame_` holds one of these two sets for the
// life of the window.
constexpr DWORD FIXED_FRAME = WS_CAPTION;
constexpr DWORD RESIZABLE_FRAME = WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX;

/// Window messages carry sizes in 16 bits, and the frame comes on top.
constexpr double LONGEST_SIDE = 32000;

// At a scale of 1.5, 800 logical units become 1200 pixels. Zero or a negative size becomes 1, and
// huge values stop at 32000.
LONG to_pixels(double logical, UINT dpi) {
    return std::lround(std::clamp(logical * scale_factor_of(dpi), 1.0, LONGEST_SIDE));
}

/// A window too large for the area keeps its top left corner, and so its title bar, within it.
Point centered(Size size, const Rect& area) {
    // In an area 1920 wide, a window of 1000 is moved in by 460. One of 2000 would get -40, which
    // is raised to 0.
    return {area.position.x + std::max(0, (area.size.width - size.width) / 2),
            area.position.y + std::max(0, (area.size.height - size.height) / 2)};
}

bool prefers_dark_theme() {
    // Stays 1 if the setting is missing, which then counts as the light theme.
    DWORD light = 1;
    DWORD size = sizeof light;
    RegGetValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)",
                 L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return light == 0;
}

class Win32Window final : public Window {
public:
    Win32Window(WindowHandle window, const WindowSettings& settings, std::function<void()> on_close_request)
        : window_(std::move(window)),
          frame_(settings.resizable ? RESIZABLE_FRAME : FIXED_FRAME),
          min_inner_size_(settings.min_inner_size),
          on_close_request_(std::move(on_close_request)),
          menu_bar_(handle()),
          hook_(handle(), std::bind_front(&Win32Window::on_message, this)) {
        // The hook is already in place here, so messages caused by the calls below reach
        // `on_message`. The fields it uses have been set by then.
        SetWindowTextW(handle(), to_utf16(settings.title).c_str());
        if (settings.icon)
            set_icon(*settings.icon);
        // The plain window begins with all of the frame bits. Clearing them first is what takes
        // the sizing border and the maximise box from a fixed window.
        set_style((style() & ~RESIZABLE_FRAME) | frame_);
        place_centered(settings.inner_size);
        // Comes after the placement, so that leaving full screen later returns to the centred
        // position. The window is shown last, when its size is final.
        set_fullscreen(settings.fullscreen);
        ShowWindow(handle(), SW_SHOW);
    }

    HWND handle() const { return window_.get(); }

    // `resizable` and `maximizable` come from `frame_`, because full screen removes those bits
    // from the live style. `decorated` reads the live style and so is false in full screen.
    WindowFacts facts() const override {
        return {
            .title = to_utf8(read_growing([&](wchar_t* text, DWORD room) { return read_title(text, room); })),
            .inner = inner_rect(),
            .outer = outer_rect(),
            .scale_factor = scale_factor_of(dpi()),
            .monitor = monitor(),
            .fullscreen = is_fullscreen(),
            .minimized = IsIconic(handle()) != 0,
            .maximized = IsZoomed(handle()) != 0,
            // The keyboard focus itself lies with the web view, in another process.
            .focused = GetForegroundWindow() == handle(),
            .decorated = (style() & WS_CAPTION) != 0,
            .resizable = (frame_ & WS_THICKFRAME) != 0,
            .maximizable = (frame_ & WS_MAXIMIZEBOX) != 0,
            .minimizable = (style() & WS_MINIMIZEBOX) != 0,
            .closable = (style() & WS_SYSMENU) != 0,
            .visible = IsWindowVisible(handle()) != 0,
            .enabled = IsWindowEnabled(handle()) != 0,
            .always_on_top = (GetWindowLongW(handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
            .dark_theme = prefers_dark_theme(),
        };
    }

    void set_maximized(bool maximized) override {
        // In full screen only the saved placement changes, and `leave_fullscreen` applies it.
        // Maximising at once would disturb the window that covers the monitor.
        if (is_fullscreen())
            windowed_placement_->showCmd = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        else
            ShowWindow(handle(), maximized ? SW_MAXIMIZE : SW_RESTORE);
    }

    void set_fullscreen(bool fullscreen) override {
        // Entering twice would overwrite the saved placement with that of the full screen window,
        // and leaving twice would read an empty one.
        if (fullscreen != is_fullscreen())
            fullscreen ? enter_fullscreen() : leave_fullscreen();
    }

    void minimize() override { ShowWindow(handle(), SW_MINIMIZE); }
    void set_menu_bar(Menu menu) override { menu_bar_.set(std::move(menu)); }
    void show_popup_menu(const Menu& menu, Point position) override {
        platform::show_popup_menu(handle(), menu, position);
    }

    void show_fatal_error(const std::string& text) override {
        MessageBoxW(handle(), to_utf16(text).c_str(), to_utf16(facts().title).c_str(), MB_ICONERROR);
    }

private:
    std::optional<LRESULT> on_message(const WindowMessage& message) {
        switch (message.id) {
        // Nothing is destroyed here: the callback decides what a request to close leads to.
        case WM_CLOSE: on_close_request_(); return 0;
        case WM_GETMINMAXINFO: limit_size(message.payload<MINMAXINFO>()); return 0;
        case WM_GETDPISCALEDSIZE: return scale_size(static_cast<UINT>(message.wparam), message.payload<SIZE>());
        // The rectangle suggested by the system already has the size that `scale_size` chose, if
        // that returned true.
        case WM_DPICHANGED: is_fullscreen() ? cover_monitor() : place(to_rect(message.payload<RECT>())); return 0;
        case WM_DISPLAYCHANGE:
            if (is_fullscreen())
                cover_monitor();
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    // The limit is given for the content, but Windows wants the outer size, so it is worked out
    // anew for the current DPI. Full screen has no frame to add and must be free to match the
    // monitor.
    void limit_size(MINMAXINFO& limits) const {
        if (!min_inner_size_ || is_fullscreen())
            return;
        const Size least = outer_size_for(*min_inner_size_, dpi());
        limits.ptMinTrackSize = {least.width, least.height};
    }

    /// Keeps the content's logical size on another monitor. The system would scale the whole window, whose frame does
    /// not grow in proportion.
    bool scale_size(UINT new_dpi, SIZE& size) const {
        // In these states the monitor determines the size. False leaves the scaling to the system.
        if (is_fullscreen() || IsZoomed(handle()))
            return false;
        const Size frame = frame_size(dpi());
        const double scale = scale_factor_of(dpi());
        // The old frame is taken off, the content is converted to logical units, and the frame for
        // the new DPI is added. With a frame of 16, a width of 816 at scale 1 holds 800 units; at
        // scale 1.5 that makes 1200 pixels plus the new frame.
        const Size scaled =
            outer_size_for({(size.cx - frame.width) / scale, (size.cy - frame.height) / scale}, new_dpi);
        size = {scaled.width, scaled.height};
        return true;
    }

    void enter_fullscreen() {
        WINDOWPLACEMENT placement{.length = sizeof placement};
        // Read before the style and the menu change, as it has to describe the windowed state,
        // including whether that was maximised.
        GetWindowPlacement(handle(), &placement);
        // Set before the window is resized, so that the messages this causes already see full
        // screen and `limit_size` stays out of the way.
        windowed_placement_ = placement;
        menu_bar_.set_hidden(true);
        // The task bar stays in front of a window that counts as maximised.
        set_style(style() & ~(frame_ | WS_MAXIMIZE));
        cover_monitor();
    }

    void leave_fullscreen() {
        // Must only be called in full screen, as the optional is read unchecked. Emptying it first
        // brings the minimum size back into force while the window is restored.
        const WINDOWPLACEMENT placement = *std::exchange(windowed_placement_, std::nullopt);
        set_style(style() | frame_);
        menu_bar_.set_hidden(false);
        SetWindowPlacement(handle(), &placement);
        // Moves nothing. It makes the system recompute the frame after the change of style, which
        // `SetWindowPlacement` does not ask for.
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    void cover_monitor() {
        // A minimised window is left as it is, and without a known monitor there is nothing to
        // cover.
        if (const auto current = monitor(); current && !IsIconic(handle()))
            place(current->bounds);
    }

    void place_centered(LogicalSize inner_size) {
        const LogicalSize least = min_inner_size_.value_or(inner_size);
        // Each side is raised to the minimum separately: 800 by 600 with a minimum of 900 by 500
        // gives 900 by 600.
        const Size size =
            outer_size_for({std::max(inner_size.width, least.width), std::max(inner_size.height, least.height)}, dpi());
        const auto current = monitor();
        place({current ? centered(size, current->work_area) : Point{}, size});
    }

    void place(const Rect& outer) {
        // The frame flag also puts into effect any style bits set just before.
        SetWindowPos(handle(), nullptr, outer.position.x, outer.position.y, outer.size.width, outer.size.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    /// A window without an icon is no reason not to start.
    void set_icon(const Image& image) {
        icon_ = create_icon(image).value_or(IconHandle());
        for (const WPARAM use : {ICON_SMALL, ICON_BIG})
            SendMessageW(handle(), WM_SETICON, use, reinterpret_cast<LPARAM>(icon_.get()));
    }

    Size frame_size(UINT at_dpi) const {
        RECT edges{};
        // Growing an empty rectangle leaves just the frame: edges of -8, -31, 8 and 8 make 16 by
        // 39. It uses `frame_` and not the live style, so the result describes the windowed frame
        // even in full screen.
        AdjustWindowRectExForDpi(&edges, frame_, GetMenu(handle()) != nullptr, 0, at_dpi);
        return to_rect(edges).size;
    }

    Size outer_size_for(LogicalSize inner, UINT at_dpi) const {
        const Size frame = frame_size(at_dpi);
        return {to_pixels(inner.width, at_dpi) + frame.width, to_pixels(inner.height, at_dpi) + frame.height};
    }

    Rect inner_rect() const {
        RECT edges{};
        GetClientRect(handle(), &edges);
        // Client coordinates start at zero. Mapping the rectangle as two points turns both corners
        // into screen coordinates.
        MapWindowPoints(handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&edges), 2);
        return to_rect(edges);
    }

    Rect outer_rect() const {
        RECT edges{};
        GetWindowRect(handle(), &edges);
        return to_rect(edges);
    }

    /// A text that fills the buffer may have been cut short.
    DWORD read_title(wchar_t* text, DWORD room) const {
        const DWORD length = GetWindowTextW(handle(), text, static_cast<int>(room));
        // At most `room` - 1 characters are copied. With a room of 260, a length of 258 is
        // complete, but 259 may be cut short and is reported as 260, which makes `read_growing`
        // try again with 520.
        return length + 1 < room ? length : room;
    }

    bool is_fullscreen() const { return windowed_placement_.has_value(); }
    UINT dpi() const { return GetDpiForWindow(handle()); }
    std::optional<Monitor> monitor() const {
        return describe_monitor(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST));
    }
    DWORD style() const { return GetWindowLongW(handle(), GWL_STYLE); }
    void set_style(DWORD bits) { SetWindowLongW(handle(), GWL_STYLE, static_cast<LONG>(bits)); }

    // Declared before the window, which uses it to the last.
    IconHandle icon_;
    // Comes before the menu bar and the hook, which are made from its handle and are destroyed
    // before it.
    WindowHandle window_;
    DWORD frame_;
    std::optional<LogicalSize> min_inner_size_;
    /// Where to return to; present in full screen only.
    std::optional<WINDOWPLACEMENT> windowed_placement_;
    std::function<void()> on_close_request_;
    MenuBar menu_bar_;
    // Last, so that it is removed before the fields that `on_message` uses are destroyed.
    MessageHook hook_;
};

} // namespace

HWND handle_of(const Window& window) {
    // The cast is unchecked: it relies on the window being one that `create_window` made.
    return static_cast<const Win32Window&>(window).handle();
}

Result<std::unique_ptr<Window>> create_window(const WindowSettings& settings, std::function<void()> on_close_request) {
    // It starts at the desktop's origin, which is on the primary monitor.
    WindowHandle window = TRY(create_plain_window(L"QuenwickWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
    return std::make_unique<Win32Window>(std::move(window), settings, std::move(on_close_request));
}

} // namespace qwk::platform
