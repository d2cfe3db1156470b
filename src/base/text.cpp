#include "base/text.h"

#include "base/utf8.h"

#include <algorithm>

namespace qwk {
namespace {

bool is_whitespace(char32_t c) {
    constexpr std::u32string_view singles = U" \x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000";
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) || singles.contains(c);
}

} // namespace

std::string to_ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = to_ascii_lower(c);
    return lower;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return to_ascii_lower(x) == to_ascii_lower(y); });
}

bool contains_whitespace(std::string_view text) {
    while (!text.empty())
        if (is_whitespace(take_code_point(text)))
            return true;
    return false;
}

std::string_view trim(std::string_view text) {
    std::string_view kept;
    while (!text.empty()) {
        const char* const character = text.data();
        if (!is_whitespace(take_code_point(text)))
            kept = {kept.empty() ? character : kept.data(), text.data()};
    }
    return kept;
}

std::string_view strip_leading(std::string_view text, char c) {
    while (text.starts_with(c))
        text.remove_prefix(1);
    return text;
}

std::string_view strip_trailing(std::string_view text, char c) {
    while (text.ends_with(c))
        text.remove_suffix(1);
    return text;
}

bool take_prefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

std::optional<std::uint8_t> hex_digit_value(char c) {
    if (is_ascii_digit(c))
        return c - '0';
    if (const char lower = to_ascii_lower(c); lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return std::nullopt;
}

std::string encode_hex(ByteView bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += {digits[byte >> 4], digits[byte & 0xF]};
    return text;
}

} // namespace qwk
