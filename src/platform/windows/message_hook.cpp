#include "platform/windows/message_hook.h"

#include <commctrl.h>

namespace qwk::platform {

Result<WindowHandle> create_plain_window(const wchar_t* class_name, DWORD style, HWND parent) {
    const WNDCLASSW window_class{
        .lpfnWndProc = DefWindowProcW,
        .hInstance = GetModuleHandleW(nullptr),
        .hCursor = LoadCursorW(nullptr, IDC_ARROW),
        .hbrBackground = GetSysColorBrush(COLOR_WINDOW),
        .lpszClassName = class_name,
    };
    if (!RegisterClassW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return fail(os_error());
    WindowHandle window(
        CreateWindowExW(0, class_name, L"", style, 0, 0, 0, 0, parent, nullptr, window_class.hInstance, nullptr));
    if (!window)
        return fail(os_error());
    return window;
}

MessageHook::MessageHook(HWND window, Handler handler) : window_(window), handler_(std::move(handler)) {
    SetWindowSubclass(window_, dispatch, reinterpret_cast<UINT_PTR>(this), 0);
}

MessageHook::~MessageHook() {
    RemoveWindowSubclass(window_, dispatch, reinterpret_cast<UINT_PTR>(this));
}

LRESULT MessageHook::dispatch(HWND window, UINT id, WPARAM wparam, LPARAM lparam, UINT_PTR hook, DWORD_PTR) noexcept {
    const auto answer = reinterpret_cast<MessageHook*>(hook)->handler_({id, wparam, lparam});
    return answer ? *answer : DefSubclassProc(window, id, wparam, lparam);
}

} // namespace qwk::platform
