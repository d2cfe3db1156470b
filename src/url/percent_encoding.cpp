#include "url/percent_encoding.h"

#include "base/text.h"

namespace qwk {

using namespace std::string_view_literals;

bool in_control_set(char c) {
    return c < ' ' || c > '~';
}

bool in_fragment_set(char c) {
    return in_control_set(c) || " \"<>`"sv.contains(c);
}

bool in_query_set(char c) {
    return in_control_set(c) || " \"#<>"sv.contains(c);
}

bool in_special_query_set(char c) {
    return in_query_set(c) || c == '\'';
}

bool in_path_set(char c) {
    return in_query_set(c) || "?^`{}"sv.contains(c);
}

bool in_userinfo_set(char c) {
    return in_path_set(c) || "/:;=@[\\]|"sv.contains(c);
}

std::string percent_encode(std::string_view text, PercentEncodeSet in_set) {
    std::string encoded;
    for (const char c : text) {
        if (in_set(c))
            encoded += fmt::format("%{:02X}", static_cast<std::uint8_t>(c));
        else
            encoded += c;
    }
    return encoded;
}

std::string percent_decode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const auto escaped = text.front() == '%' ? decode_hex<1>(text.substr(1, 2)) : std::nullopt;
        decoded += escaped ? static_cast<char>(escaped->front()) : text.front();
        text.remove_prefix(escaped ? 3 : 1);
    }
    return decoded;
}

} // namespace qwk
