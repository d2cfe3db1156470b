/*
 * Converts text between UTF-8 and UTF-16, words system errors and writes whole buffers to a
 * handle. Each conversion runs twice, first without a buffer to learn the length and then to fill
 * a string of that size.
 */
#include "platform/windows/win32.h"

#include "base/text.h"

#include <algorithm>

namespace qwk::platform {

std::wstring to_utf16(std::string_view text) {
    const auto convert = [&](wchar_t* out, int room) {
        return MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, room);
    };
    // The length is passed explicitly, so no terminator is counted. An empty text gives 0 and
    // stays empty.
    std::wstring wide(convert(nullptr, 0), L'\0');
    convert(wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string to_utf8(std::wstring_view text) {
    const auto convert = [&](char* out, int room) {
        return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out, room, nullptr, nullptr);
    };
    std::string narrow(convert(nullptr, 0), '\0');
    convert(narrow.data(), static_cast<int>(narrow.size()));
    return narrow;
}

std::string os_error(DWORD code, HMODULE library) {
    constexpr DWORD on_one_line = FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    const DWORD sources = FORMAT_MESSAGE_FROM_SYSTEM | (library ? FORMAT_MESSAGE_FROM_HMODULE : 0);
    wchar_t message[512];
    // The width flag turns the message's line breaks into spaces, which leaves one at the end for
    // `trim` to remove.
    const DWORD length = FormatMessageW(sources | on_one_line, library, code, 0, message, ARRAYSIZE(message), nullptr);
    const std::string words = length > 0 ? to_utf8({message, length}) : "Unknown error";
    // As a signed number an HRESULT appears in its usual negative form: 0x80004005 becomes
    // -2147467259.
    return fmt::format("{} (os error {})", trim(words), static_cast<long>(code));
}

bool write_all(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        // `WriteFile` takes a 32-bit count, so at most 1 GiB is offered at a time. A shorter write
        // simply continues with the rest.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 30));
        DWORD count = 0;
        if (!WriteFile(file, text.data(), wanted, &count, nullptr))
            return false;
        text.remove_prefix(count);
    }
    return true;
}

} // namespace qwk::platform
