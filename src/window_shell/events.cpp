#include "window_shell/events.h"

#include "base/quote.h"
#include "base/text.h"

#include <algorithm>

namespace qwk {

Result<> validate_event_name(std::string_view name) {
    const auto is_allowed = [](char c) { return is_ascii_alphanumeric(c) || std::string_view("-/:_").contains(c); };
    if (!std::ranges::all_of(name, is_allowed))
        return fail("invalid event name {}: only letters, digits, `-`, `/`, `:` and `_` are allowed", quote(name));
    return {};
}

} // namespace qwk
