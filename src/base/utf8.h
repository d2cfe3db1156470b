#pragma once

#include <string>
#include <string_view>

namespace qwk {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// Removes the first character from a text that is not empty. An ill-formed sequence gives U+FFFD.
char32_t take_code_point(std::string_view& text);

void append_utf8(std::string& text, char32_t code_point);

bool is_valid_utf8(std::string_view text);

/// The text with U+FFFD in place of each ill-formed sequence.
std::string to_valid_utf8(std::string_view text);

} // namespace qwk
