#pragma once

#include "base/result.h"
#include "platform/windows/win32.h"

#include <functional>
#include <optional>

namespace qwk::platform {

using WindowHandle = Owned<HWND, DestroyWindow>;

/// A hidden window that leaves every message to the system, until a `MessageHook` gives it something to do.
Result<WindowHandle> create_plain_window(const wchar_t* class_name, DWORD style, HWND parent = nullptr);

struct WindowMessage {
    UINT id;
    WPARAM wparam;
    LPARAM lparam;

    /// The structure that `lparam` points to.
    template <class T>
    T& payload() const {
        return *reinterpret_cast<T*>(lparam);
    }
};

/// Shows a window's messages to a function for as long as it lives. The newest hook sees a message first, and either
/// answers it or, by returning nothing, passes it on.
class MessageHook {
public:
    using Handler = std::function<std::optional<LRESULT>(const WindowMessage&)>;

    MessageHook(HWND window, Handler handler);
    MessageHook(const MessageHook&) = delete;
    ~MessageHook();

private:
    static LRESULT CALLBACK dispatch(HWND window, UINT id, WPARAM wparam, LPARAM lparam, UINT_PTR hook,
                                     DWORD_PTR) noexcept;

    HWND window_;
    Handler handler_;
};

} // namespace qwk::platform
