#pragma once

#include "base/owned.h"

#include <windows.h>

#include <objbase.h>

#include <string>
#include <string_view>

namespace qwk::platform {

/// A kernel object. Null means none; `own_file` maps the file functions' own way of saying so to it.
using KernelHandle = Owned<HANDLE, CloseHandle>;

inline KernelHandle own_file(HANDLE file) {
    return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

/// A string that a COM function handed to its caller.
using ComString = Owned<wchar_t*, CoTaskMemFree>;

/// Whatever is not Unicode becomes U+FFFD.
std::wstring to_utf16(std::string_view text);
std::string to_utf8(std::wstring_view text);

/// The system's words for an error code or an HRESULT, followed by the number. A library that has codes of its
/// own is asked first.
std::string os_error(DWORD code = GetLastError(), HMODULE library = nullptr);

/// On failure `GetLastError` says why.
bool write_all(HANDLE file, std::string_view text);

/// An export of a loaded library, or null.
template <class Function>
Function* find_function(HMODULE library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

/// Calls a function that fills a buffer and returns the length of its text, or at least the buffer's size if that is
/// too small. Empty when the function fails.
template <class Fill>
std::wstring read_growing(Fill fill) {
    for (std::wstring text(MAX_PATH, L'\0');; text.resize(2 * text.size())) {
        const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
        if (length < text.size())
            return text.substr(0, length);
    }
}

} // namespace qwk::platform
