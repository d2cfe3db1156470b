#include "base/utf8.h"

#include <optional>

namespace qwk {
namespace {

/// What a lead byte asks for. The narrow ranges of the second byte rule out overlong forms, surrogates and values
/// beyond U+10FFFF.
struct Continuation {
    int count = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Continuation continuation_of(unsigned char lead) {
    switch (lead) {
    case 0xE0: return {2, 0xA0, 0xBF};
    case 0xED: return {2, 0x80, 0x9F};
    case 0xF0: return {3, 0x90, 0xBF};
    case 0xF4: return {3, 0x80, 0x8F};
    default: break;
    }
    if (lead < 0xC2 || lead > 0xF4)
        return {};
    return {lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3};
}

std::optional<char32_t> take_well_formed(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;

    Continuation next = continuation_of(lead);
    if (next.count == 0)
        return std::nullopt;
    char32_t code_point = lead & (0x3F >> next.count);
    for (; next.count > 0; next = {next.count - 1}) {
        const auto byte = static_cast<unsigned char>(text.empty() ? 0 : text.front());
        if (byte < next.low || byte > next.high)
            return std::nullopt;
        code_point = code_point << 6 | (byte & 0x3F);
        text.remove_prefix(1);
    }
    return code_point;
}

} // namespace

char32_t take_code_point(std::string_view& text) {
    return take_well_formed(text).value_or(REPLACEMENT_CHARACTER);
}

void append_utf8(std::string& text, char32_t code_point) {
    constexpr unsigned char lead_marks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = (code_point >= 0x80) + (code_point >= 0x800) + (code_point >= 0x10000);
    text += static_cast<char>(lead_marks[following] | code_point >> (6 * following));
    while (following-- > 0)
        text += static_cast<char>(0x80 | (code_point >> (6 * following) & 0x3F));
}

bool is_valid_utf8(std::string_view text) {
    while (!text.empty())
        if (!take_well_formed(text))
            return false;
    return true;
}

std::string to_valid_utf8(std::string_view text) {
    std::string valid;
    while (!text.empty())
        append_utf8(valid, take_code_point(text));
    return valid;
}

} // namespace qwk
