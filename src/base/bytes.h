#pragma once

#include "base/result.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <std::unsigned_integral T>
T load_little_endian(ByteView bytes, std::size_t offset) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(T{bytes[offset + i]} << (8 * i));
    return value;
}

template <std::size_t N>
std::array<std::uint8_t, N> load_bytes(ByteView bytes, std::size_t offset) {
    std::array<std::uint8_t, N> copy{};
    std::ranges::copy(bytes.subspan(offset, N), copy.begin());
    return copy;
}

/// Uninitialised memory whose size comes from outside, so that running out of it is an error like any other.
class Buffer {
public:
    static Result<Buffer> allocate(std::uint64_t size);

    std::span<std::uint8_t> span() { return {data_.get(), size_}; }
    ByteView view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }

private:
    Buffer(std::unique_ptr<std::uint8_t[]> data, std::size_t size) : data_(std::move(data)), size_(size) {}

    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_;
};

/// Immutable bytes shared by reference count. Copies and slices share the memory and keep it alive.
class SharedBytes {
public:
    SharedBytes() = default;
    explicit SharedBytes(Buffer buffer);
    explicit SharedBytes(std::string text);

    ByteView view() const { return view_; }
    std::size_t size() const { return view_.size(); }
    SharedBytes slice(std::size_t offset, std::size_t length) const;

private:
    std::shared_ptr<const void> owner_;
    ByteView view_;
};

/// Fills the start of the span from some source, and says how much of it. Zero at the source's end.
using ReadSome = std::function<Result<std::size_t>(std::span<std::uint8_t>)>;

/// Reads to the source's end, but no more than `limit` bytes. Nothing is copied if it is as long as expected.
Result<SharedBytes> read_at_most(std::uint64_t limit, std::uint64_t expected_size, const ReadSome& read_some);

} // namespace qwk
