#include "base/bytes.h"

#include <new>

namespace qwk {

Result<Buffer> Buffer::allocate(std::uint64_t size) {
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
    if (!data)
        return fail("out of memory for {} bytes", size);
    return Buffer(std::move(data), size);
}

SharedBytes::SharedBytes(Buffer buffer) : view_(buffer.view()) {
    owner_ = std::make_shared<const Buffer>(std::move(buffer));
}

SharedBytes::SharedBytes(std::string text) {
    auto owner = std::make_shared<const std::string>(std::move(text));
    view_ = bytes_of(*owner);
    owner_ = std::move(owner);
}

SharedBytes SharedBytes::slice(std::size_t offset, std::size_t length) const {
    SharedBytes part = *this;
    part.view_ = view_.subspan(offset, length);
    return part;
}

} // namespace qwk
