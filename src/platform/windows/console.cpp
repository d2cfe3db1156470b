#include "platform/console.h"

#include "platform/windows/win32.h"

namespace qwk::platform {
namespace {

/// A console would read UTF-8 bytes in its own code page.
bool write_to_console(HANDLE console, std::string_view text) {
    const std::wstring wide = to_utf16(text);
    DWORD count = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &count, nullptr);
}

} // namespace

Result<> write_to(Stream stream, std::string_view text) {
    HANDLE handle = GetStdHandle(stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return {};

    DWORD mode = 0;
    const bool written = GetConsoleMode(handle, &mode) ? write_to_console(handle, text) : write_all(handle, text);
    // A windowed program can inherit the handles of a console that it is not attached to.
    if (!written && GetLastError() != ERROR_INVALID_HANDLE)
        return fail(os_error());
    return {};
}

} // namespace qwk::platform
