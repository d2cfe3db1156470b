#include "platform/idna.h"

#include "platform/windows/win32.h"

namespace qwk::platform {

std::optional<std::string> idna_to_ascii(std::string_view domain) {
    const std::wstring name = to_utf16(domain);
    // The system converts no name whose ASCII form is longer than DNS allows.
    wchar_t ascii[256];
    // The system's tables are older than many characters that names may hold.
    const int length =
        IdnToAscii(IDN_ALLOW_UNASSIGNED, name.data(), static_cast<int>(name.size()), ascii, std::size(ascii));
    if (length == 0)
        return std::nullopt;
    return to_utf8({ascii, ascii + length});
}

} // namespace qwk::platform
