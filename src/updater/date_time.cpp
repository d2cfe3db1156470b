/*
 * Parses a date and time from left to right. Each take function removes its part from the front of
 * one shared string_view, so the calls must follow the order of the text. parse_date_time joins
 * the parts, converts them to UTC and refuses anything left over.
 */
#include "updater/date_time.h"

#include "base/text.h"

#include <algorithm>

namespace qwk {
namespace {

using namespace std::chrono;

/// Removes `before` and then a number of exactly that many digits.
Result<int> take_number(std::string_view& text, std::string_view before, std::size_t digits, std::uint64_t max,
                        std::string_view what) {
    // The length is checked first, so a short text fails instead of being read as fewer digits. On
    // failure `before` may already be gone from the text, so a caller cannot retry from the same
    // place.
    const auto number =
        take_prefix(text, before) && text.size() >= digits ? parse_decimal(text.substr(0, digits)) : std::nullopt;
    if (!number || *number > max)
        return fail("invalid {}", what);
    text.remove_prefix(digits);
    return static_cast<int>(*number);
}

Result<sys_days> take_date(std::string_view& text) {
    const year y(TRY(take_number(text, "", 4, 9999, "year")));
    const month m(TRY(take_number(text, "-", 2, 12, "month")));
    const day d(TRY(take_number(text, "-", 2, 31, "day")));
    // Each number was in range by itself. This refuses 2026-02-30, and also a month or day of 00,
    // which take_number lets through.
    if (!(y / m / d).ok())
        return fail("no such date");
    return y / m / d;
}

Result<minutes> take_hour_and_minute(std::string_view& text) {
    const hours hour(TRY(take_number(text, "", 2, 23, "hour")));
    return hour + minutes(TRY(take_number(text, ":", 2, 59, "minute")));
}

Result<seconds> take_time(std::string_view& text) {
    const minutes start_of_minute = TRY(take_hour_and_minute(text));
    // Second 60 is accepted in every minute and simply added, so 23:59:60 becomes 00:00:00 of the
    // next day.
    constexpr int leap_second = 60;
    const seconds second(TRY(take_number(text, ":", 2, leap_second, "second")));
    if (take_prefix(text, ".")) {
        const std::size_t digits = std::ranges::find_if_not(text, is_ascii_digit) - text.begin();
        if (digits == 0)
            return fail("invalid fraction of a second");
        text.remove_prefix(digits);
    }
    return start_of_minute + second;
}

Result<minutes> take_offset(std::string_view& text) {
    if (take_prefix(text, "Z") || take_prefix(text, "z"))
        return minutes(0);
    if (take_prefix(text, "+"))
        return take_hour_and_minute(text);
    if (take_prefix(text, "-"))
        return -TRY(take_hour_and_minute(text));
    return fail("missing offset from UTC");
}

} // namespace

Result<sys_seconds> parse_date_time(std::string_view text) {
    const sys_days date = TRY(take_date(text));
    if (!take_prefix(text, "T") && !take_prefix(text, "t") && !take_prefix(text, " "))
        return fail("missing time of day");
    const seconds time = TRY(take_time(text));
    const minutes offset = TRY(take_offset(text));
    if (!text.empty())
        return fail("trailing characters");
    // Local time is UTC plus the offset, so 12:00:00+01:00 gives 11:00:00.
    return date + time - offset;
}

} // namespace qwk
