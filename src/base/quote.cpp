#include "base/quote.h"

#include "base/utf8.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

namespace qwk {
namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

constexpr CodePointRange UNPRINTABLE[] = {
#include "unprintable.inc"
};

bool is_printable(char32_t c) {
    const CodePointRange* const range = std::ranges::lower_bound(UNPRINTABLE, c, {}, &CodePointRange::last);
    return range == std::end(UNPRINTABLE) || c < range->first;
}

void append_escaped(std::string& text, char32_t c) {
    switch (c) {
    case '"': text += "\\\""; return;
    case '\\': text += "\\\\"; return;
    case '\t': text += "\\t"; return;
    case '\r': text += "\\r"; return;
    case '\n': text += "\\n"; return;
    case '\0': text += "\\0"; return;
    default: break;
    }
    if (is_printable(c))
        append_utf8(text, c);
    else
        text += fmt::format("\\u{{{:x}}}", std::uint32_t{c});
}

} // namespace

std::string quote(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty())
        append_escaped(quoted, take_code_point(text));
    return quoted + '"';
}

} // namespace qwk
