/*
 * Decodes Base64 strictly: each symbol shifts six bits into an accumulator, which gives up a byte
 * once it holds eight, and the checks after the loop refuse what the canonical form would not
 * contain.
 */
#include "base/base64.h"

#include "base/text.h"

namespace qwk {

Result<Bytes> decode_base64(std::string_view text) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string_view symbols = strip_trailing(text, '=');

    Bytes bytes;
    unsigned pending = 0;
    unsigned pending_bits = 0;
    for (std::size_t offset = 0; offset < symbols.size(); ++offset) {
        const std::size_t value = alphabet.find(symbols[offset]);
        if (value == std::string_view::npos)
            return fail("Invalid byte {:#04x} at offset {}", static_cast<std::uint8_t>(symbols[offset]), offset);
        pending = pending << 6 | static_cast<unsigned>(value);
        pending_bits += 6;
        if (pending_bits >= 8) {
            pending_bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(pending >> pending_bits));
            // Keeps only the bits not yet written. "QQ==" gives 65 and leaves 0, while "QR=="
            // leaves 1 and fails the last check.
            pending &= (1U << pending_bits) - 1;
        }
    }

    if (symbols.size() % 4 == 1)
        return fail("Invalid input length: {}", symbols.size());
    // Two symbols need (2 + 3) / 4 * 4 = 4 characters.
    if (text.size() != (symbols.size() + 3) / 4 * 4)
        return fail("Invalid padding");
    if (pending != 0)
        return fail("Invalid trailing bits");
    return bytes;
}

} // namespace qwk
