#include "platform/http.h"

#include "base/text.h"

#include <algorithm>

namespace qwk::platform {
namespace {

constexpr std::size_t FIRST_GUESS_AT_LENGTH = 64 << 10;

Result<Buffer> doubled(const Buffer& full) {
    Buffer larger = TRY(Buffer::allocate(2 * full.size()));
    std::ranges::copy(full.view(), larger.span().begin());
    return larger;
}

} // namespace

std::optional<std::uint64_t> HttpAnswer::announced_length() const {
    const auto length = header("Content-Length");
    if (!length || header("Transfer-Encoding"))
        return std::nullopt;
    return parse_decimal(*length);
}

Result<SharedBytes> HttpAnswer::read_body(const ChunkListener& on_chunk) {
    const std::optional<std::uint64_t> total = announced_length();
    Buffer body = TRY(Buffer::allocate(total.value_or(FIRST_GUESS_AT_LENGTH)));
    std::size_t received = 0;
    while (received != total) {
        if (received == body.size())
            body = TRY(doubled(body));
        const std::size_t count = TRY(read_some(body.span().subspan(received)));
        if (count == 0)
            break;
        received += count;
        on_chunk(count, total);
    }
    if (total && received < *total)
        return fail("the connection was closed after {} of {} bytes", received, *total);
    return SharedBytes(std::move(body)).slice(0, received);
}

} // namespace qwk::platform
