/*
 * Judges a name by its length first, then segment by segment and character by character, and hands
 * an accepted one back as it came.
 */
#include "assets/entry_path.h"

#include "base/utf8.h"

namespace qwk {
namespace {

constexpr std::size_t MAX_NAME_BYTES = 1024;
constexpr std::size_t MAX_REPORTED_CHARACTERS = 200;

bool is_forbidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '\\' || c == ':';
}

bool is_safe_segment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..")
        return false;
    while (!segment.empty())
        if (is_forbidden(take_code_point(segment)))
            return false;
    return true;
}

bool is_safe_name(std::string_view name) {
    if (name.size() > MAX_NAME_BYTES)
        return false;
    // Each pass judges the text before the next slash and drops both. What is left after the last
    // slash is judged too, so "/a", "a//b" and "a/" all fail on an empty segment.
    for (auto slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/')) {
        if (!is_safe_segment(name.substr(0, slash)))
            return false;
        name.remove_prefix(slash + 1);
    }
    return is_safe_segment(name);
}

// Counts code points, not bytes, so the cut falls between two characters. A text with fewer than
// `count` comes back whole.
std::string first_characters(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        take_code_point(rest);
    return std::string(text.substr(0, text.size() - rest.size()));
}

} // namespace

Result<std::string, PakError> validate_entry_path(std::string_view name) {
    if (!is_safe_name(name))
        return fail(PakError{PakError::Kind::RejectedPath, first_characters(name, MAX_REPORTED_CHARACTERS)});
    return std::string(name);
}

} // namespace qwk
