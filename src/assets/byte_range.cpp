/*
 * Turns a Range header into the whole body, one inclusive span or a refusal. parse_range_header
 * deals with the prefix, lists and empty bodies, then leaves each of the two forms to its own
 * helper.
 */
#include "assets/byte_range.h"

#include "base/text.h"

#include <algorithm>

namespace qwk {
namespace {

/// "first-last" or "first-".
RangeOutcome range_from(std::string_view first, std::string_view last, std::uint64_t total) {
    const auto start = parse_decimal(first);
    if (!start)
        return Whole{};
    if (*start >= total)
        return NotSatisfiable{};
    const auto end = last.empty() ? total - 1 : parse_decimal(last);
    if (!end || *end < *start)
        return Whole{};
    // Of 10 bytes, "5-20" gives 5 to 9, "7-3" the whole body, and "10-" is refused above.
    return Span{*start, std::min(*end, total - 1)};
}

/// "-length".
RangeOutcome suffix_range(std::string_view length, std::uint64_t total) {
    const auto count = parse_decimal(length);
    if (!count)
        return Whole{};
    if (*count == 0)
        return NotSatisfiable{};
    // Of 10 bytes, "-3" gives 7 to 9 and "-20" gives 0 to 9.
    return Span{total - std::min(*count, total), total - 1};
}

} // namespace

RangeOutcome parse_range_header(std::optional<std::string_view> value, std::uint64_t total) {
    std::string_view range = trim(value.value_or(""));
    if (!take_prefix(range, "bytes=") || range.contains(',') || !range.contains('-'))
        return Whole{};
    // Both helpers compute total - 1, which would wrap around at zero.
    if (total == 0)
        return NotSatisfiable{};
    const auto dash = range.find('-');
    const std::string_view first = trim(range.substr(0, dash));
    const std::string_view last = trim(range.substr(dash + 1));
    return first.empty() ? suffix_range(last, total) : range_from(first, last, total);
}

} // namespace qwk
