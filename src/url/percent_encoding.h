#pragma once

#include <string>
#include <string_view>

namespace qwk {

/// Says whether a byte is one of those to encode.
using PercentEncodeSet = bool (*)(char);

// The sets of the URL Standard. Each holds the first: the control characters and every byte outside ASCII.
bool in_control_set(char c);
bool in_fragment_set(char c);
bool in_query_set(char c);
bool in_special_query_set(char c);
bool in_path_set(char c);
bool in_userinfo_set(char c);

/// The text with "%" and two upper-case hexadecimal digits in place of each byte of the set.
std::string percent_encode(std::string_view text, PercentEncodeSet in_set);

/// The bytes that the text stands for. A "%" that starts no escape stands for itself.
std::string percent_decode(std::string_view text);

} // namespace qwk
