/*
 * Turns a URL path into an entry name: it decodes the escapes once, fills in a default document
 * and validates the result. Validation comes last, so "%2e%2e" is judged as the ".." it stands
 * for.
 */
#include "assets/request_path.h"

#include "assets/entry_path.h"
#include "base/text.h"
#include "base/utf8.h"

namespace qwk {
namespace {

/// Unlike the decoding of the URL Standard, this refuses a "%" that starts no escape.
std::optional<std::string> percent_decode_strictly(std::string_view text) {
    std::string decoded;
    for (auto percent = text.find('%'); percent != std::string_view::npos; percent = text.find('%')) {
        // In "/a%20b" the escape at 2 yields a space; "/a" and the space are appended, five bytes
        // are dropped and "b" remains.
        const auto byte = decode_hex<1>(text.substr(percent + 1, 2));
        if (!byte)
            return std::nullopt;
        decoded.append(text.substr(0, percent)).append(text_of(*byte));
        text.remove_prefix(percent + 3);
    }
    return decoded.append(text);
}

} // namespace

std::optional<std::string> map_request_path(std::string_view path, std::string_view entry) {
    const auto decoded = percent_decode_strictly(path);
    if (!decoded || !is_valid_utf8(*decoded) || !decoded->starts_with('/'))
        return std::nullopt;

    // "/docs/" becomes "docs/index.html".
    std::string name = decoded->substr(1);
    if (name.empty())
        name = entry;
    else if (name.ends_with('/'))
        name += "index.html";
    if (!validate_entry_path(name))
        return std::nullopt;
    return name;
}

} // namespace qwk
