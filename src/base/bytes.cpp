/*
 * Allocates, shares and fills raw memory. Reading goes into a Buffer with one owner, which grows
 * while the source goes on, and then passes to a SharedBytes whose slices share that one
 * allocation.
 */
#include "base/bytes.h"

#include <new>

namespace qwk {
namespace {

Result<Buffer> enlarged(const Buffer& full, std::uint64_t limit) {
    constexpr std::uint64_t least_size = 64 << 10;
    // Doubles within bounds: an empty buffer becomes 64 KiB and one of 100 KiB becomes 200 KiB,
    // unless the limit is lower.
    Buffer larger = TRY(Buffer::allocate(std::min(std::max<std::uint64_t>(2 * full.size(), least_size), limit)));
    std::ranges::copy(full.view(), larger.span().begin());
    return larger;
}

} // namespace

Result<Buffer> Buffer::allocate(std::uint64_t size) {
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
    if (!data)
        return fail("out of memory for {} bytes", size);
    return Buffer(std::move(data), size);
}

// The view outlives the move below, because moving a Buffer hands over its pointer and leaves the
// bytes where they are.
SharedBytes::SharedBytes(Buffer buffer) : view_(buffer.view()) {
    owner_ = std::make_shared<const Buffer>(std::move(buffer));
}

SharedBytes::SharedBytes(std::string text) {
    // Moved before the view is taken, since a short string may keep its characters inside the
    // object itself.
    auto owner = std::make_shared<const std::string>(std::move(text));
    view_ = bytes_of(*owner);
    owner_ = std::move(owner);
}

SharedBytes SharedBytes::slice(std::size_t offset, std::size_t length) const {
    SharedBytes part = *this;
    part.view_ = view_.subspan(offset, length);
    return part;
}

Result<SharedBytes> read_at_most(std::uint64_t limit, std::uint64_t expected_size, const ReadSome& read_some) {
    Buffer buffer = TRY(Buffer::allocate(std::min(expected_size, limit)));
    std::size_t filled = 0;
    while (filled < limit) {
        // A full buffer grows only once it is known that more follows.
        const bool is_full = filled == buffer.size();
        // Probes for the end without enlarging the buffer.
        std::uint8_t next = 0;
        const std::size_t count = TRY(read_some(is_full ? std::span(&next, 1) : buffer.span().subspan(filled)));
        if (count == 0)
            break;
        if (is_full) {
            buffer = TRY(enlarged(buffer, limit));
            buffer.span()[filled] = next;
        }
        filled += count;
    }
    return SharedBytes(std::move(buffer)).slice(0, filled);
}

} // namespace qwk
