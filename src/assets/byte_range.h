#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace qwk {

struct Whole {
    bool operator==(const Whole&) const = default;
};

struct Span {
    std::uint64_t start;
    /// Inclusive.
    std::uint64_t end;

    std::uint64_t length() const { return end - start + 1; }
    bool operator==(const Span&) const = default;
};

struct NotSatisfiable {
    bool operator==(const NotSatisfiable&) const = default;
};

using RangeOutcome = std::variant<Whole, Span, NotSatisfiable>;

/// What a Range header asks of a body of `total` bytes. Whatever is not one well-formed range asks for all of it.
RangeOutcome parse_range_header(std::optional<std::string_view> value, std::uint64_t total);

} // namespace qwk
