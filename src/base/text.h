#pragma once

#include "base/bytes.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

constexpr bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool is_ascii_alphanumeric(char c) {
    return is_ascii_letter(c) || is_ascii_digit(c);
}

constexpr char to_ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string to_ascii_lower(std::string_view text);
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

/// White space here is the Unicode property White_Space.
bool contains_whitespace(std::string_view text);
std::string_view trim(std::string_view text);

/// The text without the run of `c` at its start or its end.
std::string_view strip_leading(std::string_view text, char c);
std::string_view strip_trailing(std::string_view text, char c);

/// Removes `prefix` if the text starts with it, and says whether it did.
bool take_prefix(std::string_view& text, std::string_view prefix);

/// n separators give n + 1 pieces, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// One or more ASCII digits that fit the type, and nothing else.
template <std::unsigned_integral Number>
std::optional<Number> parse_digits(std::string_view digits, int base) {
    Number value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    if (error != std::errc{} || end != digits.end())
        return std::nullopt;
    return value;
}

inline std::optional<std::uint64_t> parse_decimal(std::string_view digits) {
    return parse_digits<std::uint64_t>(digits, 10);
}

std::optional<std::uint8_t> hex_digit_value(char c);
std::string encode_hex(ByteView bytes);

/// Exactly 2 N hexadecimal digits of either case, and nothing else.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> decode_hex(std::string_view text) {
    if (text.size() != 2 * N)
        return std::nullopt;
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto digit = hex_digit_value(text[i]);
        if (!digit)
            return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] << 4 | *digit);
    }
    return bytes;
}

} // namespace qwk
