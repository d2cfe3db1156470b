#include "platform/http.h"

#include "base/text.h"

#include <algorithm>

namespace qwk::platform {

std::optional<std::uint64_t> HttpAnswer::announced_length() const {
    const auto length = header("Content-Length");
    if (!length || header("Transfer-Encoding"))
        return std::nullopt;
    return parse_decimal(*length);
}

Result<SharedBytes> HttpAnswer::read_body(const ChunkListener& on_chunk, std::uint64_t limit) {
    const std::optional<std::uint64_t> total = announced_length();
    const std::uint64_t wanted = std::min(total.value_or(limit), limit);
    const auto read_and_tell = [&](std::span<std::uint8_t> bytes) -> Result<std::size_t> {
        const std::size_t count = TRY(read_some(bytes));
        if (count > 0)
            on_chunk(count, total);
        return count;
    };
    SharedBytes body = TRY(read_at_most(wanted, total.value_or(0), read_and_tell));
    if (total && body.size() < wanted)
        return fail("the connection was closed after {} of {} bytes", body.size(), *total);
    return body;
}

} // namespace qwk::platform
